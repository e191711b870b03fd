// player_camera.h: the eye of the player: where shots leave from and how wide the view is.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace fps {

// Sits on the player's "camera" child. The controller turns it up and down; zoom narrows it.
class PlayerCamera : public engine::Behaviour<PlayerCamera> {
public:
    static constexpr std::string_view kClassName = "PlayerCamera";

    float defaultFieldOfView = 60.0f;  // degrees, vertical
    float fieldOfView = 60.0f;
};

}  // namespace fps
