// intro_cut.h: the level 1 intro told at a player's pace: its three story lines a few seconds
// each, then the mission, as if SKIP had been pressed.
#pragma once

#include <string_view>

#include "mission/ui_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"

namespace scenes {

// Sits on the intro (`startscene`), so it runs only while the intro is shown: SKIP pressed
// first hides it, and it never acts twice. Counts scaled time, so the exit prompt holds it.
// The controller's own, slower timetable still runs; by then the intro is gone and its steps
// only touch hidden lines (and clear the skip key, as after any skip).
class IntroCut : public engine::Behaviour<IntroCut> {
public:
    static constexpr std::string_view kClassName = "IntroCut";

    engine::WeakRef<mission::UIManager> ui;
    double lineSeconds = 2.5;  // each story line stays up this long; the intro is three of them

    void onUpdate() override;

private:
    double elapsed_ = 0;
    int step_ = 0;  // story lines moved on so far; 3 once the intro is left
};

}  // namespace scenes
