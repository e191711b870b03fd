// player_controller.cpp: box-against-boxes movement, one axis at a time so walls can be slid along.
#include "platform/fps/player_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/saturating_cast.h"
#include "platform/engine/world.h"
#include "platform/fps/player_camera.h"

namespace fps {

using engine::Bounds;
using engine::Vec3;

namespace {
// Boxes that only touch do not block; without this margin a body standing on the floor would be
// stuck in it.
constexpr float kSkin = 0.01f;

float get(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& ref(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Bounds bodyAt(Vec3 feet, float radius, float height, float shrink) {
    return {{feet.x - radius + shrink, feet.y + shrink, feet.z - radius + shrink},
            {feet.x + radius - shrink, feet.y + height - shrink, feet.z + radius - shrink}};
}

// The body as a move along `axis` tests it: full size along that axis, so the smallest step
// into a box is caught, and a skin narrower across it, so boxes it slides along do not count.
Bounds probeAt(Vec3 feet, float radius, float height, int axis) {
    Bounds b = bodyAt(feet, radius, height, kSkin);
    const Bounds full = bodyAt(feet, radius, height, 0);
    ref(b.min, axis) = get(full.min, axis);
    ref(b.max, axis) = get(full.max, axis);
    return b;
}
}  // namespace

float PlayerController::yaw() const { return transform().rotation().yawDegrees(); }

void PlayerController::turn(engine::Vec2 degrees) {
    if (locked_ || world().time().timeScale() == 0) return;
    transform().setRotation(engine::Quat::euler(0, yaw() + degrees.x, 0));
    pitch_ = std::clamp(pitch_ - degrees.y, minPitch, maxPitch);
    placeCamera();
}

bool PlayerController::jump() {
    if (!grounded_ || locked_) return false;
    velocity_.y = jumpSpeed;
    grounded_ = false;
    return true;
}

void PlayerController::lockMovement() {
    locked_ = true;
    running_ = false;
    moveInput_ = {};
    velocity_.x = 0;
    velocity_.z = 0;
}

Bounds PlayerController::bodyBounds() const { return bodyAt(transform().position(), radius, height, 0); }

PlayerCamera* PlayerController::camera() const { return gameObject().getComponentInChildren<PlayerCamera>(); }

void PlayerController::placeCamera() {
    if (PlayerCamera* cam = camera()) {
        cam->transform().setLocalPosition({0, eyeHeight, 0});
        cam->transform().setLocalRotation(engine::Quat::euler(pitch_, 0, 0));
    }
}

void PlayerController::onUpdate() {
    const auto dt = static_cast<float>(world().time().deltaTime);
    if (!(dt > 0)) return;
    // A spawn point may hand over any rotation; the body keeps only its heading.
    transform().setRotation(engine::Quat::euler(0, yaw(), 0));

    engine::Vec2 in = locked_ ? engine::Vec2{} : moveInput_;
    if (!(std::isfinite(in.x) && std::isfinite(in.y))) in = {};
    if (float len = in.length(); len > 1) in = in * (1.0f / len);
    Vec3 ahead = transform().forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    const Vec3 right{ahead.z, 0, -ahead.x};
    const Vec3 walk = (right * in.x + ahead * in.y) * (running_ ? runSpeed : walkSpeed);
    velocity_.x = walk.x;
    velocity_.z = walk.z;
    velocity_.y = std::max(velocity_.y - gravity * dt, -maxFallSpeed);

    move(velocity_ * dt);
    placeCamera();
}

void PlayerController::move(Vec3 delta) {
    // Short steps keep a fast fall or a long frame from passing through a thin floor or wall.
    // A frame longer than its steps can check (hours of script time, or a wild fall) moves the
    // body only as far as they reach: it covers less ground, but never leaves the level.
    constexpr int kMaxSteps = 32;
    const float maxStep = std::max(0.05f, std::min(radius, 0.25f));
    float longest = std::max({std::fabs(delta.x), std::fabs(delta.y), std::fabs(delta.z)});
    if (!std::isfinite(longest)) return;
    if (longest > kMaxSteps * maxStep) {
        delta = delta * (kMaxSteps * maxStep / longest);
        longest = kMaxSteps * maxStep;
    }
    const int steps = std::clamp(engine::saturatingCast<int>(std::ceil(longest / maxStep)), 1, kMaxSteps);
    Vec3 part = delta / static_cast<float>(steps);
    const bool mayStep = grounded_;
    grounded_ = false;
    for (int i = 0; i < steps; ++i) {
        for (int axis : {0, 2, 1}) {
            float amount = get(part, axis);
            if (amount == 0 || !moveAxis(axis, amount, mayStep)) continue;
            ref(part, axis) = 0;
            ref(velocity_, axis) = 0;
            if (axis == 1 && amount < 0) grounded_ = true;
        }
    }
}

bool PlayerController::blockedAt(Vec3 feet) const {
    for (engine::BoxCollider* c : world().physics().overlapBox(bodyAt(feet, radius, height, kSkin), blockingLayers))
        if (!engine::isWithin(c->gameObject(), gameObject())) return true;
    return false;
}

bool PlayerController::moveAxis(int axis, float amount, bool mayStep) {
    const Vec3 from = transform().position();
    Vec3 to = from;
    ref(to, axis) += amount;
    engine::Physics& physics = world().physics();
    const Bounds start = bodyAt(from, radius, height, kSkin);
    const bool landing = axis == 1 && amount < 0;

    float limit = get(to, axis);
    float highestTop = from.y;
    bool blocked = false;
    for (engine::BoxCollider* c : physics.overlapBox(probeAt(to, radius, height, axis), blockingLayers)) {
        if (engine::isWithin(c->gameObject(), gameObject())) continue;
        const Bounds b = c->worldBounds();
        if (landing) {
            // Land on anything whose top is within a step of the feet; that also lifts a body
            // that was placed slightly into the floor. Taller boxes it is already inside are walls.
            if (b.max.y > from.y + stepHeight) continue;
            limit = std::max(limit, b.max.y);
        } else {
            // A box the body is already inside would throw it across; only new contacts block.
            if (b.overlaps(start)) continue;
            if (axis == 1)
                limit = std::min(limit, b.min.y - height);
            else if (amount > 0)
                limit = std::min(limit, get(b.min, axis) - radius);
            else
                limit = std::max(limit, get(b.max, axis) + radius);
            highestTop = std::max(highestTop, b.max.y);
        }
        blocked = true;
    }
    if (blocked && axis != 1 && mayStep && highestTop <= from.y + stepHeight) {
        Vec3 raised = to;
        raised.y = highestTop;
        if (!blockedAt(raised)) {
            transform().setPosition(raised);
            return false;
        }
    }
    if (blocked) ref(to, axis) = limit;
    transform().setPosition(to);
    return blocked;
}

}  // namespace fps
