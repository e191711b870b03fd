// typewriter.h: a label that types out its own text again each time it is shown.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"

namespace presentation {

class typewriter : public engine::Behaviour<typewriter> {
public:
    static constexpr std::string_view kClassName = "typewriter";
    static constexpr float kLetterSeconds = 0.1f;

    float delay = 0.3f;

    // Hides the label and types out, after `delay`, whatever it holds by then.
    void onEnable() override;

private:
    engine::Sequence PlayText();

    engine::WeakRef<engine::Text> txt;
    std::string story;
};

}  // namespace presentation
