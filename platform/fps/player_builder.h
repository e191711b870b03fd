// player_builder.h: puts together a complete, playable player in a scene.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace fps {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kCameraName = "camera";
inline constexpr float kPlayerCameraDepth = 1.0f;

// A root object named `name`, tagged "Player", carrying (in this order, which is also the order
// of their frame steps) its body collider, PlayerDamageHandler, MobileInputHandler,
// PlayerEventHandler, PlayerController and Weapons, with the gun `gunIndex` (clamped to 0..5) in
// hand; and a child "camera" with the PlayerCamera and the drawn Camera (depth 1) at eye height,
// holding the gun in view. Its feet are at the origin.
engine::GameObject& buildPlayer(engine::Scene& scene, std::string name, int gunIndex);

}  // namespace fps
