// chosen_level_view.cpp
#include "scenes/chosen_level_view.h"

#include <cstddef>

#include "mission/countdown.h"
#include "mission/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "scenes/level_table.h"
#include "scenes/map_table.h"

namespace scenes {
namespace {

namespace palette = engine::palette;

// A null button, one without an Animator and one whose Animator is disabled all count as unmarked,
// so callers may pass empty slots.
bool marked(const engine::Button* button) {
    if (!button) return false;
    const auto* animator = button->gameObject().getComponent<engine::Animator>();
    return animator && animator->enabled();
}

void setText(const engine::WeakRef<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

int ChosenLevelView::markedLevel(const menus::LevelSelectionNew& s) {
    // Scans from slot 0 and stops at the first mark, so if slots 2 and 5 were both marked the
    // answer is level 3.
    for (std::size_t i = 0; i < s.levelButton.size(); ++i)
        if (marked(s.levelButton[i])) return static_cast<int>(i) + 1;
    return 0;
}

std::string ChosenLevelView::targetLine(int level) {
    // Level 0, which markedLevel returns for no choice, ends here with an empty line; the check
    // also keeps the `level - 1` index below inside the table.
    if (level < 1 || level > kLevelCount) return {};
    const int targets = kLevelTargets[static_cast<std::size_t>(level - 1)];
    const std::string soldiers = std::to_string(targets) + " enemy soldiers";
    return level == 1 ? "Tutorial: learn the controls, then destroy " + soldiers : "Destroy " + soldiers;
}

std::string ChosenLevelView::clockLine(int level) {
    const auto seconds = mission::levelSeconds(level);
    if (!seconds) return {};
    // The clock runs from the mission's first frame, through level 1's intro and the briefing
    // up to the freeze, so the time to play is what it shows when START comes on; the HUD's own
    // label rule writes it (it rounds to milliseconds first, as the HUD does).
    const double opening = (level == 1 ? kIntroSeconds : 0.0) + mission::UIManager::kBriefingFreeze;
    std::string figure = mission::countdownLabel(static_cast<float>(*seconds - opening));
    // The label can begin with a blank used as padding; one is dropped so the line starts at its
    // first figure.
    if (!figure.empty() && figure.front() == ' ') figure.erase(0, 1);
    return figure + " ON THE CLOCK";
}

void ChosenLevelView::onUpdate() {
    menus::LevelSelectionNew* s = screen.get();
    // With the screen gone, the card and buttons keep what they last showed.
    if (!s) return;
    const int chosen = markedLevel(*s);
    for (std::size_t i = 0; i < s->levelButton.size(); ++i) {
        engine::Button* button = s->levelButton[i];
        if (!button) continue;
        // When nothing is chosen, `chosen` is 0 and no slot matches, since slot 0 already counts
        // as 1; every button then gets its plain colours.
        const bool on = static_cast<int>(i) + 1 == chosen;
        engine::GameObject& object = button->gameObject();
        if (auto* image = object.getComponent<engine::Image>())
            image->color = on ? palette::kAccent : palette::kSlateRaised;
        // `numbers` shares the button's index, so both must stay in level order and `levelButton`
        // must not outgrow it.
        if (engine::Text* number = numbers[i].get()) number->color = on ? palette::kTextOnAccent : palette::kText;
        // The caption is found by position: it must remain the button's first child, or its colour
        // stops following the choice.
        if (engine::GameObject* caption = object.child(0))
            if (auto* text = caption->getComponent<engine::Text>())
                text->color = on ? palette::kTextOnAccent : palette::kTextMuted;
    }
    // mapOfLevel is asked only for a real level, never for 0.
    setText(kicker, chosen > 0 ? std::string(mapOfLevel(chosen).name) : "NEXT MISSION");
    if (engine::Text* k = kicker.get()) k->color = chosen > 0 ? mapOfLevel(chosen).badge : palette::kTextMuted;
    setText(title, chosen > 0 ? "LEVEL " + std::to_string(chosen) : "");
    setText(target, targetLine(chosen));
    setText(clock, clockLine(chosen));
}

}  // namespace scenes
