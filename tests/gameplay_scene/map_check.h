// map_check.h: the checks every map must pass before a player sees it: each block drawn where
// it collides, each start, post and pickup reachable on foot from the first start, each soldier's
// beat walkable from his post in straight legs, and no post or beat in sight of a start it is
// fought from.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene.h"

namespace gameplay_test {

struct MapUnderCheck {
    const engine::GameObject* root = nullptr;  // everything solid or drawn of the map is under it
    struct Start {
        engine::Vec3 at;
        int soldiers;  // how many posts, from the first, are manned when the level starts here
    };
    std::vector<Start> starts;
    std::vector<engine::Vec3> posts;
    // The beat of the soldier at each post (index = post, the post first), walked in a loop.
    std::vector<std::vector<engine::Vec3>> routes;
    std::vector<engine::Vec3> pickups;
};

// The nav grid's walker (the simulated player's) and a soldier's eyes.
inline constexpr float kWalkerRadius = 0.55f;
inline constexpr float kSoldierView = 40.0f;
// A soldier on his beat walks straight from point to point: each leg keeps this clear of walls.
inline constexpr float kLegClearance = 0.4f;

// One line per fault found, naming the object or point; empty for a sound map.
std::vector<std::string> mapProblems(const engine::Physics& physics, const MapUnderCheck& map);

// The scene's solid drawn blocks, and how many of them say what a shot throws off them.
struct SurfaceTally {
    int blocks = 0;
    int tagged = 0;
};
SurfaceTally surfaceTally(const engine::Scene& scene);

}  // namespace gameplay_test
