// desktop_controls.h: the mission's controls as the player's hands find them: the touch pads on
// a phone, small key hints on a desktop, and the mouse let go wherever something must be clicked.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"

namespace scenes {

// Each frame, following engine::Input::desktopControls: shows `desktopOnly` and hides
// `touchOnly` with a mouse and keyboard, the other way round on touch (switched only when the
// controls change, so whatever else shows or hides them in between is left alone). While any of
// `pointerFreeWhileShown` is shown (the intro with its SKIP, the briefing, a card, a panel) it
// holds the pointer free, so the mouse can reach its buttons and no click there fires the gun.
class DesktopControls : public engine::Behaviour<DesktopControls> {
public:
    static constexpr std::string_view kClassName = "DesktopControls";

    std::vector<engine::WeakRef<engine::GameObject>> touchOnly;
    std::vector<engine::WeakRef<engine::GameObject>> desktopOnly;
    std::vector<engine::WeakRef<engine::GameObject>> pointerFreeWhileShown;

    void onUpdate() override;

private:
    std::optional<bool> shownFor_;  // the controls the lists were last set for
};

}  // namespace scenes
