// typing1.h: a label that types the message it is handed and keeps it (level button captions).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"

namespace presentation {

class Typing1 : public engine::Behaviour<Typing1> {
public:
    static constexpr std::string_view kClassName = "Typing1";

    std::string message = "Hello World";
    engine::WeakRef<engine::Text> textComp;
    float startdelay = 2.0f;
    float typingDelay = 0.01f;

    void onCreate() override;

    // Does not stop a sequence already typing: both then type the newest message.
    void Typer(std::string msg, float startTime);

    // The timed sequences, for startSequence.
    engine::Sequence TypeIn();
    engine::Sequence TypeOff();
};

}  // namespace presentation
