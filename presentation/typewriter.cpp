// typewriter.cpp: a label that types out its own text again each time it is shown.
#include "presentation/typewriter.h"

#include "platform/engine/game_object.h"

namespace presentation {

void typewriter::onEnable() {
    txt = gameObject().getComponent<engine::Text>();
    engine::Text* label = txt.get();
    if (!label) return;  // nothing to type on this object
    label->setEnabled(false);
    startSequence("PlayText", PlayText());
}

engine::Sequence typewriter::PlayText() {
    co_await engine::wait(delay);
    engine::Text* label = txt.get();
    if (!label) co_return;
    story = label->text;
    label->text.clear();
    label->setEnabled(true);
    // Typed from a copy: a second enabling of the component while this one still types
    // replaces `story`, and this sequence keeps to the text it began with.
    const std::string toType = story;
    for (char letter : toType) {
        if (engine::Text* shown = txt.get()) shown->text += letter;
        co_await engine::wait(kLetterSeconds);
    }
}

}  // namespace presentation
