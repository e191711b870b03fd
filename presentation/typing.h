// typing.h: a label that types the message a screen hands it, and clears itself afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"

namespace presentation {

// Sits on the object of the label it drives. Messages typed with Typer empty the label 4 s
// after they are complete; gun descriptions and objectives (TyperGunText) stay.
class Typing : public engine::Behaviour<Typing> {
public:
    static constexpr std::string_view kClassName = "Typing";
    static constexpr float kClearAfterSeconds = 4.0f;

    std::string message = "Hello World";
    engine::WeakRef<engine::Text> textComp;
    float startdelay = 2.0f;
    float startdelayGunText = 0.1f;
    float typingDelay = 0.01f;
    float typingDelayGunText = 0.0f;

    void onCreate() override;

    // Neither stops a sequence already typing: both then type the newest message side by side.
    void Typer(std::string msg, float startTime);
    void TyperGunText(std::string msg, float startTime);

    // The timed sequences, for startSequence.
    engine::Sequence TypeIn();
    engine::Sequence TypeInGunText();
    engine::Sequence TypeOff();

private:
    engine::Sequence clearText();
};

// A screen's message line as something to tell the player through: each text given is typed
// with Typer after `startTime`. A line that is missing or carries no Typing tells nothing.
std::function<void(std::string_view)> typerOn(engine::GameObject* line, float startTime);

}  // namespace presentation
