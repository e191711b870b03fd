// typing_steps.h: the letter-by-letter steps that the typing labels share.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/lifetime.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"

namespace presentation {

// Where a typing sequence reads its text, delays and label. They are fields of the component
// that runs the sequence and are read afresh at every step, because a later call may replace
// the message while an earlier sequence is still typing. The engine ends a component's
// sequences before the component, so the pointers never outlive what they point at.
struct TypingSource {
    const std::string* message;
    const float* letterDelay;
    const engine::WeakRef<engine::Text>* label;
};

// Waits the start delay, then shows the empty text and one letter more per step up to the
// whole message, waiting the letter delay after each (the last one included); then calls
// `whenTyped`, if any. The start delay is read by the first step, which runs inside the call
// that starts the sequence, so it is the one in force at that moment.
engine::Sequence typeIn(TypingSource source, const float* startDelay, std::function<void()> whenTyped);

// Shows the whole message, then one letter less per step down to the empty text, waiting the
// letter delay after each.
engine::Sequence typeOff(TypingSource source);

}  // namespace presentation
