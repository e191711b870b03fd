// soldier_queries.h: what a scenario runner or a test asks about the soldiers of a scene.
#pragma once

#include <vector>

#include "platform/engine/scene.h"

namespace squad {

class Health;

// The living soldiers (Health alive, object active and not being removed) of `scene`, in
// creation order.
std::vector<Health*> livingSoldiers(engine::Scene& scene);

// Lethal damage through the soldier's own hit path, so the same death check a shot triggers
// runs. Returns true when this call killed it; a dead soldier stays dead and counts nothing.
bool killSoldier(Health& health);

// Kills the first `count` living soldiers, in creation order; returns how many died. A count
// below 1 kills none.
int killSoldiers(engine::Scene& scene, int count);

}  // namespace squad
