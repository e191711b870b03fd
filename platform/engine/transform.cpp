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
