// typing.cpp: a label that types the message a screen hands it, and clears itself afterwards.
#include "presentation/typing.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "presentation/typing_steps.h"

namespace presentation {

std::function<void(std::string_view)> typerOn(engine::GameObject* line, float startTime) {
    return [line, startTime](std::string_view text) {
        if (auto* typing = line ? line->getComponent<Typing>() : nullptr) typing->Typer(std::string(text), startTime);
    };
}

void Typing::onCreate() { textComp = gameObject().getComponent<engine::Text>(); }

void Typing::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    startSequence("TypeIn", TypeIn());
}

void Typing::TyperGunText(std::string msg, float startTime) {
    message = std::move(msg);
    startdelayGunText = startTime;
    startSequence("TypeInGunText", TypeInGunText());
}

engine::Sequence Typing::TypeIn() {
    return typeIn({&message, &typingDelay, &textComp}, &startdelay,
                  [this] { startSequence("clearText", clearText()); });
}

engine::Sequence Typing::TypeInGunText() {
    return typeIn({&message, &typingDelayGunText, &textComp}, &startdelayGunText, {});
}

engine::Sequence Typing::TypeOff() { return typeOff({&message, &typingDelay, &textComp}); }

engine::Sequence Typing::clearText() {
    co_await engine::wait(kClearAfterSeconds);
    if (auto* label = gameObject().getComponent<engine::Text>()) label->text.clear();
    // Several messages typed close together leave several clearings waiting; the first to
    // finish empties the label and the later ones must not empty a message typed since.
    stopSequences("clearText");
}

}  // namespace presentation
