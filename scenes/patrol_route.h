// patrol_route.h: the beat a soldier walks from the post he is given, until he sees the player.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace scenes {

// On an enemy start point: the points of its beat, the post itself first. The soldier walks
// them in order and back to the post, round and round.
class PatrolRoute : public engine::Behaviour<PatrolRoute> {
public:
    static constexpr std::string_view kClassName = "PatrolRoute";
    std::vector<engine::Vec3> points;
};

// On the soldier template: a copy placed at a start point takes that point's beat as its patrol.
// Mission setup copies the soldier at the post's position, so the post is found by where the copy
// stands; a copy placed anywhere else keeps still at its place.
class TakesPostRoute : public engine::Behaviour<TakesPostRoute> {
public:
    static constexpr std::string_view kClassName = "TakesPostRoute";
    engine::WeakRef<engine::GameObject> posts;  // the enemy start points' holder

    void onCreate() override;
};

// The beat of the post standing at `at` under `posts`, or none.
const PatrolRoute* routeAt(const engine::GameObject& posts, engine::Vec3 at);

}  // namespace scenes
