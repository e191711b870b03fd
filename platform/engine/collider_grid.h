// collider_grid.h: a uniform grid over the ground plane (X and Z) of the colliders' world boxes,
// so a ray or an overlap query looks at the boxes near it rather than at every box of the level.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/physics_bounds.h"

namespace engine {

// Boxes are known by their slot (their place in the physics world's list). A box is listed in
// every cell its X and Z ranges touch; positions beyond the grid fall in its edge cells, so a box
// and a reach that overlap always share a cell wherever they are. A box that is not finite, or
// spreads over too many cells (the ground), is on a list of its own that every query gets.
class ColliderGrid {
public:
    // Lays the grid over `boxes` (slot i has boxes[i]) and lists them all.
    void rebuild(const std::vector<Bounds>& boxes);
    // Slot `slot` now has `box` (a new slot must be the next one).
    void place(std::size_t slot, const Bounds& box);
    // Every slot whose box can overlap `reach`, each once, in slot order (or in no order, for a
    // caller that orders what it finds itself). Slots whose boxes do not overlap it may be among
    // them.
    void near(const Bounds& reach, std::vector<std::uint32_t>& out, bool inSlotOrder = true);

    static constexpr int kCellsPerSide = 16;
    static constexpr int kMostCells = 48;  // a box over more cells goes on the wide list

private:
    struct Span {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells, inclusive; x1 < x0 when on no cell
        bool wide = false;
        bool operator==(const Span&) const = default;
    };
    Span spanOf(const Bounds& box) const;
    int cellX(float x) const;
    int cellZ(float z) const;
    std::vector<std::uint32_t>& cellAt(int x, int z) {
        const int at = z * kCellsPerSide + x;  // both within the grid
        return cells_[static_cast<std::size_t>(at)];
    }
    void list(std::uint32_t slot, const Span& span);
    void unlist(std::uint32_t slot, const Span& span);

    float originX_ = 0, originZ_ = 0;
    float inverseCell_ = 1;  // cells per metre
    std::vector<std::vector<std::uint32_t>> cells_ =
        std::vector<std::vector<std::uint32_t>>(kCellsPerSide * kCellsPerSide);
    std::vector<std::uint32_t> wide_;
    std::vector<Span> spans_;          // by slot
    std::vector<std::uint32_t> seen_;  // by slot: the last query that took it
    std::uint32_t query_ = 0;
};

}  // namespace engine
