// cover.h: choosing a firing position behind one of the level's boxes.
#pragma once

#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace squad {

struct CoverQuery {
    engine::Vec3 soldier{};                      // where the soldier stands (feet)
    engine::Vec3 threat{};                       // the point it must shoot at
    float radius = 8;                            // how far from the soldier a box may be
    float maxThreatDistance = 25;                // a firing position must be at least this close to the threat
    float eyeHeight = 1.65f;                     // above the feet
    const engine::GameObject* self = nullptr;    // never its own cover
    const engine::GameObject* target = nullptr;  // nor the target's
};

// The nearest point, within `radius` of the soldier, that stands against a solid box on its far
// side from the threat, is free to stand on, and still sees the threat at eye height (over a
// low box or past the edge of a tall one). Boxes of soldiers do not count as cover. Nothing
// when no box qualifies.
std::optional<engine::Vec3> findCoverPoint(const engine::Physics& physics, const CoverQuery& query);

}  // namespace squad
