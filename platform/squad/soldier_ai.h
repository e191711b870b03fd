// soldier_ai.h: a soldier's behaviour: idle or patrol, fight from cover, search when it loses the player.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/engine/ui.h"
#include "platform/fps/damageable.h"
#include "platform/squad/difficulty.h"

namespace squad {

class AimRotation;
class SoldierGun;

enum class SoldierState {
    Idle,    // stands where it is (a formation follower may walk it)
    Patrol,  // walks its patrol points in a loop
    Combat,  // has the player in sight, or just lost it: closes in, takes cover, shoots
    Search,  // lost sight: walks to the last known position and looks around there
    Dead,
};
std::string_view stateName(SoldierState state);

// Sits on the soldier's root next to its Health, AimRotation and SoldierGun. Its target is the
// active object tagged "Player". Everything runs on scaled time, so a time scale of 0 freezes
// it; with the squad AI switched off (squad_settings.h) it stands still and holds fire.
//
// It becomes alert on seeing the player (within `viewRange`, inside `fieldOfView`, nothing
// solid in between) or on being hit. Alert, it picks a firing position behind a box within
// `coverRadius` (cover.h), or else walks toward the player until within `fireRange`; it faces
// the player and, once its reaction time has passed, shoots whenever the gun is ready. Its
// difficulty sets the reaction time, the warm-up and the chance that a shot is aimed true
// (difficulty.h, with the numbers in `tuning`).
//
// It plays fair: from the moment it reacts until its warm-up is over it shows that it is taking
// aim (warning(): the rifle up and a glowing aim line, shot_signals.h), and every shot of the
// warm-up is thrown wide of the player. A shooter outside the player's on-screen view (the
// player's camera, widened by a margin) lands no hit until it has been firing for the turn-answer
// time. Shots stop at the first solid box, so nothing hits through walls or cover. The warm-up
// and the firing time start again once it has lost sight for `tuning.sightBreakSeconds`.
// Out of sight for `loseSightSeconds`, it searches the last known position for `searchSeconds`,
// then goes back to idling or patrolling.
//
// Animator parameters it drives: "Walk" while it moves, "Shoot" while it is firing.
class SoldierAI : public engine::Behaviour<SoldierAI> {
public:
    static constexpr std::string_view kClassName = "SoldierAI";
    static constexpr std::string_view kTargetTag = "Player";

    float difficulty = 0.5f;
    SoldierTuning tuning;
    float viewRange = 40.0f;
    float fieldOfView = 120.0f;  // degrees, the whole cone
    float eyeHeight = 1.65f;     // above the root (the feet)
    float moveSpeed = 3.0f;      // metres per scaled second
    float patrolSpeed = 1.5f;    // an unhurried walk on its beat, not the run of a fight
    float fireRange = 25.0f;     // closes in until at least this near, when it has no cover
    float coverRadius = 8.0f;
    float loseSightSeconds = 0.5f;
    float searchSeconds = 5.0f;
    std::vector<engine::Vec3> patrolPoints;

    engine::WeakRef<SoldierGun> gun;
    engine::WeakRef<AimRotation> aim;
    engine::WeakRef<engine::Animator> animator;

    SoldierState state() const { return state_; }
    // In combat or searching: not free to keep a formation.
    bool engaged() const { return state_ == SoldierState::Combat || state_ == SoldierState::Search; }
    const std::optional<engine::Vec3>& lastKnownPosition() const { return lastKnown_; }
    const std::optional<engine::Vec3>& coverPoint() const { return cover_; }
    // In combat with the player in sight, and its warm-up not yet over: showing its aim.
    bool warning() const { return warning_; }
    // Shots since the last that could hurt, and in all, that were thrown wide by the rules above.
    int wideShots() const { return wideShots_; }

    engine::Vec3 eyePosition() const;
    // `target` is within view range, inside the field of view and in a clear line from the eyes.
    bool canSee(const engine::GameObject& target) const;
    // The active object tagged "Player", kept between frames while it stays active.
    engine::GameObject* findTarget();

    // Called by Health for a hit the soldier survives: alert, facing where it came from.
    void onHit(const fps::HitInfo& hit);
    // Becomes alert (if it was not already) with `threat` as the last known position.
    void alert(engine::Vec3 threat);
    // The AI's own kill routine: it stops for good and switches itself off.
    void kill();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void patrol(float dt);
    void engage(float dt, engine::GameObject& target);
    void search(float dt);
    void startSearch();
    void endSearch();
    void chooseFiringPosition(const engine::GameObject& target, engine::Vec3 threat);
    void shootAt(engine::Vec3 point, const engine::GameObject& target);
    // Why the next shot may not hit: still warming up, or out of the player's view too soon.
    bool holdsFire(const engine::GameObject& target, double firingFor) const;
    // A direction from `from` that passes beside the player's aim point, never into it.
    engine::Vec3 wideOf(engine::Vec3 from, engine::Vec3 aimPoint);
    engine::Vec3 shotDirection(engine::Vec3 from, engine::Vec3 to, const engine::GameObject& target);
    bool walkTo(engine::Vec3 goal, float dt, bool face, float speed);
    bool followingFormation() const;
    void setAnimation(bool walking, bool shooting);

    SoldierState state_ = SoldierState::Idle;
    engine::WeakRef<engine::GameObject> target_;
    std::optional<engine::Vec3> lastKnown_;
    std::optional<engine::Vec3> cover_;
    std::optional<engine::Vec3> coverThreat_;  // where the threat was when the cover was chosen
    float reactionLeft_ = 0;
    std::optional<double> firingSince_;  // scaled time of this engagement's first shot
    int wideShots_ = 0;
    bool warning_ = false;
    float unseenFor_ = 0;
    float searchLeft_ = 0;
    std::size_t patrolIndex_ = 0;
    bool walked_ = false;    // this frame
    bool shooting_ = false;  // this frame
};

}  // namespace squad
