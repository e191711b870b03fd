// soldier_pose.h: a soldier's body language, worked out as a blend of poses of his skeleton
// (skeleton.h) every frame.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/squad/skeleton.h"

namespace squad {

class AimRotation;
class Health;
class ShotSignals;
class SoldierGun;

// Sits on the soldier's root and only moves the joints' local transforms, so the hit boxes
// and the ragdoll's fall stay the kit's business. On scaled time: a paused world holds the pose.
//   legs: a walk cycle that becomes a run as he goes faster; the cycle advances by the ground
//         covered, each foot planted on the ground for its stance while the hips pass over it
//         (reached by bending hip and knee), so feet neither slide nor sink. The hips face the
//         way he goes, the shoulders the way he looks. Turning on the spot steps the feet;
//   upper body: idle, walking and running leans blended by speed; the rifle carried low, or
//         raised to the shoulder and pitched at the aim point; a kick at each shot; a flinch
//         away from each hit; a reload when he lowers the rifle after firing;
//   a shot (the gun's count went up): the muzzle flash shows for `flashSeconds`;
//   dead: the arms fall back over the head, so they lie on the ground with him.
// Every change of weight is a cross-fade at `blendPerSecond`, never a snap.
class SoldierPose : public engine::Behaviour<SoldierPose> {
public:
    static constexpr std::string_view kClassName = "SoldierPose";

    float walkStride = 1.1f;   // ground one full walking cycle (two steps) covers
    float runStride = 1.6f;    // the same, running
    float walkSpeed = 1.5f;    // up to here he walks...
    float runSpeed = 4.0f;     // ...from here he runs, metres per second
    float walkStance = 0.55f;  // share of the cycle a foot stands on the ground
    float runStance = 0.5f;    // never both feet in the air: a soldier's run stays low
    float walkLift = 0.1f;     // metres a swinging foot clears the ground
    float runLift = 0.2f;
    float walkDrop = 0.03f;  // metres the hips sink so the legs reach a long step
    float runDrop = 0.08f;
    float carryPitchDegrees = 28.0f;  // muzzle down while not aiming
    float aimRaise = 0.16f;           // metres the rifle comes up to the shoulder
    float recoilDegrees = 7.0f;       // muzzle rise of one shot's kick
    float recoilSeconds = 0.14f;
    float flinchDegrees = 14.0f;
    float flinchSeconds = 0.35f;
    float reloadSeconds = 2.0f;
    float flashSeconds = 0.05f;
    float blendPerSecond = 8.0f;  // how fast it moves between poses
    // The body goes slack over the whole fall (the ragdoll's fallSeconds), so the arms reach
    // over the head as he lands instead of flying up while he is still on his feet.
    float slackSeconds = 0.6f;

    std::array<engine::WeakRef<engine::GameObject>, kJointCount> joints;
    engine::WeakRef<engine::GameObject> muzzleFlash;
    engine::WeakRef<SoldierGun> gun;
    engine::WeakRef<AimRotation> aim;
    engine::WeakRef<Health> health;
    engine::WeakRef<ShotSignals> signals;  // stepped here, once a frame

    float swing() const { return move_; }      // 0 standing .. 1 stepping
    float runBlend() const { return run_; }    // 0 walking .. 1 running
    float cycle() const { return cycle_; }     // full steps walked, the left foot's place
    float aimBlend() const { return aimed_; }  // 0 carried .. 1 at the shoulder
    float deadBlend() const { return dead_; }  // 0 alive .. 1 slack
    float recoilBlend() const { return kickWeight(); }
    float flinchBlend() const { return flinchWeight(); }
    float reloadBlend() const { return reloadWeight_; }
    bool flashShown() const { return flashLeft_ > 0; }
    // The pose last written (before the joints' rest rotations).
    const Pose& pose() const { return pose_; }

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void track(float dt, bool alive);
    Pose compose() const;
    void legs(Pose& p) const;
    void apply();
    float kickWeight() const;
    float flinchWeight() const;
    engine::GameObject* joint(Joint j) const { return joints[static_cast<std::size_t>(j)].get(); }
    // What the pose is worked out from, bit for bit.
    using Inputs = std::array<float, 40>;
    Inputs inputs() const;
    // The last pose written still stands: the same inputs, and the joints as they were left.
    bool standsAsWritten(const Inputs& now) const;

    std::array<engine::Quat, kJointCount> rest_{};
    engine::Vec3 pelvisRest_{}, shouldersRest_{}, hipRest_{};
    engine::Vec3 lastPosition_{};
    float lastYaw_ = 0;
    bool havePosition_ = false;
    float cycle_ = 0;
    float speed_ = 0;      // smoothed ground speed
    float heading_ = 0;    // degrees the hips turn toward the way he goes
    float direction_ = 1;  // +1 forward, -1 backing off
    float turnRate_ = 0;   // degrees per second, smoothed
    float move_ = 0;
    float run_ = 0;
    float aimed_ = 0;
    float aimPitch_ = 0;
    float dead_ = 0;
    float kick_ = 0;             // 1 at a shot, to 0
    float flinch_ = 0;           // 1 at a hit, to 0
    engine::Vec3 flinchFrom_{};  // the hit's travel in the soldier's own space
    float reloadTime_ = -1;      // seconds into a reload, or below 0
    float reloadWeight_ = 0;
    int shotsSinceReload_ = 0;
    bool wasAiming_ = false;
    float flashLeft_ = 0;
    int shotsSeen_ = 0;
    int hitsSeen_ = 0;
    Pose pose_{};
    // The last pose written, so a soldier standing still costs a few compares a frame.
    bool written_ = false;
    Inputs writtenFrom_{};
    std::array<engine::Quat, kJointCount> writtenRotations_{};
    engine::Vec3 pelvisAtWritten_{}, shouldersAtWritten_{};
};

}  // namespace squad
