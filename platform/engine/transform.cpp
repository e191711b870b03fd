// transform.cpp: world values from the parent chain, kept until the locals or the parent change.
#include "platform/engine/transform.h"

#include <atomic>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

const Transform* parentOf(const Transform& t) {
    GameObject* p = t.gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Affine localAffine(const Transform& t) {
    Affine a;
    const Quat& r = t.localRotation();
    const Vec3& s = t.localScale();
    // Each column is where one local axis lands after scaling and then turning; scaling first
    // keeps an uneven scale along the object's own axes.
    Vec3 cols[3] = {r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}, r * Vec3{0, 0, s.z}};
    for (int c = 0; c < 3; ++c) {
        a.m[0][c] = cols[c].x;
        a.m[1][c] = cols[c].y;
        a.m[2][c] = cols[c].z;
    }
    a.t = t.localPosition();
    return a;
}

// parent * child
Affine compose(const Affine& p, const Affine& c) {
    Affine out;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out.m[r][k] = p.m[r][0] * c.m[0][k] + p.m[r][1] * c.m[1][k] + p.m[r][2] * c.m[2][k];
    out.t = p.apply(c.t);
    return out;
}

}  // namespace

// Numbers start at 1 because worldValues() takes pass 0 to mean no pass at all.
std::uint64_t Transform::newPass() {
    static std::atomic<std::uint64_t> passes{0};
    return passes.fetch_add(1, std::memory_order_relaxed) + 1;
}

const Transform::WorldValues& Transform::recheck(std::uint64_t pass) const {
    checkedIn_ = pass;
    const Transform* p = parentOf(*this);
    // The parent is brought up to date before its version is read: this call may recompute it and
    // raise version_, and the old number would make stale values here look current.
    const WorldValues* above = p ? &p->worldValues(pass) : nullptr;
    const std::uint64_t aboveVersion = p ? p->version_ : 0;
    if (valid_ && p == seenParent_ && aboveVersion == seenParentVersion_) return world_;
    return recompute(above, p, aboveVersion);
}

// Apart from the check, so the check (by far the common case: nothing moved) stays a short call.
const Transform::WorldValues& Transform::recompute(const WorldValues* above, const Transform* p,
                                                   std::uint64_t aboveVersion) const {
    Affine local = localAffine(*this);
    if (above) {
        world_.toWorld = compose(above->toWorld, local);
        // Normalised at each level so that rounding errors do not build up down a long chain.
        world_.rotation = (above->rotation * localRotation_).normalized();
        world_.lossyScale = scale(above->lossyScale, localScale_);
    } else {
        world_.toWorld = local;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    seenParent_ = p;
    seenParentVersion_ = aboveVersion;
    valid_ = true;
    // Children are not told: on its next read a child finds that this number differs from its
    // seenParentVersion_ and recomputes.
    ++version_;
    return world_;
}

// Works from the root down, at each level undoing localAffine in reverse: position, rotation, then
// scale. With local x 10, scale 2 and no turn or parent, world x 14 gives (14 - 10) / 2 = 2. An
// axis scaled to 0 yields 0 instead of a division by zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentOf(*this);
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentOf(*this);
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentOf(*this);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(p ? (p->rotation().inverse() * world).normalized() : world.normalized());
}

void Transform::report() { owner_->world().physics().noteMoved(*this); }

}  // namespace engine
