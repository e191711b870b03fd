// physics.h: box colliders, trigger volumes and ray casts against the level's boxes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class World;

struct Bounds {
    Vec3 min{}, max{};
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Vec3 center() const { return (min + max) * 0.5f; }
};

// A box in the object's space; the world box is the axis-aligned box around it.
class BoxCollider : public Behaviour<BoxCollider> {
public:
    static constexpr std::string_view kClassName = "BoxCollider";
    Vec3 center{};
    Vec3 size{1, 1, 1};
    bool isTrigger = false;

    BoxCollider() = default;
    // A copy (of a template's collider) starts with no kept box: its object is another.
    BoxCollider(const BoxCollider& other)
        : Behaviour<BoxCollider>(other), center(other.center), size(other.size), isTrigger(other.isTrigger) {}
    ~BoxCollider() override;

    // Kept until the object's world values, the centre or the size change.
    Bounds worldBounds() const { return boundsIn(0); }
    // The same within one physics query pass (see Transform::worldVersionIn).
    const Bounds& boundsIn(std::uint64_t pass) const;
    // Enabled, on an active object, and not being removed.
    bool participates() const;

private:
    friend class Physics;
    // boundsIn's check, inline for the queries' loops; the box worked out again apart.
    const Bounds& keptBounds(std::uint64_t pass) const;
    [[gnu::noinline]] const Bounds& remakeBounds(const Transform& t, std::uint64_t version, std::uint64_t pass) const;
    // Joins the physics world of its object as soon as it is attached (or copied with a template).
    void onAttach() override;

    mutable Bounds box_{};
    mutable Vec3 boxCenter_{};
    mutable Vec3 boxSize_{};
    mutable std::uint64_t boxVersion_ = 0;  // the transform's world version the box came from
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

// Layer masks: bit n set means layer n is included.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class Physics {
public:
    explicit Physics(World& /*world*/) {}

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
    void add(BoxCollider* collider) {
        all_.push_back(collider);
        swept_.push_back({collider, {}});
    }
    void remove(const BoxCollider* collider);

private:
    // Trigger-step entries, kept from frame to frame: last frame's order along X is nearly this
    // frame's, so sorting it again costs little.
    struct Swept {
        BoxCollider* collider;
        Bounds box;
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // serials, smaller first

    std::vector<BoxCollider*> all_;
    std::vector<Swept> swept_;
    std::vector<std::size_t> triggerAt_;  // places of the triggers in this frame's sweep order
    std::vector<Pair> overlapping_;       // sorted
    std::vector<Pair> overlappingNow_;
};

// True if `object` is `root` or one of its descendants.
bool isWithin(const GameObject& object, const GameObject& root);

}  // namespace engine
