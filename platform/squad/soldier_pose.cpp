// soldier_pose.cpp: the pose worked out from the soldier's state, then written to his joints.
#include "platform/squad/soldier_pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/render_model.h"
#include "platform/engine/world.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/health.h"
#include "platform/squad/shot_signals.h"
#include "platform/squad/soldier_gun.h"

namespace squad {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = 57.2957795f;
// Once dead the arms swing back over the head, and sit that far behind the back's plane so
// the rifle lies on the ground beside the head instead of standing up from the chest.
constexpr float kSlackDegrees = -90.0f;
constexpr float kSlackBack = 0.06f;
// A jump this long in one frame is a placement, not a walk.
constexpr float kPlacedMetres = 1.0f;
// Below this he stands; turning on the spot steps the feet as a walk of this radius would.
constexpr float kStandingSpeed = 0.15f;
constexpr float kTurnStepRadius = 0.2f;
constexpr float kMaxAimPitch = 45.0f;
constexpr float kHipsTurnDegrees = 35.0f;
constexpr float kMostHeading = 120.0f;  // further round, he backs off rather than walks ahead
// The share of the leg's full length a stepping leg reaches at most.
constexpr float kReachShare = 0.95f;

float approach(float value, float goal, float step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}
float smoothstep(float from, float to, float v) {
    const float t = engine::clamp01((v - from) / (to - from));
    return t * t * (3 - 2 * t);
}
float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    return (d < 0 ? d + 360.0f : d) - 180.0f;
}
}  // namespace

void SoldierPose::onStart() {
    for (int i = 0; i < kJointCount; ++i)
        if (engine::GameObject* j = joints[static_cast<std::size_t>(i)].get())
            rest_[static_cast<std::size_t>(i)] = j->transform().localRotation();
    if (engine::GameObject* p = joint(Joint::Pelvis)) pelvisRest_ = p->transform().localPosition();
    if (engine::GameObject* s = joint(Joint::Shoulders)) shouldersRest_ = s->transform().localPosition();
    if (engine::GameObject* h = joint(Joint::HipLeft)) hipRest_ = h->transform().localPosition();
    lastPosition_ = transform().position();
    lastYaw_ = transform().rotation().yawDegrees();
    havePosition_ = true;
    if (const SoldierGun* g = gun.get()) shotsSeen_ = g->shotsFired();
    if (const Health* h = health.get()) hitsSeen_ = h->hitsTaken();
    apply();
}

void SoldierPose::onUpdate() {
    const float dt = static_cast<float>(world().time().deltaTime);
    if (!(dt > 0)) return;
    if (ShotSignals* s = signals.get()) s->step();
    const Health* h = health.get();
    track(dt, !h || h->alive());
    apply();
}

void SoldierPose::track(float dt, bool alive) {
    const engine::Transform& t = transform();
    const engine::Vec3 now = t.position();
    engine::Vec3 moved = havePosition_ ? now - lastPosition_ : engine::Vec3{};
    moved.y = 0;
    if (moved.length() > kPlacedMetres) moved = {};
    const float yaw = t.rotation().yawDegrees();
    float turned = havePosition_ ? wrapDegrees(yaw - lastYaw_) : 0.0f;
    lastPosition_ = now;
    lastYaw_ = yaw;
    havePosition_ = true;

    const float step = blendPerSecond * dt;
    const float walked = moved.length();
    const float follow = 1.0f - std::exp(-blendPerSecond * dt);
    speed_ += (walked / dt - speed_) * follow;
    turnRate_ += (turned / dt - turnRate_) * follow;

    // The legs step the way he goes, forward or backing off.
    float along = 0;
    if (walked > 1e-5f) {
        const engine::Vec3 local = t.rotation().inverse() * moved;
        // Ahead at `raw`, or backing off at the opposite: whichever is nearer the way the hips
        // already face, so a sideways walk does not flip between the two every frame.
        const float raw = std::atan2(local.x, local.z) * kDegrees;
        const float opposite = raw > 0 ? raw - 180.0f : raw + 180.0f;
        const bool back = std::fabs(opposite - heading_) < std::fabs(raw - heading_) || std::fabs(raw) > kMostHeading;
        const float toward = back ? opposite : raw;
        const float dir = back ? -1.0f : 1.0f;
        heading_ = approach(heading_, toward, 360.0f * dt);
        direction_ = dir;
        along = dir * walked;
    }
    const bool moving = alive && speed_ > kStandingSpeed;
    const bool turning = alive && !moving && std::fabs(turnRate_) > 20.0f;
    if (turning) along = std::fabs(turned) / kDegrees * kTurnStepRadius;
    move_ = approach(move_, moving ? 1.0f : (turning ? 0.5f : 0.0f), step);
    run_ = approach(run_, moving ? smoothstep(walkSpeed, runSpeed, speed_) : 0.0f, step);
    if (move_ > 0) {
        const float stride = walkStride + (runStride - walkStride) * run_;
        cycle_ += along / stride;
        cycle_ -= std::floor(cycle_);
    } else {
        cycle_ = 0;  // the next walk starts from the feet side by side
        heading_ = 0;
    }

    const AimRotation* a = aim.get();
    const bool aiming = alive && a && a->enabled() && a->aimPoint().has_value();
    aimed_ = approach(aimed_, aiming ? 1.0f : 0.0f, step);
    if (aiming) {
        const engine::Vec3 from = joint(Joint::Shoulders) ? joint(Joint::Shoulders)->transform().position() : now;
        const engine::Vec3 to = *a->aimPoint() - from;
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        aimPitch_ = std::clamp(std::atan2(to.y, std::max(flat, 0.01f)) * kDegrees, -kMaxAimPitch, kMaxAimPitch);
    }
    dead_ = approach(dead_, alive ? 0.0f : 1.0f, dt / std::max(slackSeconds, 1e-3f));

    kick_ = std::max(0.0f, kick_ - dt / std::max(recoilSeconds, 1e-3f));
    flinch_ = std::max(0.0f, flinch_ - dt / std::max(flinchSeconds, 1e-3f));
    if (const SoldierGun* g = gun.get()) {
        const int fired = g->shotsFired() - shotsSeen_;
        if (fired != 0 && alive) {
            flashLeft_ = flashSeconds;
            kick_ = 1;
            shotsSinceReload_ += std::max(fired, 0);
        } else {
            flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        }
        shotsSeen_ = g->shotsFired();
    }
    if (const Health* h = health.get()) {
        if (h->hitsTaken() != hitsSeen_ && alive) {
            engine::Vec3 d = t.rotation().inverse() * h->lastHitDirection();
            d.y = 0;
            flinchFrom_ = d.length() > 1e-3f ? d.normalized() : engine::Vec3{0, 0, -1};
            flinch_ = 1;
        }
        hitsSeen_ = h->hitsTaken();
    }
    // He reloads when he lowers the rifle after firing, never while aiming: the gun's timing
    // is the kit's, the gesture only shows it.
    if (wasAiming_ && !aiming && alive && shotsSinceReload_ > 0) {
        reloadTime_ = 0;
        shotsSinceReload_ = 0;
    }
    wasAiming_ = aiming;
    const bool reloading = alive && !aiming && reloadTime_ >= 0 && reloadTime_ < reloadSeconds;
    if (reloadTime_ >= 0) reloadTime_ = reloading ? reloadTime_ + dt : -1.0f;
    reloadWeight_ = approach(reloadWeight_, reloading ? 1.0f : 0.0f, step * 0.5f);
    if (!alive) flashLeft_ = 0;
}

float SoldierPose::kickWeight() const { return kick_ > 0 ? std::sin(kPi * (1.0f - kick_)) : 0.0f; }
float SoldierPose::flinchWeight() const { return flinch_ > 0 ? std::sin(kPi * (1.0f - flinch_)) : 0.0f; }

void SoldierPose::legs(Pose& p) const {
    const float stride = walkStride + (runStride - walkStride) * run_;
    const float stance = walkStance + (runStance - walkStance) * run_;
    const float lift = (walkLift + (runLift - walkLift) * run_) * move_;
    const float drop = (walkDrop + (runDrop - walkDrop) * run_) * move_;
    // The hips turn part of the way toward where he goes; the legs turn the rest, so the feet
    // step along the way he goes while the shoulders face the way he looks.
    const float hips = std::clamp(heading_, -kHipsTurnDegrees, kHipsTurnDegrees) * move_;
    const float legsTurn = heading_ * move_ - hips;
    p[Joint::Pelvis] = {0, hips, 0};
    struct Leg {
        Joint hip, knee, ankle;
        float offset;
    };
    const Leg both[] = {{Joint::HipLeft, Joint::KneeLeft, Joint::AnkleLeft, 0.0f},
                        {Joint::HipRight, Joint::KneeRight, Joint::AnkleRight, 0.5f}};
    FootPlace place[2];
    float farthest = 0;
    for (int i = 0; i < 2; ++i) {
        place[i] = footPlace(cycle_ + both[i].offset, stride, stance, lift);
        place[i].ahead *= move_;
        farthest = std::max(farthest, std::fabs(place[i].ahead));
    }
    // The hips sink where a foot reaches far, so no leg locks straight: a straight knee turns
    // fast for the last centimetre of reach, and walkers dip at the long step anyway.
    const float legReach = kReachShare * (kThigh + kShin);
    const float reachable = kAnkleHeight + std::sqrt(std::max(0.0f, legReach * legReach - farthest * farthest));
    const float restHip = pelvisRest_.y + hipRest_.y;
    const float hipHeight = std::min(restHip - drop, reachable);
    p.pelvisShift = {0, hipHeight - restHip, 0};
    for (int i = 0; i < 2; ++i) {
        const Leg& leg = both[i];
        const LimbTurn turn = reachInPlane(place[i].ahead, hipHeight - kAnkleHeight - place[i].lift, kThigh, kShin);
        p[leg.hip] = {turn.upper, legsTurn, 0};
        p[leg.knee] = {turn.lower, 0, 0};
        p[leg.ankle] = {-(turn.upper + turn.lower), 0, 0};  // the sole stays level
    }
}

Pose SoldierPose::compose() const {
    // The upper body's stance by speed: standing, walking and running leans, weights summing to one.
    Pose idle, walk, run;
    walk[Joint::Spine] = {4, 0, 0};
    walk[Joint::Neck] = {-3, 0, 0};
    run[Joint::Spine] = {12, 0, 0};
    run[Joint::Neck] = {-10, 0, 0};
    const Pose stances[] = {idle, walk, run};
    const float weights[] = {1 - move_, move_ * (1 - run_), move_ * run_};
    Pose p = blend(stances, weights);
    legs(p);
    // The shoulders counter the hips: facing the way he looks, swaying against the stride.
    const float sway = 5.0f * std::sin(kTwoPi * cycle_) * move_ * (1.0f - aimed_ * 0.7f);
    p[Joint::Spine].y += -p[Joint::Pelvis].y + sway;
    // The head leads a turn.
    p[Joint::Neck].y += std::clamp(turnRate_ * 0.06f, -20.0f, 20.0f) * (1.0f - dead_);

    p[Joint::Shoulders].x = carryPitchDegrees + (-aimPitch_ - carryPitchDegrees) * aimed_;
    p.shouldersShift = {0, aimRaise * aimed_, 0};

    Pose kick;
    kick[Joint::Shoulders] = {-recoilDegrees, 0, 0};
    kick[Joint::Spine] = {-2, 0, 0};
    kick.shouldersShift = {0, 0.01f, -0.04f};
    p = addLayer(p, kick, kickWeight() * aimed_);

    // Pushed the way the shot travelled: hit from the front, he rocks back.
    Pose flinch;
    flinch[Joint::Spine] = {flinchDegrees * flinchFrom_.z, 0, -flinchDegrees * flinchFrom_.x};
    flinch[Joint::Neck] = {0.7f * flinchDegrees * flinchFrom_.z, 0, -0.6f * flinchDegrees * flinchFrom_.x};
    p = addLayer(p, flinch, flinchWeight());

    // The rifle canted up, the left hand down to the pouch and back, eyes on the magazine.
    if (reloadWeight_ > 0) {
        const float t = engine::clamp01(reloadTime_ / std::max(reloadSeconds, 1e-3f));
        Pose reload;
        reload[Joint::Shoulders] = {-30, 0, 22};
        reload[Joint::ShoulderLeft] = {55.0f * std::sin(kPi * t), 0, 0};
        reload[Joint::ElbowLeft] = {-35.0f * std::sin(kPi * t), 0, 0};
        reload[Joint::Neck] = {18, 0, 0};
        p = addLayer(p, reload, reloadWeight_);
    }

    if (dead_ > 0) {
        Pose slack = p;
        slack[Joint::Spine] = {};
        slack[Joint::Neck] = {};
        slack[Joint::Shoulders] = {kSlackDegrees, 0, 0};
        slack[Joint::ShoulderLeft] = {};
        slack[Joint::ElbowLeft] = {};
        slack.shouldersShift = {0, 0, -kSlackBack};
        p = mix(p, slack, dead_);
    }
    return p;
}

SoldierPose::Inputs SoldierPose::inputs() const {
    return {walkStride,
            runStride,
            walkSpeed,
            runSpeed,
            walkStance,
            runStance,
            walkLift,
            runLift,
            walkDrop,
            runDrop,
            carryPitchDegrees,
            aimRaise,
            recoilDegrees,
            flinchDegrees,
            move_,
            run_,
            cycle_,
            heading_,
            turnRate_,
            aimed_,
            aimPitch_,
            dead_,
            kick_,
            flinch_,
            flinchFrom_.x,
            flinchFrom_.z,
            reloadWeight_,
            reloadTime_,
            flashLeft_ > 0 ? 1.0f : 0.0f,
            pelvisRest_.x,
            pelvisRest_.y,
            pelvisRest_.z,
            shouldersRest_.x,
            shouldersRest_.y,
            shouldersRest_.z,
            hipRest_.y,
            reloadSeconds,
            0.0f,
            0.0f,
            0.0f};
}

bool SoldierPose::standsAsWritten(const Inputs& now) const {
    // Bit for bit, as sameBits: a NaN that stays a NaN is no change, and -0 after 0 is one.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (!written_ || std::memcmp(now.data(), writtenFrom_.data(), sizeof(Inputs)) != 0) return false;
    for (int i = 0; i < kJointCount; ++i)
        if (const engine::GameObject* j = joints[static_cast<std::size_t>(i)].get();
            j && !engine::sameBits(j->transform().localRotation(), writtenRotations_[static_cast<std::size_t>(i)]))
            return false;
    if (const engine::GameObject* p = joint(Joint::Pelvis);
        p && !engine::sameBits(p->transform().localPosition(), pelvisAtWritten_))
        return false;
    if (const engine::GameObject* s = joint(Joint::Shoulders);
        s && !engine::sameBits(s->transform().localPosition(), shouldersAtWritten_))
        return false;
    if (const engine::GameObject* f = muzzleFlash.get())
        if (const auto* mesh = f->getComponent<engine::MeshRenderer>(); mesh && mesh->enabled() != (flashLeft_ > 0))
            return false;
    return true;
}

void SoldierPose::apply() {
    const Inputs now = inputs();
    if (standsAsWritten(now)) return;  // writing it again would change nothing
    written_ = true;
    writtenFrom_ = now;
    pose_ = compose();
    for (int i = 0; i < kJointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine::GameObject* j = joints[k].get();
        if (!j) continue;
        // Turned in the parent's space, so a turn means the same whatever way the joint rests.
        writtenRotations_[k] = (engine::Quat::euler(pose_.turn[k]) * rest_[k]).normalized();
        j->transform().setLocalRotation(writtenRotations_[k]);
    }
    if (engine::GameObject* p = joint(Joint::Pelvis)) {
        pelvisAtWritten_ = pelvisRest_ + pose_.pelvisShift;
        p->transform().setLocalPosition(pelvisAtWritten_);
    }
    if (engine::GameObject* s = joint(Joint::Shoulders)) {
        shouldersAtWritten_ = shouldersRest_ + pose_.shouldersShift;
        s->transform().setLocalPosition(shouldersAtWritten_);
    }
    if (engine::GameObject* f = muzzleFlash.get())
        if (auto* mesh = f->getComponent<engine::MeshRenderer>()) mesh->setEnabled(flashLeft_ > 0);
}

void SoldierPose::remapReferences(const engine::CloneMap& map) {
    for (auto& j : joints) j = map.map(j);
    muzzleFlash = map.map(muzzleFlash);
    gun = map.map(gun);
    aim = map.map(aim);
    health = map.map(health);
    signals = map.map(signals);
}

}  // namespace squad
