// cover.cpp: candidate points behind each nearby box, nearest usable one wins.
#include "platform/squad/cover.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/squad/flat_math.h"
#include "platform/squad/health.h"
#include "platform/squad/movement.h"
#include "platform/squad/sight.h"

namespace squad {

namespace {
// Gap between the box and the soldier's body.
constexpr float kCoverGap = 0.15f;

bool partOfSoldier(const engine::GameObject& o) { return soldierRootOf(o).getComponent<Health>() != nullptr; }

// Points hugging the far side of `box`: behind its middle, then past the edge nearer the
// soldier, then past the other edge.
std::vector<engine::Vec3> candidatesBehind(const engine::Bounds& box, engine::Vec3 threat, float groundY,
                                           engine::Vec3 soldier) {
    engine::Vec3 c = box.center();
    engine::Vec3 away = flat(c - threat).normalized();
    if (away.lengthSquared() == 0) return {};
    engine::Vec3 side{away.z, 0, -away.x};
    engine::Vec3 half = (box.max - box.min) * 0.5f;
    // How far the box reaches along a ground direction.
    auto reach = [&](engine::Vec3 d) { return half.x * std::abs(d.x) + half.z * std::abs(d.z); };
    float back = reach(away) + kBodyRadius + kCoverGap;
    float lateral = reach(side) + kBodyRadius + kCoverGap;
    engine::Vec3 middle = c + away * back;
    middle.y = groundY;
    engine::Vec3 a = middle + side * lateral, b = middle - side * lateral;
    if (flatDistance(b, soldier) < flatDistance(a, soldier)) std::swap(a, b);
    return {middle, a, b};
}

bool freeToStand(const engine::Physics& physics, engine::Vec3 feet, float height, const engine::GameObject* self,
                 const engine::GameObject* target) {
    engine::Bounds body{{feet.x - kBodyRadius, feet.y + 0.05f, feet.z - kBodyRadius},
                        {feet.x + kBodyRadius, feet.y + height, feet.z + kBodyRadius}};
    for (const engine::BoxCollider* c : physics.overlapBox(body)) {
        const engine::GameObject& o = c->gameObject();
        if ((self && engine::isWithin(o, *self)) || (target && engine::isWithin(o, *target))) continue;
        return false;
    }
    return true;
}
}  // namespace

std::optional<engine::Vec3> findCoverPoint(const engine::Physics& physics, const CoverQuery& q) {
    std::optional<engine::Vec3> best;
    float bestDistance = 0;
    for (const engine::BoxCollider* c : physics.colliders(false)) {
        const engine::GameObject& o = c->gameObject();
        if ((q.self && engine::isWithin(o, *q.self)) || (q.target && engine::isWithin(o, *q.target)) ||
            partOfSoldier(o))
            continue;
        engine::Bounds box = c->worldBounds();
        if (flatDistance(box.center(), q.soldier) > q.radius) continue;
        // Behind the middle is the better cover; an edge only when the middle cannot fire.
        for (engine::Vec3 p : candidatesBehind(box, q.threat, q.soldier.y, q.soldier)) {
            float d = flatDistance(p, q.soldier);
            if (d > q.radius || distance(p, q.threat) > q.maxThreatDistance) continue;
            if (!freeToStand(physics, p, q.eyeHeight, q.self, q.target)) continue;
            if (!clearLine(physics, p + engine::Vec3{0, q.eyeHeight, 0}, q.threat, q.self, q.target)) continue;
            if (!best || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
            break;
        }
    }
    return best;
}

}  // namespace squad
