// hand_hint.h: the pointing hand that the main menu and the level selection swing beside the
// button it points at, until the player has used that button once.
#pragma once

#include "platform/tween/tweens.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace menus {

// Where the hand swings to and back (its X, reference pixels), and how long one way takes
// (unscaled seconds).
inline constexpr float kHandSwingX = -508.0f;
inline constexpr double kHandSwingSeconds = 2.0;

// Shows `hand` and swings it there and back for ever; the tween's id, to cancel it.
tween::TweenId startHandSwing(engine::World& world, engine::GameObject& hand);

}  // namespace menus
