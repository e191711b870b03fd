// transform.h: where an object is (position, rotation, scale) and, for interface objects, its rectangle.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

// A point transform: x' = m * x + t (rotation and scale in m).
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t{};
    Vec3 apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
};

// Local values are relative to the parent. The world values are kept per object and worked out
// again only when they can have changed: the locals are written through setters, which mark the
// kept values and tell the physics world that the object moved (once until its next query), and
// a read takes the parent's kept values, which it checks the same way; a change of parent marks
// the object itself.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    // A write of the same bits is no move.
    void setLocalPosition(Vec3 p) {
        if (!sameBits(p, localPosition_)) {
            localPosition_ = p;
            moved();
        }
    }
    void setLocalRotation(Quat q) {
        if (!sameBits(q, localRotation_)) {
            localRotation_ = q;
            moved();
        }
    }
    void setLocalScale(Vec3 s) {
        if (!sameBits(s, localScale_)) {
            localScale_ = s;
            moved();
        }
    }

    Vec3 position() const { return worldValues().toWorld.t; }
    void setPosition(Vec3 world);
    Quat rotation() const { return worldValues().rotation; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const { return worldValues().lossyScale; }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    // Turn about a local axis by `degrees`.
    void rotateLocal(Vec3 axis, float degrees) { rotateLocalBy(Quat::axisAngle(axis, degrees)); }
    // The same with the turn worked out already (a prop spinning by the same step every frame).
    void rotateLocalBy(Quat turn) { setLocalRotation((localRotation_ * turn).normalized()); }

    Vec3 transformPoint(Vec3 local) const { return worldValues().toWorld.apply(local); }
    // The whole local-to-world transform, for code that maps many points of one object (a
    // collider's corners).
    const Affine& localToWorld() const { return worldValues().toWorld; }
    // Changes whenever this object's world values are worked out again, so a cache built on
    // them (a collider's world box) knows when it is stale.
    std::uint64_t worldVersion() const {
        worldValues();
        return version_;
    }
    // The same, for a physics query that reads many objects and runs no game code meanwhile:
    // within one `pass` an object already checked is not checked again, nor are its parents.
    std::uint64_t worldVersionIn(std::uint64_t pass) const {
        worldValues(pass);
        return version_;
    }
    const Affine& localToWorldIn(std::uint64_t pass) const { return worldValues(pass).toWorld; }
    // A pass number no query of any world has used.
    static std::uint64_t newPass();
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    friend class Physics;

    struct WorldValues {
        Affine toWorld;
        Quat rotation;  // the parent's rotation times the local one, normalised
        Vec3 lossyScale{1, 1, 1};
    };
    const WorldValues& worldValues(std::uint64_t pass = 0) const {
        if (pass != 0 && checkedIn_ == pass) return world_;
        return checkWorldValues(pass);
    }
    // The common case, nothing moved, inline: kept values imply that the parent is still the one
    // they came from (a change of parent forgets them), so the parent need not be looked up.
    const WorldValues& checkWorldValues(std::uint64_t pass) const {
        if (valid_) {
            if (seenParent_) seenParent_->worldValues(pass);
            if (!seenParent_ || seenParent_->version_ == seenParentVersion_) {
                checkedIn_ = pass;
                return world_;
            }
        }
        return recheck(pass);
    }
    // The whole check, the parent looked up, and the values worked out again if need be.
    const WorldValues& recheck(std::uint64_t pass) const;
    [[gnu::noinline]] const WorldValues& recompute(const WorldValues* above, const Transform* p,
                                                   std::uint64_t aboveVersion) const;
    // The locals or the parent changed: the kept values go, and the physics world hears of it.
    void moved() {
        valid_ = false;
        if (reportedAt_ == kNotReported) report();
    }
    void report();

    static constexpr std::uint32_t kNotReported = 0xFFFFFFFFu;

    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint32_t reportedAt_ = kNotReported;  // place in the physics world's list of moved objects
    mutable WorldValues world_;
    // What the kept world values were worked out from.
    mutable const Transform* seenParent_ = nullptr;
    mutable std::uint64_t seenParentVersion_ = 0;
    mutable std::uint64_t version_ = 0;
    mutable std::uint64_t checkedIn_ = 0;  // the last query pass that checked these values
    mutable bool valid_ = false;
};

// The rectangle of an interface object, in reference pixels of the 1920 x 1080 canvas, Y up.
// The anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right). Along
// an axis where anchorMin and anchorMax meet, `size` is the size and `anchoredPosition` the
// pivot's offset from that anchor point; where they differ, the rectangle spans the anchored
// part of the parent and `size` is added to it (0 fills it exactly), as standard UI systems do.
// ui_layout.h turns this into screen pixels.
struct RectTransform {
    Vec3 anchoredPosition{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    // Fills the parent (plus `inset` on every side, negative to shrink).
    void stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {2 * inset, 2 * inset};
        anchoredPosition = {};
    }
    // Binds the rectangle to one point of the parent: {0,1} the top-left corner, {1,0.5} the
    // middle of the right edge. The pivot moves with it, so `anchoredPosition` is an offset
    // inwards from that edge.
    void anchorTo(Vec2 anchor) {
        anchorMin = anchorMax = anchor;
        pivot = anchor;
    }
};

}  // namespace engine
