// soldier_queries.cpp: living soldiers and scripted kills.
#include "platform/squad/soldier_queries.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/game_object.h"
#include "platform/fps/damageable.h"
#include "platform/squad/health.h"

namespace squad {

// Takes a snapshot of a scene's living Health components, then kills from the front of it by
// dealing each its remaining health as damage.
std::vector<Health*> livingSoldiers(engine::Scene& scene) {
    std::vector<Health*> out;
    for (const auto& o : scene.objects()) {
        if (o->markedForRemoval() || !o->activeInHierarchy()) continue;
        for (Health* h : o->getComponents<Health>())
            if (h->alive()) out.push_back(h);
    }
    return out;
}

bool killSoldier(Health& health) {
    bool wasAlive = health.alive();
    fps::HitInfo hit;
    hit.point = health.transform().position();
    // With 35 left this deals 35; the clamp keeps a negative health from being passed on as
    // negative damage.
    health.applyDamage(std::max(health.currentHealth, 0.0f), hit);
    return wasAlive && !health.alive();
}

int killSoldiers(engine::Scene& scene, int count) {
    if (count < 1) return 0;
    std::vector<Health*> living = livingSoldiers(scene);
    int killed = 0;
    // The count is at least 1 here, so the cast cannot wrap; asking for 5 with 3 living stops at
    // 3.
    std::size_t n = std::min(living.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i)
        if (killSoldier(*living[i])) ++killed;
    return killed;
}

}  // namespace squad
