// soldier_ai.cpp: the soldier's states and what it does in each, once a frame.
#include "platform/squad/soldier_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/cover.h"
#include "platform/squad/difficulty.h"
#include "platform/squad/fire_tokens.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/formation_follower.h"
#include "platform/squad/movement.h"
#include "platform/squad/sight.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/squad_settings.h"

namespace squad {

namespace {
constexpr float kArriveDistance = 0.4f;
// The threat must move this far before a soldier in cover looks for a new firing position.
constexpr float kCoverRethinkDistance = 3.0f;
// It only pulls the trigger with the player this close to straight ahead.
constexpr float kFireConeDegrees = 10.0f;
// Turn rate while looking around at the last known position.
constexpr float kLookAroundDegreesPerSecond = 90.0f;
// A warning shot passes this far beside the player's aim point: a near miss the player hears
// crack past, well clear of a body's box.
constexpr float kWideClearance = 1.2f;
// Metres up or down at most: wideOf scales it by a random number between -1 and 1.
constexpr float kWideHeightJitter = 0.5f;
// A missed shot passes at least this far outside the reach of the target's box.
constexpr float kMissClearance = 0.1f;
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

std::string_view stateName(SoldierState s) {
    switch (s) {
        case SoldierState::Idle:
            return "Idle";
        case SoldierState::Patrol:
            return "Patrol";
        case SoldierState::Combat:
            return "Combat";
        case SoldierState::Search:
            return "Search";
        case SoldierState::Dead:
            return "Dead";
    }
    // Reached by a value outside the enum.
    return "Idle";
}

engine::Vec3 SoldierAI::eyePosition() const { return transform().position() + engine::Vec3{0, eyeHeight, 0}; }

// The cheap tests for distance and angle come first, so the ray is cast just for a target in range
// and in the cone. Half of fieldOfView counts on either side of straight ahead.
bool SoldierAI::canSee(const engine::GameObject& target) const {
    engine::Vec3 eye = eyePosition();
    engine::Vec3 point = aimPointOf(target);
    engine::Vec3 to = point - eye;
    if (to.length() > viewRange) return false;
    if (flatAngle(transform().forward(), to) > fieldOfView * 0.5f) return false;
    return clearLine(world().physics(), eye, point, &soldierRootOf(gameObject()), &target);
}

engine::GameObject* SoldierAI::findTarget() {
    engine::GameObject* t = target_.get();
    // The remembered target is kept while it is active, not being removed and still tagged;
    // otherwise the world is searched again. The result is null when nothing carries the tag.
    if (t && t->activeInHierarchy() && !t->markedForRemoval() && t->tag == kTargetTag) return t;
    std::vector<engine::GameObject*> found = world().findWithTag(kTargetTag);
    target_ = found.empty() ? nullptr : found.front();
    return target_.get();
}

void SoldierAI::onHit(const fps::HitInfo& hit) {
    if (state_ == SoldierState::Dead) return;
    engine::Vec3 threat;
    // The shooter itself is the best lead, then the tagged target, seen or not. With neither, the
    // threat is guessed back along the shot: a viewRange of 20 puts it 10 m from the point of
    // impact.
    if (hit.source)
        threat = aimPointOf(*hit.source);
    else if (engine::GameObject* t = findTarget())
        threat = aimPointOf(*t);
    else
        threat = hit.point - hit.direction.normalized() * viewRange * 0.5f;
    alert(threat);
}

void SoldierAI::alert(engine::Vec3 threat) {
    if (state_ == SoldierState::Dead) return;
    lastKnown_ = threat;
    if (AimRotation* a = aim.get()) a->aimAt(threat);
    // A soldier already fighting takes just the new position and aim. Its reaction time is not
    // started again, so repeated hits cannot keep it from firing.
    if (state_ == SoldierState::Combat) return;
    state_ = SoldierState::Combat;
    reactionLeft_ = reactionSeconds(difficulty, tuning);
    // Clearing these makes the fight start afresh: the warm-up counts from the next first shot,
    // and engage picks a new firing position.
    firingSince_.reset();
    unseenFor_ = 0;
    cover_.reset();
    coverThreat_.reset();
}

void SoldierAI::kill() {
    state_ = SoldierState::Dead;
    if (AimRotation* a = aim.get()) a->stopAiming();
    // ShotSignals reads this flag, and no later update would clear it, so a soldier killed while
    // aiming would leave its aim line standing.
    warning_ = false;
    setAnimation(false, false);
    setEnabled(false);
}

void SoldierAI::onStart() {
    // Just an idle soldier is sent on patrol: one alerted before its start stays in combat.
    if (state_ == SoldierState::Idle && !patrolPoints.empty()) state_ = SoldierState::Patrol;
}

void SoldierAI::onUpdate() {
    if (state_ == SoldierState::Dead) return;
    // State and timers are left as they are, so the soldier carries on from there when the AI is
    // switched on again.
    if (!aiEnabled(world())) {
        warning_ = false;
        setAnimation(false, false);
        return;
    }
    float dt = static_cast<float>(world().time().deltaTime);
    // Leaves before the flags are cleared, so a paused world keeps the warning and the animation
    // of the last running frame.
    if (!(dt > 0)) return;
    // Worked out anew every running frame: walkTo sets walked_, engage the other two. A frame that
    // does not engage therefore ends the warning.
    walked_ = shooting_ = warning_ = false;

    engine::GameObject* target = findTarget();
    bool seen = target && canSee(*target);
    if (seen) lastKnown_ = aimPointOf(*target);

    switch (state_) {
        case SoldierState::Idle:
        case SoldierState::Patrol:
        case SoldierState::Search:
            if (seen) {
                // Alerting first sets the reaction time that engage starts counting down in this
                // same frame; lastKnown_ was filled just above.
                alert(*lastKnown_);
                engage(dt, *target);
            } else if (state_ == SoldierState::Search) {
                search(dt);
            } else if (state_ == SoldierState::Patrol) {
                patrol(dt);
            }
            break;
        case SoldierState::Combat:
            if (seen) {
                unseenFor_ = 0;
                engage(dt, *target);
            } else {
                unseenFor_ += dt;
                // Losing sight has two stages: a short break keeps the warm-up already served, a
                // longer one makes the soldier warn again. From loseSightSeconds on it goes
                // searching. Until then it stands where it is and does not shoot.
                if (unseenFor_ >= tuning.sightBreakSeconds) firingSince_.reset();
                if (unseenFor_ >= loseSightSeconds) startSearch();
            }
            break;
        case SoldierState::Dead:
            break;
    }
    setAnimation(walked_, shooting_);
}

void SoldierAI::engage(float dt, engine::GameObject& target) {
    engine::Vec3 threat = *lastKnown_;
    if (AimRotation* a = aim.get()) a->aimAt(threat);
    // The threat is remembered even when no cover was found, so a failed search is not repeated
    // every frame, just once the threat has moved far enough.
    if (!coverThreat_ || flatDistance(*coverThreat_, threat) > kCoverRethinkDistance)
        chooseFiringPosition(target, threat);
    // Walking does not turn the body here, as it would pull it away from the threat it aims at.
    // Without cover it closes in until the threat is within fireRange.
    if (cover_)
        walkTo(*cover_, dt, false, moveSpeed);
    else if (flatDistance(transform().position(), threat) > fireRange)
        walkTo(threat, dt, false, moveSpeed);
    reactionLeft_ -= dt;
    if (reactionLeft_ <= 0) {
        // Set once the reaction time is over, whether or not shootAt gets a shot off, so the pose
        // holds between shots.
        shooting_ = true;
        shootAt(threat, target);
    }
    const double now = world().time().time;
    // Warns while reacting, until the first shot, and through the warm-up after it: with a first
    // shot at 5 s and a warm-up of 1 s, the warning ends at 6 s.
    warning_ = reactionLeft_ > 0 || !firingSince_ || now - *firingSince_ < warmUpSeconds(difficulty, tuning);
}

void SoldierAI::chooseFiringPosition(const engine::GameObject& target, engine::Vec3 threat) {
    const SoldierGun* g = gun.get();
    CoverQuery q;
    q.soldier = transform().position();
    q.threat = threat;
    q.radius = coverRadius;
    // The shorter of the two ranges, so that cover is not picked where the gun could not reach the
    // threat.
    q.maxThreatDistance = g ? std::min(fireRange, g->range) : fireRange;
    q.eyeHeight = eyeHeight;
    q.self = &soldierRootOf(gameObject());
    q.target = &target;
    cover_ = findCoverPoint(world().physics(), q);
    coverThreat_ = threat;
}

void SoldierAI::shootAt(engine::Vec3 point, const engine::GameObject& target) {
    SoldierGun* g = gun.get();
    if (!g || !g->ready()) return;
    engine::Vec3 eye = eyePosition();
    if (distance(eye, point) > g->range) return;
    if (const AimRotation* a = aim.get(); a && !a->facing(point, kFireConeDegrees)) return;
    const double now = world().time().time;
    // The warm-up clock starts with the first shot that passes the checks above; time spent
    // turning, closing in or waiting for the gun does not count.
    if (!firingSince_) firingSince_ = now;
    // Past its warning, a soldier still needs one of the few fire tokens to shoot to hurt.
    if (holdsFire(target, now - *firingSince_) || !world().service<FireTokens>().take(this)) {
        // The token is asked for after holdsFire has let the shot through, so a soldier still
        // warning takes none from the others.
        ++wideShots_;
        g->fire(eye, wideOf(eye, point), nullptr, &target);
        return;
    }
    g->fire(eye, shotDirection(eye, point, target));
}

// Three stages, with a warm-up of 1 s and turnAnswerSeconds of 3 as an example: before 1 s shots
// go wide, from 3 s on they are not held, and between the two they are held while the shooter is
// outside the target's view. The warm-up is tested first, so it wins if it is the longer.
bool SoldierAI::holdsFire(const engine::GameObject& target, double firingFor) const {
    if (firingFor < warmUpSeconds(difficulty, tuning)) return true;
    if (firingFor >= tuning.turnAnswerSeconds) return false;
    const float aspect = static_cast<float>(world().screenWidth()) / static_cast<float>(world().screenHeight());
    return !withinView(target, eyePosition(), aspect, tuning.viewMarginDegrees);
}

engine::Vec3 SoldierAI::wideOf(engine::Vec3 from, engine::Vec3 aimPoint) {
    engine::Vec3 side = engine::cross(aimPoint - from, {0, 1, 0});
    // Looking straight up or down leaves no sideways direction, so X stands in.
    if (side.lengthSquared() < 1e-6f) side = {1, 0, 0};
    engine::Random& r = world().random();
    const float sign = r.value() < 0.5f ? -1.0f : 1.0f;
    // The offset is laid at the aim point, not taken as an angle, so the shot passes about as far
    // beside the player from near as from afar.
    const engine::Vec3 beside = aimPoint + side.normalized() * (kWideClearance * sign) +
                                engine::Vec3{0, kWideHeightJitter * (2 * r.value() - 1), 0};
    return (beside - from).normalized();
}

engine::Vec3 SoldierAI::shotDirection(engine::Vec3 from, engine::Vec3 to, const engine::GameObject& target) {
    engine::Vec3 dir = (to - from).normalized();
    engine::Random& r = world().random();
    if (r.value() < hitChance(difficulty, tuning)) return dir;
    // A miss: thrown off the line by a few degrees, in a random direction around it.
    engine::Vec3 side = engine::cross(dir, {0, 1, 0});
    if (side.lengthSquared() < 1e-6f) side = {1, 0, 0};
    // Any direction square to the line would do as an axis; spinning it about the line lets a miss
    // go high, low or to either side.
    side = engine::Quat::axisAngle(dir, r.value() * 360.0f) * side.normalized();
    float miss = tuning.missAngleMin + (tuning.missAngleMax - tuning.missAngleMin) * r.value();
    // Up close a few degrees still land on the body: a miss is thrown wide enough to pass it, so
    // the hit chance is what the player meets at any range.
    const float range = distance(from, to);
    const float reach = reachOf(target) + kMissClearance;
    // The angle at which a line passes `reach` from the aim point. With a reach of 1.1 m that is
    // about 12.7 degrees at 5 m and 3.2 at 20 m. Nearer than the reach no such angle exists, so
    // the shot goes off square to the line.
    const float clear = range > reach ? std::asin(reach / range) * kDegreesPerRadian : 90.0f;
    miss = std::max(miss, clear);
    return engine::Quat::axisAngle(side, miss) * dir;
}

// lastKnown_ is kept, as it is where search walks to.
void SoldierAI::startSearch() {
    state_ = SoldierState::Search;
    searchLeft_ = searchSeconds;
    cover_.reset();
    coverThreat_.reset();
}

void SoldierAI::endSearch() {
    // patrolIndex_ is left alone, so the patrol goes on toward the point it was making for.
    state_ = patrolPoints.empty() ? SoldierState::Idle : SoldierState::Patrol;
    cover_.reset();
}

void SoldierAI::search(float dt) {
    if (AimRotation* a = aim.get()) a->stopAiming();
    if (!lastKnown_) {
        endSearch();
        return;
    }
    engine::Vec3 before = transform().position();
    bool arrived = walkTo(*lastKnown_, dt, true, moveSpeed);
    // A step that moved nothing means something is in the way; without this the soldier would push
    // against it for good, as the search time runs down just after the walk has ended.
    bool stuck = !arrived && flatDistance(before, transform().position()) < 1e-5f;
    if (!arrived && !stuck) return;
    // At the spot (or as near as it gets): look around until the search time is up.
    transform().rotateLocal({0, 1, 0}, kLookAroundDegreesPerSecond * dt);
    if ((searchLeft_ -= dt) <= 0) endSearch();
}

void SoldierAI::patrol(float dt) {
    if (patrolPoints.empty()) {
        state_ = SoldierState::Idle;
        return;
    }
    // The follower is in charge while it follows, so neither the aim nor the position is touched
    // here.
    if (followingFormation()) return;
    if (AimRotation* a = aim.get()) a->stopAiming();
    // Brings the index back in range in case the list has become shorter since the last frame.
    patrolIndex_ %= patrolPoints.size();
    if (walkTo(patrolPoints[patrolIndex_], dt, true, patrolSpeed))
        patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
}

bool SoldierAI::walkTo(engine::Vec3 goal, float dt, bool face, float speed) {
    engine::Vec3 before = transform().position();
    bool arrived = stepToward(gameObject(), goal, speed * dt, kArriveDistance, face);
    // Judged by the ground really covered, so a soldier held by a wall does not play its walk.
    if (flatDistance(before, transform().position()) > 1e-6f) walked_ = true;
    return arrived;
}

bool SoldierAI::followingFormation() const {
    const FormationFollower* f = gameObject().getComponent<FormationFollower>();
    return f && f->following();
}

void SoldierAI::setAnimation(bool walking, bool shooting) {
    engine::Animator* a = animator.get();
    if (!a || !a->enabled()) return;
    a->setBool("Walk", walking);
    a->setBool("Shoot", shooting);
}

// The target is not mapped: findTarget looks it up by its tag.
void SoldierAI::remapReferences(const engine::CloneMap& map) {
    gun = map.map(gun);
    aim = map.map(aim);
    animator = map.map(animator);
}

}  // namespace squad
