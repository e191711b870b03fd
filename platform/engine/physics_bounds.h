// physics_bounds.h: an axis-aligned box in world space.
#pragma once

#include "platform/engine/math.h"

namespace engine {

// Keeps a world-space box as two corners, with min not above max; its tests count touching, so
// spans 0..1 and 1..2 on an axis still overlap at 1.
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

}  // namespace engine
