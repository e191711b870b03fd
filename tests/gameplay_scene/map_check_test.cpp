// Every map as built, checked as a player would find it: blocks drawn where they collide, every
// start, post and pickup reachable on foot, no soldier's post in sight of the start it is
// fought from; and the checks themselves shown to catch a broken map.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "map_check.h"
#include "mission/game_play_manager.h"
#include "mission_world.h"
#include "platform/engine/render_model.h"
#include "platform/fps/surface.h"
#include "scenes/game_play_parts.h"
#include "scenes/level_table.h"
#include "scenes/map_table.h"
#include "scenes/patrol_route.h"

namespace {

using namespace gameplay_test;
using engine::Vec3;
using scenes::MapId;
using scenes::MapInfo;

// The mission as `level` opens it, before its first frame: its map built, the spawn points read
// and the pickups laid by the mission's setup.
struct BuiltMap {
    Mission mission;
    explicit BuiltMap(int level) { mission.open(level); }
    engine::World& world = mission.world;
    mission::GamePlayManager& gpm() { return mission.gpm(); }
};

MapUnderCheck underCheck(BuiltMap& built, const MapInfo& info) {
    mission::GamePlayManager& gpm = built.gpm();
    MapUnderCheck m;
    m.root = built.world.activeScene()->find("map");
    for (int level = info.firstLevel; level <= info.lastLevel; ++level) {
        const auto i = static_cast<std::size_t>(level - 1);
        m.starts.push_back({gpm.playerSpawnPoints.at(i)->transform().position(), scenes::kLevelTargets[i]});
    }
    for (engine::GameObject* p : gpm.enemySpawnPoints) {
        m.posts.push_back(p->transform().position());
        const auto* route = p->getComponent<scenes::PatrolRoute>();
        m.routes.push_back(route ? route->points : std::vector<Vec3>{});
    }
    for (engine::GameObject* p : gpm.bulletsSpawnPoints) m.pickups.push_back(p->transform().position());
    for (engine::GameObject* p : gpm.gunSpawnPoints) m.pickups.push_back(p->transform().position());
    return m;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace

TEST(MapChecks, EveryMapIsDrawnAtItsCollidersReachableAndHidesItsSoldiersFromTheStarts) {
    for (const MapInfo& info : scenes::kMaps) {
        SCOPED_TRACE(std::string(info.name));
        ASSERT_EQ(scenes::mapOfLevel(info.firstLevel).id, info.id);
        BuiltMap built(info.firstLevel);
        const MapUnderCheck m = underCheck(built, info);
        ASSERT_NE(m.root, nullptr);
        EXPECT_TRUE(built.mission.errors.empty()) << joined(built.mission.errors);
        // Enough posts for the largest squad of its levels, each a post of its own.
        int largest = 0;
        for (const auto& s : m.starts) largest = std::max(largest, s.soldiers);
        EXPECT_GE(static_cast<int>(m.posts.size()), largest);
        EXPECT_GE(m.pickups.size(), 8u);
        // Every post has a beat of its own, starting at the post, that takes its soldier a
        // walk away from it and back.
        for (std::size_t i = 0; i < m.routes.size(); ++i) {
            SCOPED_TRACE("post " + std::to_string(i));
            ASSERT_GE(m.routes[i].size(), 2u);
            EXPECT_EQ(m.routes[i].front(), m.posts[i]);
            float farthest = 0;
            for (const Vec3& p : m.routes[i]) farthest = std::max(farthest, engine::distance(p, m.posts[i]));
            EXPECT_GE(farthest, 4.0f);
        }
        const std::vector<std::string> problems = mapProblems(built.world.physics(), m);
        EXPECT_TRUE(problems.empty()) << joined(problems);
        // Every solid block says what a shot throws off it.
        const SurfaceTally surfaces = surfaceTally(*built.world.activeScene());
        EXPECT_GT(surfaces.blocks, 20);
        EXPECT_EQ(surfaces.tagged, surfaces.blocks);
    }
}

// The maps are not one map repainted: each has its own layout, materials and time of day.
TEST(MapChecks, EachMapHasItsOwnLayoutLightAndSky) {
    struct Seen {
        std::size_t blocks = 0;
        float sunHeight = 0, ambient = 0, sunlight = 0;
        engine::Color sky;
        Vec3 firstPost;
    };
    std::vector<Seen> seen;
    for (const MapInfo& info : scenes::kMaps) {
        SCOPED_TRACE(std::string(info.name));
        Mission mission;
        mission.open(info.lastLevel);
        auto* sun = mission.obj("sun").getComponent<engine::DirectionalLight>();
        Seen s;
        s.sunHeight = -sun->direction.normalized().y;
        s.ambient = sun->ambient.r + sun->ambient.g + sun->ambient.b;
        s.sunlight = sun->color.r + sun->color.g + sun->color.b;
        s.sky = sun->fogColor;
        s.firstPost = mission.gpm().enemySpawnPoints.at(0)->transform().position();
        // The cameras clear to the colour the haze fades into, so the far walls melt into the sky.
        for (const char* camera : {"_cam"}) {
            const auto* view = mission.obj(camera).getComponent<engine::Camera>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->clearColor, sun->fogColor);
        }
        seen.push_back(s);
    }
    ASSERT_EQ(seen.size(), 3u);
    const Seen &compound = seen[0], &dusk = seen[1], &noon = seen[2];
    EXPECT_LT(dusk.sunHeight, 0.35f);  // a low evening sun
    EXPECT_GT(noon.sunHeight, 0.9f);   // nearly overhead
    EXPECT_LT(dusk.ambient, compound.ambient);
    EXPECT_GT(noon.sunlight, compound.sunlight);  // a white noon sun, brighter than the afternoon's
    EXPECT_GT(compound.sunlight, dusk.sunlight);
    EXPECT_GT(dusk.sky.r, dusk.sky.g);  // warm, not the compound's blue
    EXPECT_GT(noon.sky.r + noon.sky.g + noon.sky.b, compound.sky.r + compound.sky.g + compound.sky.b);
    EXPECT_GT(engine::distance(compound.firstPost, dusk.firstPost), 1.0f);
    EXPECT_GT(engine::distance(dusk.firstPost, noon.firstPost), 1.0f);
}

// Each level opens on its own map, a stored level out of range on the nearest real level's.
TEST(MapChecks, LevelsOpenOnTheirMaps) {
    struct Case {
        int storedLevel;
        const char* landmark;  // a block only that map has
    };
    for (Case c : {Case{1, "headquarters"}, Case{10, "headquarters"}, Case{11, "chapel"}, Case{20, "chapel"},
                   Case{21, "commandPost"}, Case{30, "commandPost"}, Case{0, "headquarters"}, Case{-3, "headquarters"},
                   Case{99, "commandPost"}}) {
        SCOPED_TRACE("level " + std::to_string(c.storedLevel));
        Mission m;
        m.open(c.storedLevel);
        EXPECT_NE(m.world.activeScene()->find(c.landmark), nullptr);
        int landmarks = 0;
        for (const char* other : {"headquarters", "chapel", "commandPost"})
            landmarks += m.world.activeScene()->find(other) ? 1 : 0;
        EXPECT_EQ(landmarks, 1);
    }
    EXPECT_EQ(scenes::mapOfLevel(1).id, MapId::SupplyCompound);
    EXPECT_EQ(scenes::mapOfLevel(11).id, MapId::VillageStreet);
    EXPECT_EQ(scenes::mapOfLevel(21).id, MapId::DesertOutpost);
}

namespace {

// A small sound map to break one way at a time: a walled square with its start, one post round
// a corner out of sight with its beat along the screen, and a pickup.
struct Fixture {
    engine::World world;
    engine::GameObject* root = nullptr;
    MapUnderCheck check;

    explicit Fixture(const std::function<void(engine::Scene&, engine::GameObject&)>& breakIt) {
        world.registerScene("Fixture", 0, [&](engine::Scene& scene) {
            using scenes::game_play::block;
            const scenes::game_play::Material stone{engine::Color::white(), 0, fps::SurfaceKind::Concrete};
            engine::GameObject& map = scene.create("map");
            block(scene, "ground", &map, {0, -0.5f, 0}, {40, 1, 40}, stone);
            block(scene, "wallNorth", &map, {0, 1.5f, 19.5f}, {40, 3, 1}, stone);
            block(scene, "wallSouth", &map, {0, 1.5f, -19.5f}, {40, 3, 1}, stone);
            block(scene, "wallEast", &map, {19.5f, 1.5f, 0}, {1, 3, 40}, stone);
            block(scene, "wallWest", &map, {-19.5f, 1.5f, 0}, {1, 3, 40}, stone);
            block(scene, "screen", &map, {0, 1.5f, 0}, {30, 3, 1}, stone);  // hides the post
            breakIt(scene, map);
        });
        world.loadSceneNow("Fixture");
        root = world.activeScene()->find("map");
        check.root = root;
        check.starts = {{{0, 0, -10}, 1}};
        check.posts = {{0, 0, 10}};
        check.routes = {{{0, 0, 10}, {8, 0, 10}, {8, 0, 5}}};
        check.pickups = {{-10, 0, -10}};
    }
};

}  // namespace

TEST(MapChecks, ABrokenMapFailsItsCheckNamingTheFault) {
    using scenes::game_play::block;
    using scenes::game_play::slab;
    const scenes::game_play::Material wood{engine::Color::white(), 0, fps::SurfaceKind::Wood};
    struct Case {
        const char* fault;
        std::function<void(engine::Scene&, engine::GameObject&)> breakIt;
        std::function<void(MapUnderCheck&)> movePoints;
        const char* named;  // a word the one problem found must carry
    };
    const Case cases[] = {
        {"sound", [](engine::Scene&, engine::GameObject&) {}, [](MapUnderCheck&) {}, nullptr},
        {"a barrel drawn with no collider",
         [](engine::Scene& s, engine::GameObject& map) {
             slab(s, "looseBarrel", map, {5, 0.55f, -5}, {0.8f, 1.1f, 0.8f}, engine::Color::white());
         },
         [](MapUnderCheck&) {}, "looseBarrel"},
        {"a crate drawn bigger than it collides",
         [&](engine::Scene& s, engine::GameObject& map) {
             engine::GameObject& crate = block(s, "bigCrate", &map, {5, 0.5f, -5}, {1, 1, 1}, wood);
             crate.getComponent<engine::MeshRenderer>()->size = {2, 2, 2};
         },
         [](MapUnderCheck&) {}, "bigCrate"},
        {"a collider with nothing drawn",
         [](engine::Scene& s, engine::GameObject& map) {
             engine::GameObject& ghost = s.create("invisibleWall", &map);
             ghost.transform().setPosition({5, 1, -5});
             ghost.addComponent<engine::BoxCollider>().setSize({2, 2, 2});
         },
         [](MapUnderCheck&) {}, "invisibleWall"},
        {"a post walled in",
         [&](engine::Scene& s, engine::GameObject& map) {
             block(s, "penNorth", &map, {0, 1.5f, 13}, {6, 3, 1}, wood);
             block(s, "penSouth", &map, {0, 1.5f, 7}, {6, 3, 1}, wood);
             block(s, "penEast", &map, {3, 1.5f, 10}, {1, 3, 6}, wood);
             block(s, "penWest", &map, {-3, 1.5f, 10}, {1, 3, 6}, wood);
         },
         [](MapUnderCheck& m) { m.routes[0].resize(1); }, "cannot be reached"},
        {"a pickup inside a block", [](engine::Scene&, engine::GameObject&) {},
         [](MapUnderCheck& m) {
             m.pickups[0] = {0, 0, 0};
         },
         "no room to stand"},
        {"a post in sight of the start", [](engine::Scene&, engine::GameObject&) {},
         [](MapUnderCheck& m) {
             m.posts[0] = {10, 0, -5};
             m.routes[0] = {m.posts[0]};
         },
         "sees start"},
        {"a beat that walks into view of the start", [](engine::Scene&, engine::GameObject&) {},
         [](MapUnderCheck& m) {
             m.routes[0][2] = {17.5f, 0, 1};  // round the screen's end
         },
         "beat at (18, 1) sees start"},
        {"a beat cutting through a block",
         [&](engine::Scene& s, engine::GameObject& map) {
             block(s, "shed", &map, {4, 1, 11.5f}, {2, 2, 2}, wood);
         },
         [](MapUnderCheck& m) {
             m.routes[0][0] = m.posts[0] = {0, 0, 12};
             m.routes[0][1] = {8, 0, 8};
         },
         "walks into a block"},
        {"a beat brushing a block's corner",
         [&](engine::Scene& s, engine::GameObject& map) {
             block(s, "pole", &map, {4, 1, 10.6f}, {0.5f, 2, 0.5f}, wood);
         },
         [](MapUnderCheck&) {}, "walks into a block"},
        {"a beat point inside a block",
         [&](engine::Scene& s, engine::GameObject& map) {
             block(s, "shed", &map, {8, 1, 5}, {2, 2, 2}, wood);
         },
         [](MapUnderCheck&) {}, "no room to stand"},
        {"a beat point walled off from its post",
         [&](engine::Scene& s, engine::GameObject& map) {
             block(s, "penNorth", &map, {8, 1.5f, 8}, {6, 3, 1}, wood);
             block(s, "penSouth", &map, {8, 1.5f, 2}, {6, 3, 1}, wood);
             block(s, "penEast", &map, {11, 1.5f, 5}, {1, 3, 6}, wood);
             block(s, "penWest", &map, {5, 1.5f, 5}, {1, 3, 6}, wood);
         },
         [](MapUnderCheck& m) {
             m.routes[0] = {m.posts[0], {8, 0, 5}};
         },
         "cannot be reached from the post"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Fixture f(c.breakIt);
        c.movePoints(f.check);
        const std::vector<std::string> problems = mapProblems(f.world.physics(), f.check);
        if (!c.named) {
            EXPECT_TRUE(problems.empty()) << joined(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
    }
}
