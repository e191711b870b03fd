// gun_motion.h: the gun in hand moving like a held gun: bobbing with the walk, kicking back on
// each shot, dipping out of sight and back during a reload, a flash at the muzzle per shot, and
// raised to the eye while the player zooms with a gun that has no scope. Its working parts move
// too: the slide or bolt runs back and forward on each shot, the revolver's drum turns a chamber,
// and on a reload the magazine drops out and a fresh one goes in.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace fps {

inline constexpr const char* kMuzzleFlashName = "muzzleFlash";

// On the "gunInView" object, which it moves around the pose it had when it started. Scaled
// time: a paused game freezes the gun where it is.
class GunMotion : public engine::Behaviour<GunMotion> {
public:
    static constexpr std::string_view kClassName = "GunMotion";

    float recoilBack = 0.06f;     // metres toward the eye at the moment of the shot
    float recoilUp = 0.02f;       // metres
    float recoilPitch = 7.0f;     // degrees the muzzle rises
    float recoilRecovery = 0.1f;  // seconds back to rest
    float flashTime = 0.05f;      // seconds a muzzle flash is shown
    float reloadDip = -0.04f;     // metres down at the middle of a reload: below 0 lifts the magazine well into sight
    float reloadTilt = 30.0f;     // degrees rolled inward at the middle of a reload
    float bobSide = 0.012f;       // metres at a full walk
    float bobLift = 0.01f;
    float bobStride = 1.6f;        // metres walked per side-to-side sway
    float fullWalkSpeed = 4.0f;    // metres per second that count as the full bob
    float aimTime = 0.12f;         // seconds to raise the gun to the eye, and to lower it
    float aimDistance = 0.4f;      // metres from the eye to the grip while aiming down the sights, at least
    float aimRearGap = 0.15f;      // metres between the eye and the gun's back end while aiming
    float aimBelowSight = 0.012f;  // metres between the line of sight and the top of the gun
    float slideCycleShare = 0.7f;  // of the fire interval, the time the slide takes back and home
    float slideCycleMax = 0.25f;   // seconds, at most, so a slow gun's slide still snaps
    float magazineDrop = 0.25f;    // metres (the model's) the magazine falls before it is gone
    float drumTurnTime = 0.1f;     // seconds the revolver's drum takes to turn a chamber

    void onStart() override;
    void onUpdate() override;

    // 1 at the moment of a shot, falling to 0 over the recovery.
    float kick() const { return kick_; }
    // 0..1..0 over a reload.
    float dip() const { return dip_; }
    // 0 at the hip, 1 at the eye: how far the gun is raised to aim down its sights.
    float aim() const { return aim_; }
    // Where the gun sits when fully raised: centred under the line of sight, barrel straight ahead.
    engine::Vec3 aimPosition() const;
    engine::Vec3 restPosition() const { return restPosition_; }
    bool flashShown() const;
    // The held gun's working parts: how far back the slide or bolt is (the model's metres), how
    // far out the magazine is (0 seated .. 1 gone), and the drum's turn in degrees.
    float slideBack() const { return slideBack_; }
    float magazineOut() const { return magazineOut_; }
    float drumTurn() const { return drumAngle_; }

private:
    engine::GameObject* heldModel() const;
    void showFlash(bool shown);
    void moveParts(int gun, double now, double reloadProgress);

    engine::Vec3 restPosition_{};
    engine::Quat restRotation_{};
    engine::Vec3 restScale_{1, 1, 1};
    int shotsSeen_ = -1;
    float kick_ = 0;
    float dip_ = 0;
    float aim_ = 0;
    double flashUntil_ = -1;
    bool reloadSeen_ = false;
    double reloadStartedAt_ = 0;
    float bobPhase_ = 0;
    float bobAmount_ = 0;
    double lastShotAt_ = -1;
    float slideBack_ = 0;
    float magazineOut_ = 0;
    float drumAngle_ = 0;   // shown
    float drumTarget_ = 0;  // a chamber on per shot
};

// Where gun `gunIndex`'s barrel ends, in the model's own space (barrel along +Z).
engine::Vec3 muzzlePoint(int gunIndex);

}  // namespace fps
