// patrol_route.cpp: a soldier finds the post he was placed at and takes its beat.
#include "scenes/patrol_route.h"

#include <cmath>

#include "platform/squad/flat_math.h"
#include "platform/squad/soldier_ai.h"

namespace scenes {

namespace {
// Posts stand metres apart; a copy is placed exactly on one.
constexpr float kOnPost = 0.05f;
}  // namespace

const PatrolRoute* routeAt(const engine::GameObject& posts, engine::Vec3 at) {
    for (const engine::GameObject* post : posts.children())
        if (squad::flatDistance(post->transform().position(), at) <= kOnPost &&
            std::abs(post->transform().position().y - at.y) <= kOnPost)
            return post->getComponent<PatrolRoute>();
    return nullptr;
}

void TakesPostRoute::onCreate() {
    const engine::GameObject* holder = posts.get();
    auto* ai = gameObject().getComponent<squad::SoldierAI>();
    if (!holder || !ai) return;
    if (const PatrolRoute* route = routeAt(*holder, transform().position()); route && route->points.size() > 1)
        ai->patrolPoints = route->points;
}

}  // namespace scenes
