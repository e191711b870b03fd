#include "map_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/render_model.h"
#include "platform/fps/surface.h"
#include "platform/squad/sight.h"
#include "runner/playtest/nav_grid.h"

namespace gameplay_test {

namespace {

using engine::Bounds;
using engine::Vec3;

std::string where(Vec3 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.z))) + ")";
}

// The box a renderer draws, in world space (map blocks are never turned).
Bounds drawnBounds(const engine::GameObject& o, const engine::MeshRenderer& look) {
    const Vec3 scale = o.transform().lossyScale();
    const Vec3 half{look.size.x * scale.x / 2, look.size.y * scale.y / 2, look.size.z * scale.z / 2};
    const Vec3 c =
        o.transform().position() + Vec3{look.centre.x * scale.x, look.centre.y * scale.y, look.centre.z * scale.z};
    return {c - half, c + half};
}

bool near(const Bounds& a, const Bounds& b, float by) {
    auto close = [by](Vec3 p, Vec3 q) {
        return std::fabs(p.x - q.x) <= by && std::fabs(p.y - q.y) <= by && std::fabs(p.z - q.z) <= by;
    };
    return close(a.min, b.min) && close(a.max, b.max);
}

bool within(const Bounds& inner, const Bounds& outer, float margin) {
    return inner.min.x >= outer.min.x - margin && inner.min.y >= outer.min.y - margin &&
           inner.min.z >= outer.min.z - margin && inner.max.x <= outer.max.x + margin &&
           inner.max.y <= outer.max.y + margin && inner.max.z <= outer.max.z + margin;
}

// Look-only pieces that nobody can walk into: flat on the ground, overhead, or trim on the block
// they belong to (a roof's overhang, a window, a door).
constexpr float kFlat = 0.05f;
constexpr float kOverhead = 2.1f;  // above a standing player's head
constexpr float kTrim = 0.7f;

void checkBlocks(const engine::GameObject& o, std::vector<Bounds>& solids, std::vector<std::string>& out) {
    const auto* box = o.getComponent<engine::BoxCollider>();
    const auto* look = o.getComponent<engine::MeshRenderer>();
    const bool solid = box && !box->isTrigger;
    if (solid) {
        solids.push_back(box->worldBounds());
        if (!look)
            out.push_back(o.path() + ": collides but nothing is drawn there");
        else if (!near(drawnBounds(o, *look), box->worldBounds(), 1e-3f))
            out.push_back(o.path() + ": drawn elsewhere or at another size than it collides");
    } else if (look) {
        const Bounds drawn = drawnBounds(o, *look);
        const engine::GameObject* parent = o.parent();
        const auto* parentBox = parent ? parent->getComponent<engine::BoxCollider>() : nullptr;
        const bool flat = drawn.max.y - drawn.min.y <= kFlat;
        const bool overhead = drawn.min.y >= kOverhead;
        const bool trim = parentBox && !parentBox->isTrigger && within(drawn, parentBox->worldBounds(), kTrim);
        if (!flat && !overhead && !trim) out.push_back(o.path() + ": a block without a collider");
    }
    for (const engine::GameObject* child : o.children()) checkBlocks(*child, solids, out);
}

// The straight walk from `a` to `b` on the ground passes within `clearance` of the box, at a
// height a walking body meets (above the knee-high probe's step, below the head).
bool legMeets(Vec3 a, Vec3 b, const Bounds& box, float clearance) {
    if (box.max.y <= 0.45f || box.min.y >= 1.8f) return false;
    const float lo[2] = {box.min.x - clearance, box.min.z - clearance};
    const float hi[2] = {box.max.x + clearance, box.max.z + clearance};
    const float from[2] = {a.x, a.z};
    const float along[2] = {b.x - a.x, b.z - a.z};
    float enter = 0, leave = 1;
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(along[k]) < 1e-6f) {
            if (from[k] < lo[k] || from[k] > hi[k]) return false;
            continue;
        }
        float t0 = (lo[k] - from[k]) / along[k], t1 = (hi[k] - from[k]) / along[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> mapProblems(const engine::Physics& physics, const MapUnderCheck& map) {
    std::vector<std::string> out;
    if (!map.root || map.starts.empty()) return {"no map or no start to check"};
    std::vector<Bounds> solids;
    checkBlocks(*map.root, solids, out);

    const auto grid = playtest::NavGrid::fromBoxes(solids, kWalkerRadius, 0.35f, 1.7f);
    const Vec3 from = map.starts.front().at;
    auto reach = [&](const char* what, std::size_t i, Vec3 p) {
        if (!grid.walkable(p))
            out.push_back(std::string(what) + " " + std::to_string(i) + " at " + where(p) + ": no room to stand");
        else if (engine::distance(p, from) > playtest::NavGrid::kCell && grid.path(from, p).empty())
            out.push_back(std::string(what) + " " + std::to_string(i) + " at " + where(p) +
                          ": cannot be reached from the first start");
    };
    for (std::size_t i = 0; i < map.starts.size(); ++i) reach("start", i, map.starts[i].at);
    for (std::size_t i = 0; i < map.posts.size(); ++i) reach("post", i, map.posts[i]);
    for (std::size_t i = 0; i < map.pickups.size(); ++i) reach("pickup", i, map.pickups[i]);

    // Each beat: every point room to stand and reachable from its post, and every leg of the loop
    // a straight walk clear of the blocks, as the soldier walks it.
    for (std::size_t i = 0; i < map.routes.size(); ++i) {
        const std::vector<Vec3>& route = map.routes[i];
        const std::string beat = "post " + std::to_string(i) + "'s beat";
        // A point found unfit is one fault: the legs to it are not named again.
        std::vector<bool> fit(route.size(), true);
        for (std::size_t k = 1; k < route.size(); ++k) {
            const Vec3 p = route[k];
            fit[k] = false;
            if (!grid.walkable(p))
                out.push_back(beat + " at " + where(p) + ": no room to stand");
            else if (engine::distance(p, route.front()) > playtest::NavGrid::kCell &&
                     grid.path(route.front(), p).empty())
                out.push_back(beat + " at " + where(p) + ": cannot be reached from the post");
            else
                fit[k] = true;
        }
        for (std::size_t k = 0; route.size() > 1 && k < route.size(); ++k) {
            const std::size_t next = (k + 1) % route.size();
            if (!fit[k] || !fit[next]) continue;
            const Vec3 a = route[k], b = route[next];
            for (const Bounds& box : solids)
                if (legMeets(a, b, box, kLegClearance)) {
                    out.push_back(beat + " from " + where(a) + " to " + where(b) + ": walks into a block at " +
                                  where((box.min + box.max) * 0.5f));
                    break;
                }
        }
    }

    // A soldier's eyes against a player's, standing: out of reach, or something solid between,
    // from his post and from every point of his beat.
    for (std::size_t s = 0; s < map.starts.size(); ++s) {
        const Vec3 eye = map.starts[s].at + Vec3{0, 1.6f, 0};
        auto sees = [&](Vec3 at) {
            const Vec3 soldier = at + Vec3{0, 1.65f, 0};
            return engine::distance(eye, soldier) <= kSoldierView &&
                   squad::clearLine(physics, soldier, eye, nullptr, nullptr);
        };
        const std::string start = " sees start " + std::to_string(s) + " at " + where(map.starts[s].at);
        for (std::size_t i = 0; i < map.posts.size() && static_cast<int>(i) < map.starts[s].soldiers; ++i) {
            if (sees(map.posts[i])) out.push_back("post " + std::to_string(i) + " at " + where(map.posts[i]) + start);
            if (i >= map.routes.size()) continue;
            // Along every leg, a metre at a time: he looks where he walks, but turns at each point.
            const std::vector<Vec3>& route = map.routes[i];
            for (std::size_t k = 0; route.size() > 1 && k < route.size(); ++k) {
                const Vec3 a = route[k], b = route[(k + 1) % route.size()];
                const int steps = std::max(1, static_cast<int>(std::ceil(engine::distance(a, b))));
                for (int j = 1; j <= steps; ++j) {
                    const Vec3 p = a + (b - a) * (static_cast<float>(j) / static_cast<float>(steps));
                    if (sees(p)) {
                        out.push_back("post " + std::to_string(i) + "'s beat at " + where(p) + start);
                        break;
                    }
                }
            }
        }
    }
    return out;
}

SurfaceTally surfaceTally(const engine::Scene& scene) {
    SurfaceTally t;
    for (const auto& object : scene.objects()) {
        const auto* box = object->getComponent<engine::BoxCollider>();
        if (!box || box->isTrigger || !object->getComponent<engine::MeshRenderer>()) continue;
        ++t.blocks;
        if (object->getComponent<fps::Surface>()) ++t.tagged;
    }
    return t;
}

}  // namespace gameplay_test
