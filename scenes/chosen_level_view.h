// chosen_level_view.h: shows the level the level selection has chosen. The screen marks it by
// switching on the Animator of its button; this view follows that mark, drawing the chosen
// button in the accent and filling the side card with its map, number, target and clock.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "menus/level_selection_new.h"
#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/ui.h"

namespace scenes {

class ChosenLevelView : public engine::Behaviour<ChosenLevelView> {
public:
    static constexpr std::string_view kClassName = "ChosenLevelView";

    engine::WeakRef<menus::LevelSelectionNew> screen;
    // The big number on each level button (index = level - 1).
    std::array<engine::WeakRef<engine::Text>, menus::LevelSelectionNew::kLevelCount> numbers{};
    engine::WeakRef<engine::Text> kicker;  // the map the level plays on
    engine::WeakRef<engine::Text> title;   // "LEVEL 7"
    engine::WeakRef<engine::Text> target;  // what the mission asks for
    engine::WeakRef<engine::Text> clock;   // the time on the mission clock

    void onUpdate() override;

    // The first level whose button is marked, or 0 when none is.
    static int markedLevel(const menus::LevelSelectionNew& screen);
    // "Destroy 7 enemy soldiers", with the tutorial said so.
    static std::string targetLine(int level);
    // "2:00 ON THE CLOCK": what the mission clock shows when START comes on.
    static std::string clockLine(int level);
};

}  // namespace scenes
