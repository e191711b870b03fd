// pause_when_away.h: a mission the player leaves (another app, the lock screen, a minimised or
// unfocused window) is paused as if they had pressed the pause button on the way out.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/ui.h"

namespace scenes {

// When engine::Device goes to the background, presses `pauseButton` as a finger would: only if
// it is shown, usable and nothing lies over it. So a mission in play pauses through the button's
// own operation, and a briefing, an open pause menu, the exit prompt or the revive offer stay as
// they are. Coming back changes nothing: the player resumes from the pause menu.
class PauseWhenAway : public engine::Behaviour<PauseWhenAway> {
public:
    static constexpr std::string_view kClassName = "PauseWhenAway";

    engine::WeakRef<engine::Button> pauseButton;

    void onUpdate() override;

private:
    bool away_ = false;  // as of the last frame
};

}  // namespace scenes
