// soldier_pose.cpp: the joints' local transforms, blended a little every frame.
#include "platform/squad/soldier_pose.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/engine/render_model.h"
#include "platform/engine/world.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/health.h"
#include "platform/squad/shot_signals.h"
#include "platform/squad/soldier_gun.h"

namespace squad {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Once dead the arms swing back over the head, and sit that far behind the back's plane so
// the rifle lies on the ground beside the head instead of standing up from the chest.
constexpr float kSlackDegrees = -90.0f;
constexpr float kSlackBack = 0.06f;
// A jump this long in one frame is a placement, not a walk.
constexpr float kPlacedMetres = 1.0f;

float approach(float value, float goal, float step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}
}  // namespace

void SoldierPose::onStart() {
    if (engine::GameObject* s = shoulders.get()) shouldersRest_ = s->transform().localPosition();
    lastPosition_ = transform().position();
    havePosition_ = true;
    if (const SoldierGun* g = gun.get()) shotsSeen_ = g->shotsFired();
    apply();
}

void SoldierPose::onUpdate() {
    const float dt = static_cast<float>(world().time().deltaTime);
    if (!(dt > 0)) return;
    if (ShotSignals* s = signals.get()) s->step();
    const Health* h = health.get();
    const bool alive = !h || h->alive();

    const engine::Vec3 now = transform().position();
    float walked = havePosition_ ? flatDistance(lastPosition_, now) : 0.0f;
    if (walked > kPlacedMetres) walked = 0;
    lastPosition_ = now;
    havePosition_ = true;

    const float speed = walked / dt;
    const float wantSwing = alive ? std::clamp(speed / fullSwingSpeed, 0.0f, 1.0f) : 0.0f;
    const float step = blendPerSecond * dt;
    swing_ = approach(swing_, wantSwing, step);
    if (swing_ > 0)
        phase_ = std::fmod(phase_ + walked / strideMetres * kTwoPi, kTwoPi);
    else
        phase_ = 0;  // the next walk starts from legs together

    const AimRotation* a = aim.get();
    const bool aiming = alive && a && a->enabled() && a->aimPoint().has_value();
    aimed_ = approach(aimed_, aiming ? 1.0f : 0.0f, step);
    dead_ = approach(dead_, alive ? 0.0f : 1.0f, step * 0.5f);

    if (const SoldierGun* g = gun.get()) {
        if (g->shotsFired() != shotsSeen_ && alive)
            flashLeft_ = flashSeconds;
        else
            flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        shotsSeen_ = g->shotsFired();
    }
    if (!alive) flashLeft_ = 0;
    apply();
}

SoldierPose::Inputs SoldierPose::inputs() const {
    return {legSwingDegrees,
            swaySwingDegrees,
            carryPitchDegrees,
            aimRaise,
            swing_,
            phase_,
            aimed_,
            dead_,
            flashLeft_ > 0 ? 1.0f : 0.0f,
            shouldersRest_.x,
            shouldersRest_.y,
            shouldersRest_.z};
}

bool SoldierPose::standsAsWritten(const Inputs& now) const {
    // Bit for bit, as sameBits: a NaN that stays a NaN is no change, and -0 after 0 is one.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (!written_ || std::memcmp(now.data(), writtenFrom_.data(), sizeof(Inputs)) != 0) return false;
    if (const engine::GameObject* l = hipLeft.get();
        l && !engine::sameBits(l->transform().localRotation(), hipLeftWritten_))
        return false;
    if (const engine::GameObject* r = hipRight.get();
        r && !engine::sameBits(r->transform().localRotation(), hipRightWritten_))
        return false;
    if (const engine::GameObject* s = shoulders.get();
        s && (!engine::sameBits(s->transform().localRotation(), shouldersWritten_) ||
              !engine::sameBits(s->transform().localPosition(), shouldersAtWritten_)))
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
    // A straight leg at the middle of the stride, swung at its ends; the sway is half a cycle
    // behind, as a walker's shoulders counter his hips.
    const float wave = std::sin(phase_);  // once: the library call may not be merged
    const float legs = legSwingDegrees * swing_ * wave;
    if (engine::GameObject* l = hipLeft.get()) {
        hipLeftWritten_ = engine::Quat::euler(legs, 0, 0);
        l->transform().setLocalRotation(hipLeftWritten_);
    }
    if (engine::GameObject* r = hipRight.get()) {
        hipRightWritten_ = engine::Quat::euler(-legs, 0, 0);
        r->transform().setLocalRotation(hipRightWritten_);
    }

    if (engine::GameObject* s = shoulders.get()) {
        const float sway = swaySwingDegrees * swing_ * wave * (1.0f - aimed_ * 0.7f);
        const float bob = 0.02f * swing_ * std::fabs(wave);
        const float pitch = carryPitchDegrees * (1.0f - aimed_);
        const float slackPitch = pitch + (kSlackDegrees - pitch) * dead_;
        engine::Transform& t = s->transform();
        shouldersWritten_ = engine::Quat::euler(slackPitch, sway * (1.0f - dead_), 0);
        shouldersAtWritten_ =
            shouldersRest_ + engine::Vec3{0, aimRaise * aimed_ * (1.0f - dead_) + bob, -kSlackBack * dead_};
        t.setLocalRotation(shouldersWritten_);
        t.setLocalPosition(shouldersAtWritten_);
    }
    if (engine::GameObject* f = muzzleFlash.get())
        if (auto* mesh = f->getComponent<engine::MeshRenderer>()) mesh->setEnabled(flashLeft_ > 0);
}

void SoldierPose::remapReferences(const engine::CloneMap& map) {
    shoulders = map.map(shoulders);
    hipLeft = map.map(hipLeft);
    hipRight = map.map(hipRight);
    muzzleFlash = map.map(muzzleFlash);
    gun = map.map(gun);
    aim = map.map(aim);
    health = map.map(health);
    signals = map.map(signals);
}

}  // namespace squad
