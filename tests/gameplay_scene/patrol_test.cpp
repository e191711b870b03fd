// The soldiers of a real mission on each map: each walks the beat of the post he was placed at,
// on foot and on its line, until the player steps into his view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mission_world.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/soldier_ai.h"
#include "scenes/map_table.h"
#include "scenes/patrol_route.h"

namespace {

using engine::Vec3;
using gameplay_test::Mission;
using squad::flatDistance;
using squad::SoldierAI;
using squad::SoldierState;

// How far `p` is from the nearest leg of the loop through `route`.
float offBeat(Vec3 p, const std::vector<Vec3>& route) {
    float best = 1e9f;
    for (std::size_t k = 0; k < route.size(); ++k) {
        const Vec3 a = route[k], b = route[(k + 1) % route.size()];
        const Vec3 ab{b.x - a.x, 0, b.z - a.z};
        const float len2 = ab.x * ab.x + ab.z * ab.z;
        float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, flatDistance(p, a + ab * t));
    }
    return best;
}

struct Walker {
    SoldierAI* ai;
    std::vector<Vec3> beat;
    float farthest = 0, offLine = 0;
};

}  // namespace

TEST(Patrols, EachSoldierWalksHisPostsBeatUntilHeSeesThePlayer) {
    for (const scenes::MapInfo& info : scenes::kMaps) {
        // The map's last level: the largest squad it holds.
        SCOPED_TRACE(std::string(info.name));
        Mission m;
        m.open(info.lastLevel);
        m.frames(1);
        std::vector<Walker> walkers;
        for (squad::Health* h : m.soldiers()) {
            auto* ai = h->gameObject().getComponent<SoldierAI>();
            ASSERT_NE(ai, nullptr);
            // The soldier stands on one post; his patrol is that post's beat.
            const scenes::PatrolRoute* route = nullptr;
            for (engine::GameObject* post : m.gpm().enemySpawnPoints)
                if (flatDistance(post->transform().position(), h->transform().position()) < 0.1f)
                    route = post->getComponent<scenes::PatrolRoute>();
            ASSERT_NE(route, nullptr);
            EXPECT_EQ(ai->patrolPoints, route->points);
            EXPECT_EQ(ai->state(), SoldierState::Patrol);
            walkers.push_back({ai, route->points});
        }
        ASSERT_EQ(static_cast<int>(walkers.size()), m.gpm().targetFor(info.lastLevel));

        // The player waits at the start, out of every beat's sight, for twenty seconds.
        m.startPlaying();
        for (int f = 0; f < 60 * 20; ++f) {
            m.frames(1);
            for (Walker& w : walkers) {
                const Vec3 at = w.ai->transform().position();
                w.farthest = std::max(w.farthest, flatDistance(at, w.beat.front()));
                w.offLine = std::max(w.offLine, offBeat(at, w.beat));
            }
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            SCOPED_TRACE("soldier " + std::to_string(i));
            const Walker& w = walkers[i];
            EXPECT_EQ(w.ai->state(), SoldierState::Patrol);
            // Out along his beat (every beat reaches 4 m from its post), never off its line.
            EXPECT_GT(w.farthest, 3.0f);
            // He turns for the next point on coming within reach of this one, so a corner is
            // cut by at most that much.
            EXPECT_LT(w.offLine, 0.45f);
        }

        // The player steps out a few metres in front of one of them: he turns to fight.
        SoldierAI& first = *walkers.front().ai;
        engine::GameObject& player = *m.gpm().player;
        const Vec3 ahead = first.transform().position() + first.transform().forward() * 5;
        player.transform().setPosition({ahead.x, player.transform().position().y, ahead.z});
        m.seconds(0.2);
        EXPECT_EQ(first.state(), SoldierState::Combat);
    }
}
