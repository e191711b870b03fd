// nav_grid.h: where a player on foot can walk on a level, worked out from its solid boxes, and the
// shortest way between two points on it.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace playtest {

// A square grid over the ground plane. A cell is blocked when a solid box the body would bump
// into (one that reaches from above a step to below head height) lies within the body's radius
// of the cell's centre. Moving objects (soldiers, the player) are left out: they are not the
// level.
class NavGrid {
public:
    static constexpr float kCell = 0.75f;  // metres

    // Every solid collider of `physics` except those under `ignoredRoots` (the player, the soldiers).
    static NavGrid fromPhysics(const engine::Physics& physics,
                               const std::vector<const engine::GameObject*>& ignoredRoots, float bodyRadius,
                               float stepHeight, float bodyHeight);
    // From boxes given directly (tests).
    static NavGrid fromBoxes(const std::vector<engine::Bounds>& boxes, float bodyRadius, float stepHeight,
                             float bodyHeight);

    bool walkable(engine::Vec3 point) const;
    // The walkable cell centre nearest `point` (itself if walkable), searched outwards; `point`
    // when nothing walkable is near.
    engine::Vec3 nearestWalkable(engine::Vec3 point) const;
    // Cell centres from `from` to `to` (A*, eight neighbours, no corner cutting), without the
    // start cell; straight runs are thinned to their turning points. Empty when `to` cannot
    // be reached.
    std::vector<engine::Vec3> path(engine::Vec3 from, engine::Vec3 to) const;
    // A walkable cell centre picked at random over the whole grid, or nothing after some tries.
    std::optional<engine::Vec3> randomWalkable(std::mt19937& rng) const;
    int width() const { return width_; }
    int depth() const { return depth_; }

private:
    int cellX(float x) const;
    int cellZ(float z) const;
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    bool open(int x, int z) const { return inside(x, z) && !blocked_[index(x, z)]; }
    std::size_t index(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    engine::Vec3 centre(int x, int z) const;

    float originX_ = 0, originZ_ = 0;
    int width_ = 0, depth_ = 0;
    std::vector<std::uint8_t> blocked_;
};

}  // namespace playtest
