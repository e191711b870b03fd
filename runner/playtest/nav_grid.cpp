// nav_grid.cpp
#include "runner/playtest/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/engine/game_object.h"

namespace playtest {
namespace {

// Ground beyond every box by this much stays in the grid, so a point just outside still maps.
constexpr float kBorder = 2.0f;
// Length of a diagonal step measured in cells, the square root of 2; a straight step costs 1.
constexpr float kDiagonal = 1.41421356f;

// Climbs from the object through its parents, so a collider on a root itself and one deep below it
// both match.
bool isWithinAny(const engine::GameObject& object, const std::vector<const engine::GameObject*>& roots) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (std::find(roots.begin(), roots.end(), o) != roots.end()) return true;
    return false;
}

}  // namespace

// Reduces each remaining collider to its world bounds and leaves the rest to fromBoxes, so both
// ways of building a grid follow the same blocking rules.
NavGrid NavGrid::fromPhysics(const engine::Physics& physics, const std::vector<const engine::GameObject*>& ignoredRoots,
                             float bodyRadius, float stepHeight, float bodyHeight) {
    std::vector<engine::Bounds> boxes;
    for (engine::BoxCollider* c : physics.colliders(false)) {
        if (isWithinAny(c->gameObject(), ignoredRoots)) continue;
        boxes.push_back(c->worldBounds());
    }
    return fromBoxes(boxes, bodyRadius, stepHeight, bodyHeight);
}

// Works in two passes: the first finds the extent of the level and collects the boxes that block,
// the second marks cells. The grid's origin and size must be settled before cellX, cellZ and index
// can be used.
NavGrid NavGrid::fromBoxes(const std::vector<engine::Bounds>& boxes, float bodyRadius, float stepHeight,
                           float bodyHeight) {
    NavGrid g;
    std::vector<engine::Bounds> solid;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (const engine::Bounds& b : boxes) {
        // An infinite or NaN edge would spoil the extent and the conversions to cell numbers, so
        // such a box is left out of both the extent and the blocking.
        if (!std::isfinite(b.min.x) || !std::isfinite(b.max.x) || !std::isfinite(b.min.z) || !std::isfinite(b.max.z))
            continue;
        // Every box spans the grid, the floor above all; only those a body bumps into block it.
        if (!any) {
            // The first box sets the extent outright. Starting from the zeros would stretch the
            // grid to the world origin for a level that lies away from it.
            minX = b.min.x, maxX = b.max.x, minZ = b.min.z, maxZ = b.max.z;
            any = true;
        } else {
            minX = std::min(minX, b.min.x), maxX = std::max(maxX, b.max.x);
            minZ = std::min(minZ, b.min.z), maxZ = std::max(maxZ, b.max.z);
        }
        // Ground slabs and anything overhead do not stop a walker.
        if (b.max.y > stepHeight && b.min.y < bodyHeight) solid.push_back(b);
    }
    // A level far beyond any map would make a grid too big to keep: clamp it to 1 km.
    minX = std::max(minX - kBorder, -500.0f), maxX = std::min(maxX + kBorder, 500.0f);
    minZ = std::max(minZ - kBorder, -500.0f), maxZ = std::min(maxZ + kBorder, 500.0f);
    g.originX_ = minX;
    g.originZ_ = minZ;
    // At least one cell, even if the clamp above has left maxX below minX. With no boxes the
    // border alone gives 4 m, or 6 cells; the 1 km limit gives at most 1334 cells a side.
    g.width_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / kCell)));
    g.depth_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / kCell)));
    g.blocked_.assign(static_cast<std::size_t>(g.width_) * static_cast<std::size_t>(g.depth_), 0);
    for (const engine::Bounds& b : solid) {
        // The box grown by the body radius bounds the cells it could block, and clamping to the
        // grid keeps the indices valid. The distance test below makes the final choice.
        const int x0 = std::max(0, g.cellX(b.min.x - bodyRadius)),
                  x1 = std::min(g.width_ - 1, g.cellX(b.max.x + bodyRadius));
        const int z0 = std::max(0, g.cellZ(b.min.z - bodyRadius)),
                  z1 = std::min(g.depth_ - 1, g.cellZ(b.max.z + bodyRadius));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const engine::Vec3 c = g.centre(x, z);
                // Distance from the cell centre to the box along x, 0 when the centre is between
                // its edges. For a box from 0 to 1 and a centre at 1.375 this is 0.375, so with dz
                // 0 a body radius of 0.4 blocks the cell.
                const float dx = std::max({b.min.x - c.x, 0.0f, c.x - b.max.x});
                const float dz = std::max({b.min.z - c.z, 0.0f, c.z - b.max.z});
                // Comparing squares avoids a root. The combined distance rounds off the box's
                // corners, so a cell diagonally off a corner can stay open though it lies inside
                // the grown rectangle.
                if (dx * dx + dz * dz < bodyRadius * bodyRadius) g.blocked_[g.index(x, z)] = 1;
            }
    }
    return g;
}

// floor, not a plain cast, because a cast rounds towards zero: 0.3 m left of the origin must be
// cell -1, not cell 0.
int NavGrid::cellX(float x) const { return static_cast<int>(std::floor((x - originX_) / kCell)); }
int NavGrid::cellZ(float z) const { return static_cast<int>(std::floor((z - originZ_) / kCell)); }

// The height is set to 0, as the grid knows only the ground plane.
engine::Vec3 NavGrid::centre(int x, int z) const {
    return {originX_ + (static_cast<float>(x) + 0.5f) * kCell, 0, originZ_ + (static_cast<float>(z) + 0.5f) * kCell};
}

bool NavGrid::walkable(engine::Vec3 p) const {
    // Converting NaN or infinity to an int is undefined, so such points are turned away before
    // cellX and cellZ. Finite points off the grid are refused by open().
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return false;
    return open(cellX(p.x), cellZ(p.z));
}

// Searches square rings around the point's cell and returns the closest centre in the first ring
// that has an open one. Ring 0 is the cell itself, so a walkable point yields the centre of its
// cell. The last ring is 15 cells out, 11.25 m along an axis.
engine::Vec3 NavGrid::nearestWalkable(engine::Vec3 p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return p;
    // A point off the grid starts its search from the nearest edge cell.
    const int cx = std::clamp(cellX(p.x), 0, width_ - 1), cz = std::clamp(cellZ(p.z), 0, depth_ - 1);
    for (int r = 0; r < 16; ++r) {
        float best = -1;
        engine::Vec3 found{};
        for (int z = cz - r; z <= cz + r; ++z)
            for (int x = cx - r; x <= cx + r; ++x) {
                // Skips the inside of the square, which earlier, smaller rings have already
                // covered.
                if (std::max(std::abs(x - cx), std::abs(z - cz)) != r || !open(x, z)) continue;
                const engine::Vec3 c = centre(x, z);
                const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
                if (best < 0 || d < best) best = d, found = c;
            }
        if (best >= 0) return found;
    }
    return p;
}

// Draws cells until one is open, so every open cell is equally likely. The limit ends the search
// on a grid with few or no open cells.
std::optional<engine::Vec3> NavGrid::randomWalkable(std::mt19937& rng) const {
    std::uniform_int_distribution<int> x(0, width_ - 1), z(0, depth_ - 1);
    for (int tries = 0; tries < 200; ++tries) {
        const int cx = x(rng), cz = z(rng);
        if (open(cx, cz)) return centre(cx, cz);
    }
    return std::nullopt;
}

std::vector<engine::Vec3> NavGrid::path(engine::Vec3 from, engine::Vec3 to) const {
    std::vector<engine::Vec3> out;
    const engine::Vec3 a = nearestWalkable(from), b = nearestWalkable(to);
    // nearestWalkable hands back its input when it finds nothing, so the result has to be tested
    // before its cell is used as an index.
    if (!walkable(a) || !walkable(b)) return out;
    const int sx = cellX(a.x), sz = cellZ(a.z), gx = cellX(b.x), gz = cellZ(b.z);
    const std::size_t n = blocked_.size();
    // A cost of -1 marks a cell not reached yet; real costs start at 0.
    std::vector<float> cost(n, -1);
    std::vector<int> came(n, -1);
    // The cost to the goal if nothing were in the way: diagonal steps for the shorter side,
    // straight ones for the rest. For 5 by 2 cells that is 5 + 0.414 * 2 = 5.83. It does not
    // exceed the true cost, which A* needs to find the shortest path.
    auto h = [&](int x, int z) {
        const float dx = static_cast<float>(std::abs(x - gx)), dz = static_cast<float>(std::abs(z - gz));
        return std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz);
    };
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest estimate on top. The queue hides the member function of the
    // same name, hence this->open below.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int start = static_cast<int>(index(sx, sz)), goal = static_cast<int>(index(gx, gz));
    cost[static_cast<std::size_t>(start)] = 0;
    open.emplace(h(sx, sz), start);
    while (!open.empty()) {
        const auto [f, at] = open.top();
        open.pop();
        if (at == goal) break;
        const int x = at % width_, z = at / width_;
        const float here = cost[static_cast<std::size_t>(at)];
        // Entries are not removed from the queue when a cell gets cheaper. f - h recovers the cost
        // at the time of pushing: an entry pushed at 6 is skipped once the cell is known at 5.2.
        // The small margin absorbs float rounding.
        if (f - h(x, z) > here + 1e-3f) continue;  // an older, longer entry
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !this->open(x + dx, z + dz)) continue;
                // No corner cutting: a diagonal step needs both sides open.
                if (dx != 0 && dz != 0 && (!this->open(x + dx, z) || !this->open(x, z + dz))) continue;
                const int next = static_cast<int>(index(x + dx, z + dz));
                const float c = here + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
                float& known = cost[static_cast<std::size_t>(next)];
                if (known >= 0 && known <= c) continue;
                known = c;
                came[static_cast<std::size_t>(next)] = at;
                open.emplace(c + h(x + dx, z + dz), next);
            }
    }
    if (cost[static_cast<std::size_t>(goal)] < 0) return out;
    std::vector<int> cells;
    // Follows the links back from the goal and stops before the start cell. When start and goal
    // share a cell, nothing is collected and the path is empty.
    for (int at = goal; at != start && at >= 0; at = came[static_cast<std::size_t>(at)]) cells.push_back(at);
    std::reverse(cells.begin(), cells.end());
    // Keep only the cells where the direction changes, and the last.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool last = i + 1 == cells.size();
        if (!last && i > 0) {
            const int p = cells[i - 1], q = cells[i], r = cells[i + 1];
            // Equal index differences mean the same direction. On a grid 100 wide, cells 205, 306
            // and 407 differ by 101 each time, so the middle one is dropped.
            if (q - p == r - q) continue;
        }
        out.push_back(centre(cells[i] % width_, cells[i] / width_));
    }
    return out;
}

}  // namespace playtest
