// player_controller.h: the player's body: walks, runs, falls, jumps and turns among the level's boxes.
#pragma once

#include <cstdint>

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace fps {

class PlayerCamera;

// The body is an upright box around the object's position (the feet), `radius` to each side and
// `height` tall: a capsule is close enough against a level made of axis-aligned boxes. Every solid
// collider that is not part of the player blocks it. Motion runs on scaled time, so a world frozen
// at time scale 0 holds the player still.
class PlayerController : public engine::Behaviour<PlayerController> {
public:
    static constexpr std::string_view kClassName = "PlayerController";

    float walkSpeed = 4.0f;  // metres per second
    float runSpeed = 7.0f;
    float jumpSpeed = 6.0f;  // upward speed at take-off
    float gravity = 20.0f;   // metres per second squared
    float maxFallSpeed = 40.0f;
    float radius = 0.4f;
    float height = 1.8f;
    float eyeHeight = 1.6f;   // camera height above the feet
    float stepHeight = 0.3f;  // ledges up to this high are stepped onto
    // Colliders on these layers stop the body; the game leaves out what a player should walk
    // through (the fallen, say), which would otherwise wedge it in a doorway.
    std::uint32_t blockingLayers = 0xFFFFFFFFu;
    float minPitch = -80.0f;  // degrees; negative looks up
    float maxPitch = 80.0f;

    // x: strafe right, y: ahead; longer than 1 is cut to 1. Set each frame by the input handler.
    void setMoveInput(engine::Vec2 input) { moveInput_ = input; }
    engine::Vec2 moveInput() const { return moveInput_; }
    // Degrees: x turns right, y looks up. Ignored while the world is frozen or the body locked.
    void turn(engine::Vec2 degrees);
    float pitch() const { return pitch_; }
    float yaw() const;

    void setRunning(bool on) { running_ = on; }
    bool running() const { return running_; }
    // Leaves the ground if standing on it; refuses in the air.
    bool jump();
    bool grounded() const { return grounded_; }
    engine::Vec3 velocity() const { return velocity_; }

    // After death: input no longer moves or turns the body; gravity still works.
    void lockMovement();
    bool movementLocked() const { return locked_; }

    engine::Bounds bodyBounds() const;
    PlayerCamera* camera() const;

    void onUpdate() override;

private:
    void move(engine::Vec3 delta);
    bool moveAxis(int axis, float amount, bool mayStep);
    bool blockedAt(engine::Vec3 feet) const;
    void placeCamera();

    engine::Vec2 moveInput_{};
    engine::Vec3 velocity_{};
    float pitch_ = 0;
    bool running_ = false;
    bool grounded_ = false;
    bool locked_ = false;
};

}  // namespace fps
