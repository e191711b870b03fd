// transform.h: where an object is (position, rotation, scale) and, for interface objects, its rectangle.
#pragma once

#include "platform/engine/math.h"

namespace engine {

class GameObject;

// A point transform: x' = m * x + t (rotation and scale in m).
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t{};
    Vec3 apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
};

// Local values are relative to the parent; the world values walk up the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    // Turn about a local axis by `degrees`.
    void rotateLocal(Vec3 axis, float degrees) { localRotation = (localRotation * Quat::axisAngle(axis, degrees)).normalized(); }

    Vec3 transformPoint(Vec3 local) const;
    // The whole local-to-world transform in one walk up the parent chain, for code that maps
    // many points of one object (a collider's corners).
    Affine localToWorld() const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    GameObject* owner_;
};

// The screen rectangle of an interface object: anchored position (x, y, z) and size in pixels.
struct RectTransform {
    Vec3 anchoredPosition{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

}  // namespace engine
