// collider_grid.cpp: listing boxes in cells, and the cells a query reaches.
#include "platform/engine/collider_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Sorts boxes into a square grid of cells over X and Z, so a query gathers candidates from the
// cells it reaches. rebuild fixes the origin and cell size, which place and near use until the
// next rebuild. spanOf turns a box into a cell range that list and unlist walk the same way.
// spans_ keeps the range each slot was listed under, so a moved box is taken out of exactly those
// cells.
bool finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}
}  // namespace

int ColliderGrid::cellX(float x) const {
    const float f = (x - originX_) * inverseCell_;
    // Written as a negated test so that NaN also lands in cell 0, along with positions before the
    // origin.
    if (!(f > 0)) return 0;
    // The clamp comes before the cast, as converting a float too large for int is undefined.
    return f >= kCellsPerSide ? kCellsPerSide - 1 : static_cast<int>(f);
}

int ColliderGrid::cellZ(float z) const {
    const float f = (z - originZ_) * inverseCell_;
    if (!(f > 0)) return 0;
    return f >= kCellsPerSide ? kCellsPerSide - 1 : static_cast<int>(f);
}

ColliderGrid::Span ColliderGrid::spanOf(const Bounds& box) const {
    Span s;
    if (!finite(box)) {
        s.wide = true;
        return s;
    }
    s.x0 = cellX(box.min.x);
    s.x1 = cellX(box.max.x);
    s.z0 = cellZ(box.min.z);
    s.z1 = cellZ(box.max.z);
    // Seven by seven cells is 49 and goes wide; six by eight is 48 and stays in the cells.
    s.wide = (s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1) > kMostCells;
    if (s.wide) s.x0 = s.z0 = 0, s.x1 = s.z1 = -1;
    return s;
}

void ColliderGrid::list(std::uint32_t slot, const Span& span) {
    if (span.wide) wide_.push_back(slot);
    for (int z = span.z0; z <= span.z1; ++z)
        for (int x = span.x0; x <= span.x1; ++x) cellAt(x, z).push_back(slot);
}

void ColliderGrid::unlist(std::uint32_t slot, const Span& span) {
    // The last entry fills the gap, so nothing is shifted, but the order within a cell is not
    // kept.
    auto drop = [slot](std::vector<std::uint32_t>& v) {
        auto it = std::find(v.begin(), v.end(), slot);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (span.wide) drop(wide_);
    for (int z = span.z0; z <= span.z1; ++z)
        for (int x = span.x0; x <= span.x1; ++x) drop(cellAt(x, z));
}

void ColliderGrid::rebuild(const std::vector<Bounds>& boxes) {
    // Laid over the boxes' centres: the ground or a wall around the level would otherwise spread
    // the cells over empty land.
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Bounds& b : boxes) {
        if (!finite(b)) continue;
        const Vec3 c = b.center();
        lo[0] = std::min(lo[0], c.x), hi[0] = std::max(hi[0], c.x);
        lo[1] = std::min(lo[1], c.z), hi[1] = std::max(hi[1], c.z);
    }
    // Still inverted only when no finite box was found; the grid then starts at zero.
    if (lo[0] > hi[0]) lo[0] = hi[0] = lo[1] = hi[1] = 0;
    // At least 1, so a single box does not cause a division by zero below. With an extent of 32
    // each cell is 2 wide, and the farthest centre, at 16, is clamped into cell 15.
    const float extent = std::max({hi[0] - lo[0], hi[1] - lo[1], 1.0f});
    originX_ = lo[0];
    originZ_ = lo[1];
    inverseCell_ = static_cast<float>(kCellsPerSide) / extent;
    if (!std::isfinite(inverseCell_) || !(inverseCell_ > 0)) inverseCell_ = 1;  // an extent past float's range
    for (auto& cell : cells_) cell.clear();
    wide_.clear();
    spans_.assign(boxes.size(), Span{});
    seen_.assign(boxes.size(), 0);
    query_ = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        spans_[i] = spanOf(boxes[i]);
        list(static_cast<std::uint32_t>(i), spans_[i]);
    }
}

void ColliderGrid::place(std::size_t slot, const Bounds& box) {
    if (slot >= spans_.size()) {
        // New slots start with an empty span, so unlist finds nothing to remove for them.
        spans_.resize(slot + 1);
        seen_.resize(slot + 1, 0);
    }
    const Span now = spanOf(box);
    if (now == spans_[slot]) return;
    unlist(static_cast<std::uint32_t>(slot), spans_[slot]);
    list(static_cast<std::uint32_t>(slot), now);
    spans_[slot] = now;
}

void ColliderGrid::near(const Bounds& reach, std::vector<std::uint32_t>& out, bool inSlotOrder) {
    out.clear();
    if (!finite(reach)) {  // a ray without end, or a reach that is not a number: every box
        for (std::uint32_t i = 0; i < spans_.size(); ++i) out.push_back(i);
        return;
    }
    if (++query_ == 0) {  // wrapped: no slot may look seen by this query
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    // A box listed in several cells turns up once per cell; stamping its slot with the query
    // number admits only the first, without clearing seen_ between queries.
    auto take = [&](std::uint32_t slot) {
        if (seen_[slot] == query_) return;
        seen_[slot] = query_;
        out.push_back(slot);
    };
    for (std::uint32_t slot : wide_) take(slot);
    // An inverted reach is met only by boxes that span the gap between its ends.
    const int x0 = cellX(std::min(reach.min.x, reach.max.x)), x1 = cellX(std::max(reach.min.x, reach.max.x));
    const int z0 = cellZ(std::min(reach.min.z, reach.max.z)), z1 = cellZ(std::max(reach.min.z, reach.max.z));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (std::uint32_t slot : cellAt(x, z)) take(slot);
    if (inSlotOrder) std::sort(out.begin(), out.end());
}

}  // namespace engine
