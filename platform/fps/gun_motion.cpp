// gun_motion.cpp: the gun's pose is worked out afresh every frame from a few decaying amounts,
// so nothing drifts: with no shot, walk or reload under way it sits exactly at rest.
#include "platform/fps/gun_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace {
Weapons* weaponsOf(engine::GameObject& view) {
    engine::GameObject* camera = view.parent();
    engine::GameObject* player = camera ? camera->parent() : nullptr;
    return player ? player->getComponent<Weapons>() : nullptr;
}

// Each angle between -180 and 180 degrees, so scaling one down turns the short way.
engine::Vec3 signedAngles(engine::Vec3 deg) {
    auto wrap = [](float a) { return std::remainder(a, 360.0f); };
    return {wrap(deg.x), wrap(deg.y), wrap(deg.z)};
}
}  // namespace

void GunMotion::onStart() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    restScale_ = transform().localScale();
}

// The first active child counts as held. Null when no model is active, as while zoomed.
engine::GameObject* GunMotion::heldModel() const {
    for (engine::GameObject* model : gameObject().children())
        if (model->activeSelf()) return model;
    return nullptr;
}

engine::Vec3 GunMotion::aimPosition() const {
    const Weapons* weapons = weaponsOf(const_cast<engine::GameObject&>(gameObject()));
    const int gun = weapons ? weapons->currentGun() : 0;
    const engine::Vec3 scale = restScale_;
    const engine::Bounds box = gunModelBounds(gun);
    // The models' barrels run along +Z from a grip near the origin, so the barrel under the eye
    // and the gun's top just below it line the sights up with the middle of the screen. A long
    // gun is held out far enough that its stock stays ahead of the eye instead of filling the view.
    return {-muzzlePoint(gun).x * scale.x, -box.max.y * scale.y - aimBelowSight,
            std::max(aimDistance, aimRearGap - box.min.z * scale.z)};
}

bool GunMotion::flashShown() const {
    for (engine::GameObject* model : gameObject().children())
        if (engine::GameObject* flash = model->findChild(kMuzzleFlashName); flash && flash->activeInHierarchy())
            return true;
    return false;
}

// Every model's flash is set, not just the held one's, so changing guns mid-flash puts out the old
// gun's flash. With no held model all go dark.
void GunMotion::showFlash(bool shown) {
    engine::GameObject* held = heldModel();
    for (engine::GameObject* model : gameObject().children())
        if (engine::GameObject* flash = model->findChild(kMuzzleFlashName)) flash->setActive(shown && model == held);
}

void GunMotion::moveParts(int gun, double now, double reloadProgress) {
    const double dt = world().time().deltaTime;
    // The slide is driven back by the shot and sprung home: most of the cycle is the return.
    const double cycle = std::min(gunSpec(gun).fireInterval * slideCycleShare, static_cast<double>(slideCycleMax));
    const double since = lastShotAt_ >= 0 ? (now - lastShotAt_) / std::max(cycle, 1e-3) : 1.0;
    const double back = since < 0.3 ? since / 0.3 : since < 1 ? 1 - (since - 0.3) / 0.7 : 0.0;
    slideBack_ = slideTravel(gun) * static_cast<float>(std::clamp(back, 0.0, 1.0));
    // Out over the first third of the reload, gone while a fresh one is found, in over the next
    // third, seated for the last tenth.
    auto ease = [](double t) { return static_cast<float>(t * t * (3 - 2 * t)); };
    const double p = reloadProgress;
    magazineOut_ = p <= 0    ? 0.0f
                   : p < 0.3 ? ease(p / 0.3)
                   : p < 0.6 ? 1.0f
                   : p < 0.9 ? 1 - ease((p - 0.6) / 0.3)
                             : 0.0f;
    // The drum turns one chamber per shot, and round once while it is reloaded.
    if (drumTurnTime > 0)
        drumAngle_ = std::min(drumTarget_, drumAngle_ + static_cast<float>(dt) * 60 / drumTurnTime);
    else
        drumAngle_ = drumTarget_;
    if (drumTarget_ >= 360) {
        drumTarget_ -= 360;
        drumAngle_ -= 360;
    }
    const float drum = drumAngle_ + 360 * ease(std::clamp(p, 0.0, 1.0));

    engine::GameObject* held = heldModel();
    for (engine::GameObject* model : gameObject().children()) {
        const bool moving = model == held;
        if (engine::GameObject* slide = model->findChild(kGunSlideName))
            slide->transform().setLocalPosition({0, 0, moving ? -slideBack_ : 0});
        if (engine::GameObject* magazine = model->findChild(kGunMagazineName)) {
            const float out = moving ? magazineOut_ : 0;
            magazine->transform().setLocalPosition({0, -magazineDrop * out, 0});
            magazine->setActive(out < 1);
        }
        if (engine::GameObject* cylinder = model->findChild(kGunCylinderName))
            cylinder->transform().setLocalRotation(engine::Quat::euler(0, 0, moving ? drum : 0));
    }
}

void GunMotion::onUpdate() {
    const engine::World& w = world();
    const float dt = static_cast<float>(w.time().deltaTime);
    const double now = w.time().time;
    Weapons* weapons = weaponsOf(gameObject());

    if (weapons) {
        if (shotsSeen_ < 0) shotsSeen_ = weapons->shotsFired();
        if (weapons->shotsFired() != shotsSeen_) {
            shotsSeen_ = weapons->shotsFired();
            kick_ = 1;
            flashUntil_ = now + flashTime;
            lastShotAt_ = now;
            drumTarget_ += 60;
        } else if (recoilRecovery > 0) {
            kick_ = std::max(0.0f, kick_ - dt / recoilRecovery);
        } else {
            kick_ = 0;
        }
        if (weapons->reloading() && !reloadSeen_) reloadStartedAt_ = now;
        reloadSeen_ = weapons->reloading();
        const double length = weapons->currentSpec().reloadTime;
        const double progress =
            reloadSeen_ && length > 0 ? std::clamp((now - reloadStartedAt_) / length, 0.0, 1.0) : 0.0;
        dip_ = static_cast<float>(std::sin(progress * engine::kPi));
        moveParts(weapons->currentGun(), now, progress);
    }
    showFlash(now < flashUntil_);

    // The bob follows the ground speed, easing in and out so stopping does not snap the gun.
    float speed = 0;
    if (engine::GameObject* camera = gameObject().parent(); camera && camera->parent())
        if (const auto* body = camera->parent()->getComponent<PlayerController>()) {
            const engine::Vec3 v = body->velocity();
            if (body->grounded()) speed = std::sqrt(v.x * v.x + v.z * v.z);
        }
    const float target = fullWalkSpeed > 0 ? std::min(speed / fullWalkSpeed, 1.0f) : 0.0f;
    bobAmount_ += (target - bobAmount_) * std::min(1.0f, dt * 8);
    if (bobStride > 0) bobPhase_ = std::fmod(bobPhase_ + dt * speed / bobStride * engine::kPi, 2 * engine::kPi);
    if (bobAmount_ < 1e-4f && target == 0) bobAmount_ = 0;

    // Zoomed without a scope, the gun comes up to the eye; with a scope it is looked through and
    // the gun model steps aside (GunInView), so it stays where it is.
    bool sighting = false;
    float depth = 1;
    if (engine::GameObject* camera = gameObject().parent())
        if (const auto* eye = camera->getComponent<PlayerCamera>()) {
            sighting = eye->fieldOfView < eye->defaultFieldOfView - 0.5f && weapons && !weapons->currentSpec().scoped;
            // The narrow view would blow the gun up across the screen. Stretched away from the eye
            // by the zoom's factor, it is drawn the size it has in the normal view.
            const float zoomed = std::tan(eye->fieldOfView * engine::kDegToRad / 2);
            if (zoomed > 0) depth = std::max(1.0f, std::tan(eye->defaultFieldOfView * engine::kDegToRad / 2) / zoomed);
        }
    if (aimTime > 0)
        aim_ = std::clamp(aim_ + (sighting ? dt : -dt) / aimTime, 0.0f, 1.0f);
    else
        aim_ = sighting ? 1.0f : 0.0f;
    // Raised to the eye, a gun moves little: the bob and the kick shrink with the aim.
    const float steady = 1 - 0.7f * aim_;

    const float side = std::sin(bobPhase_) * bobSide * bobAmount_ * steady;
    const float lift = (-std::abs(std::cos(bobPhase_)) * bobLift * bobAmount_ + bobLift * bobAmount_ * 0.5f) * steady;
    // The kick falls off quadratically: a sharp jolt, then a soft settle.
    const float k = kick_ * kick_ * steady;
    const engine::Vec3 held = engine::lerp(restPosition_, aimPosition(), aim_);
    engine::Vec3 at = held + engine::Vec3{side, lift + recoilUp * k - reloadDip * dip_, -recoilBack * k};
    at.z *= depth;
    transform().setLocalPosition(at);
    transform().setLocalScale({restScale_.x, restScale_.y, restScale_.z * depth});
    // The hip pose's slight inward turn straightens out as the gun comes up to the eye.
    const engine::Vec3 rest = restRotation_.eulerAngles();
    const engine::Quat pose = aim_ > 0 ? engine::Quat::euler(signedAngles(rest) * (1 - aim_)) : restRotation_;
    transform().setLocalRotation(pose * engine::Quat::euler(-recoilPitch * k, 0, reloadTilt * dip_));
}

}  // namespace fps
