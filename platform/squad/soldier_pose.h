// soldier_pose.h: a soldier's body language: the stride while walking, the rifle at the
// shoulder while aiming, the flash at the muzzle per shot, and the arms gone slack once dead.
#pragma once

#include <array>

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace squad {

class AimRotation;
class Health;
class ShotSignals;
class SoldierGun;

// Names of the joints the soldier template puts between the bones and the look parts.
namespace joints {
inline constexpr std::string_view kShoulders = "jointShoulders";  // under Body: arms and rifle
inline constexpr std::string_view kHipLeft = "jointHipLeft";      // under Legs
inline constexpr std::string_view kHipRight = "jointHipRight";
inline constexpr std::string_view kMuzzleFlash = "lookMuzzleFlash";  // under the shoulders
}  // namespace joints

// Sits on the soldier's root and only moves the joints' local transforms, so the hit boxes
// and the ragdoll's fall stay the kit's business. On scaled time: a paused world holds the pose.
//   walking: the hips swing with a stride that follows the ground covered, as wide as the speed
//            (standing still, the legs hang straight); the shoulders sway along;
//   aiming (the aim rotation has a point): the rifle comes up to the shoulder, muzzle level;
//            otherwise it is carried low, muzzle down;
//   a shot (the gun's count went up): the muzzle flash shows for `flashSeconds`;
//   dead (health no longer alive): the legs straighten and the arms fall back over the head
//            onto the ground, so nothing pokes up from or into it.
class SoldierPose : public engine::Behaviour<SoldierPose> {
public:
    static constexpr std::string_view kClassName = "SoldierPose";

    float strideMetres = 1.4f;    // ground covered by one full step cycle
    float fullSwingSpeed = 3.0f;  // metres per second at which the stride is widest
    float legSwingDegrees = 28.0f;
    float swaySwingDegrees = 6.0f;
    float carryPitchDegrees = 28.0f;  // muzzle down while not aiming
    float aimRaise = 0.16f;           // metres the rifle comes up to the shoulder
    float flashSeconds = 0.05f;
    float blendPerSecond = 8.0f;  // how fast it moves between poses

    engine::WeakRef<engine::GameObject> shoulders;
    engine::WeakRef<engine::GameObject> hipLeft;
    engine::WeakRef<engine::GameObject> hipRight;
    engine::WeakRef<engine::GameObject> muzzleFlash;
    engine::WeakRef<SoldierGun> gun;
    engine::WeakRef<AimRotation> aim;
    engine::WeakRef<Health> health;
    engine::WeakRef<ShotSignals> signals;  // stepped here, once a frame

    float swing() const { return swing_; }     // 0 standing .. 1 full stride
    float aimBlend() const { return aimed_; }  // 0 carried .. 1 at the shoulder
    float deadBlend() const { return dead_; }  // 0 alive .. 1 slack
    bool flashShown() const { return flashLeft_ > 0; }

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void apply();
    // What the pose is worked out from, bit for bit.
    using Inputs = std::array<float, 12>;
    Inputs inputs() const;
    // The last pose written still stands: the same inputs, and the joints as they were left.
    bool standsAsWritten(const Inputs& now) const;

    engine::Vec3 shouldersRest_{};
    engine::Vec3 lastPosition_{};
    bool havePosition_ = false;
    float phase_ = 0;  // radians along the step cycle
    float swing_ = 0;
    float aimed_ = 0;
    float dead_ = 0;
    float flashLeft_ = 0;
    int shotsSeen_ = 0;
    // The last pose written, so a soldier standing still costs a few compares a frame.
    bool written_ = false;
    Inputs writtenFrom_{};
    engine::Quat hipLeftWritten_{}, hipRightWritten_{}, shouldersWritten_{};
    engine::Vec3 shouldersAtWritten_{};
};

}  // namespace squad
