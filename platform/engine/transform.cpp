// transform.cpp: world values from the parent chain.
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace engine {

static const Transform* parentOf(const Transform& t) {
    GameObject* p = t.gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 inParent = localPosition + localRotation * scale(localScale, local);
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(inParent) : inParent;
}

static Affine localAffine(const Transform& t) {
    Affine a;
    Vec3 cols[3] = {t.localRotation * Vec3{t.localScale.x, 0, 0}, t.localRotation * Vec3{0, t.localScale.y, 0},
                    t.localRotation * Vec3{0, 0, t.localScale.z}};
    for (int c = 0; c < 3; ++c) {
        a.m[0][c] = cols[c].x;
        a.m[1][c] = cols[c].y;
        a.m[2][c] = cols[c].z;
    }
    a.t = t.localPosition;
    return a;
}

// parent * child
static Affine compose(const Affine& p, const Affine& c) {
    Affine out;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out.m[r][k] = p.m[r][0] * c.m[0][k] + p.m[r][1] * c.m[1][k] + p.m[r][2] * c.m[2][k];
    out.t = p.apply(c.t);
    return out;
}

Affine Transform::localToWorld() const {
    Affine a = localAffine(*this);
    for (const Transform* p = parentOf(*this); p; p = parentOf(*p)) a = compose(localAffine(*p), a);
    return a;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentOf(*this);
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation.inverse() * (inParent - localPosition);
    auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parentOf(*this);
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentOf(*this);
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parentOf(*this);
    return p ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentOf(*this);
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    return p ? scale(p->lossyScale(), localScale) : localScale;
}

}  // namespace engine
