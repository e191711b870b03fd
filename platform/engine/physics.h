// physics.h: box colliders, trigger volumes and ray casts against the level's boxes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/collider_grid.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics_bounds.h"

namespace engine {

class World;

// A box in the object's space; the world box is the axis-aligned box around it.
class BoxCollider : public Behaviour<BoxCollider> {
public:
    static constexpr std::string_view kClassName = "BoxCollider";
    bool isTrigger = false;

    BoxCollider() = default;
    // A copy (of a template's collider) starts with no kept box: its object is another.
    BoxCollider(const BoxCollider& other)
        : Behaviour<BoxCollider>(other), isTrigger(other.isTrigger), center_(other.center_), size_(other.size_) {}
    ~BoxCollider() override;

    const Vec3& center() const { return center_; }
    const Vec3& size() const { return size_; }
    // Written through here, so the physics world hears that the box changed.
    void setCenter(Vec3 c);
    void setSize(Vec3 s);

    // Kept until the object's world values, the centre or the size change.
    Bounds worldBounds() const { return boundsIn(0); }
    // The same within one physics query pass (see Transform::worldVersionIn).
    const Bounds& boundsIn(std::uint64_t pass) const;
    // Enabled, on an active object, and not being removed.
    bool participates() const;

private:
    friend class Physics;
    // boundsIn's check, inline for the physics world's refresh; the box worked out again apart.
    const Bounds& keptBounds(std::uint64_t pass) const;
    [[gnu::noinline]] const Bounds& remakeBounds(const Transform& t, std::uint64_t version, std::uint64_t pass) const;
    // Joins the physics world of its object as soon as it is attached (or copied with a template).
    void onAttach() override;
    void resized();

    Vec3 center_{};
    Vec3 size_{1, 1, 1};
    mutable Bounds box_{};
    mutable std::uint64_t boxVersion_ = 0;  // the transform's world version the box came from
    mutable bool boxKept_ = false;          // false once the centre or the size is written
    std::size_t slot_ = 0;                  // place in the physics world's list
    bool stale_ = false;                    // on the physics world's list of boxes to work out
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

// Layer masks: bit n set means layer n is included.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// The colliders of one world. Each query first brings the boxes up to date from what was reported
// since the last one (objects moved, colliders resized or added), then looks only at the boxes
// the grid lists near it, and checks a collider's state only where its box is in reach.
class Physics {
public:
    explicit Physics(World& /*world*/) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The nearest solid (non-trigger) collider along the ray, within maxDistance.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                 const GameObject* ignoreRoot = nullptr) const;
    // Solid colliders whose world box overlaps `box`.
    std::vector<BoxCollider*> overlapBox(const Bounds& box, std::uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false) const;
    std::vector<BoxCollider*> colliders(bool includeTriggers) const;

    // The engine's trigger step: enter events for pairs that began to overlap since last frame.
    void deliverTriggerEnters();

    // Every collider of the world registers here when it is attached, so queries need not walk
    // every object; the list is filtered by participates() on each query.
    void add(BoxCollider* collider);
    void remove(BoxCollider* collider);
    // An object's locals or parent changed: the boxes of its subtree are worked out again at the
    // next query. A transform reports once until then.
    void noteMoved(Transform& moved);
    void forgetMoved(Transform& moved);
    // An object changed parent: which subtrees hold colliders may have changed.
    void parentChanged() { ++layout_; }

private:
    friend class BoxCollider;
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // serials, smaller first

    // Along X, ties by slot: the order trigger enters are told in.
    static bool sweptBefore(const BoxCollider& a, const BoxCollider& b);
    void markStale(BoxCollider& collider) const;
    // True if the subtree holds a collider.
    bool markSubtree(const GameObject& object) const;
    // Works out again the boxes of what moved or changed since the last query.
    void refresh() const;

    std::uint64_t layout_ = 1;                     // counts colliders joining and leaving, and changes of parent
    mutable std::vector<BoxCollider*> colliders_;  // every collider, in the order they joined
    mutable ColliderGrid grid_;                    // over colliders_' boxes, by slot
    mutable bool gridStale_ = true;
    mutable std::size_t gridLaidFor_ = 0;
    mutable std::vector<std::uint32_t> nearBy_;
    mutable std::vector<Transform*> moved_;
    mutable std::vector<BoxCollider*> stale_;
    std::vector<Pair> overlapping_;  // sorted
    std::vector<Pair> overlappingNow_;
};

// True if `object` is `root` or one of its descendants.
bool isWithin(const GameObject& object, const GameObject& root);

}  // namespace engine
