// The mission scene's setup content: counts, start points, soldiers and pickups, level by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "mission_world.h"
#include "platform/engine/physics.h"
#include "platform/fps/pickups.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/weapons.h"
#include "platform/squad/sight.h"
#include "platform/squad/soldier_ai.h"
#include "scenes/level_table.h"

namespace {

using namespace gameplay_test;
using engine::Vec3;

// Closer than this, a soldier would be on top of the player when the mission opens.
constexpr float kSafeDistance = 15.0f;
constexpr float kMapEdge = 59.0f;  // inner face of the perimeter wall

// Height is left out, so points on different levels are compared by their distance on the ground
// alone.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Solid level boxes that a standing body of this size at `feet` would be inside.
std::vector<engine::BoxCollider*> solidsAround(engine::World& world, Vec3 feet, float halfWidth, float height) {
    constexpr float kSkin = 0.02f;  // resting on the ground is not being inside it
    // All six faces are drawn in by the skin. For a half width of 0.4 and a height of 1.8 at the
    // origin, the box runs from -0.38 to 0.38 in x and z and from 0.02 to 1.78 in y, so touching
    // the floor or a wall is not reported.
    engine::Bounds body{{feet.x - halfWidth + kSkin, feet.y + kSkin, feet.z - halfWidth + kSkin},
                        {feet.x + halfWidth - kSkin, feet.y + height - kSkin, feet.z + halfWidth - kSkin}};
    // The player's own collider can be in the result, so callers that don't want it must filter it
    // out.
    return world.physics().overlapBox(body);
}

// Only the point itself is tested, not a body's width around it; overlap with the wall is left to
// solidsAround.
bool insideMap(Vec3 p) { return std::fabs(p.x) < kMapEdge && std::fabs(p.z) < kMapEdge; }

}  // namespace

TEST(MissionSetup, SceneHoldsWhatMissionSetupCountsOn) {
    Mission m;
    m.open(2);
    mission::GamePlayManager& gpm = m.gpm();

    const std::size_t players = gpm.playerSpawnHolder->childCount();
    const std::size_t enemies = gpm.enemySpawnHolder->childCount();
    EXPECT_GE(players, 30u);
    EXPECT_GE(enemies, players);
    ASSERT_EQ(gpm.numberOfEnemies.size(), 30u);
    // The largest mission sets the size: each of its soldiers needs a point of its own, so neither
    // holder may have fewer points than that.
    const int largest = *std::max_element(gpm.numberOfEnemies.begin(), gpm.numberOfEnemies.end());
    EXPECT_GE(static_cast<int>(enemies), largest);
    EXPECT_GE(static_cast<int>(players), largest);
    // The one table: the mission asks for what the level selection promises.
    EXPECT_TRUE(std::equal(gpm.numberOfEnemies.begin(), gpm.numberOfEnemies.end(), scenes::kLevelTargets.begin()));
    EXPECT_TRUE(std::is_sorted(gpm.numberOfEnemies.begin(), gpm.numberOfEnemies.end()));
    // is_sorted also accepts a table of equal numbers, so this makes sure the missions do grow.
    EXPECT_LT(gpm.numberOfEnemies.front(), gpm.numberOfEnemies.back());
    // The table is sorted, so its first entry is the smallest and this one check covers each
    // level.
    EXPECT_GE(gpm.numberOfEnemies.front(), 1);

    // There is one badge object for each gun, in gun order: the badge for "Vehicle" v is at index
    // v - 1.
    ASSERT_EQ(gpm.gunsDetectors.size(), 6u);
    for (engine::GameObject* d : gpm.gunsDetectors) ASSERT_NE(d, nullptr);

    ASSERT_GE(gpm.bulletsPrefabs.size(), 6u);
    // Pickup i is laid at point i in the later levels, so there must be a prefab for each point;
    // spare prefabs do no harm.
    EXPECT_GE(gpm.bulletsPrefabs.size(), gpm.bulletsSpawnHolder->childCount());
    EXPECT_GE(gpm.bulletsSpawnHolder->childCount(), 1u);
    for (std::size_t i = 0; i < gpm.bulletsPrefabs.size(); ++i) {
        auto* ammo = gpm.bulletsPrefabs[i]->getComponent<fps::AmmoPickup>();
        ASSERT_NE(ammo, nullptr) << i;
        // The originals must be templates, otherwise they would lie in the scene as pickups
        // themselves beside their copies.
        EXPECT_TRUE(gpm.bulletsPrefabs[i]->isTemplate());
        EXPECT_GT(ammo->rounds, 0);
        // Levels 1 to 5 lay bulletsPrefabs[gun - 1]: the first six must be the six guns' rounds.
        if (i < 6) {
            EXPECT_EQ(ammo->gunIndex, static_cast<int>(i));
        }
        // Past the sixth entry the order is free, but each pickup must still name an existing gun.
        EXPECT_TRUE(fps::validGunIndex(ammo->gunIndex));
    }
    EXPECT_GE(gpm.gunPrefabs.size(), gpm.gunSpawnHolder->childCount());
    EXPECT_GE(gpm.gunSpawnHolder->childCount(), 1u);
    for (engine::GameObject* t : gpm.gunPrefabs) {
        auto* weapon = t->getComponent<fps::WeaponPickup>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_TRUE(fps::validGunIndex(weapon->gunIndex));
    }
    ASSERT_NE(gpm.rival, nullptr);
    EXPECT_TRUE(gpm.rival->isTemplate());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m.errors.empty()) << m.errors.front();
}

// For every level: the player stands on the level's own start point with the chosen gun, the
// level's soldiers are all out of reach and out of sight, and the briefing's first seconds of
// running world cost the player no health.
TEST(MissionSetup, EveryLevelStartsThePlayerOnItsPointClearOfTheSoldiers) {
    for (int level = 1; level <= scenes::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Goes round all six guns as the levels go up: level 1 gets 2, level 5 gets 6 and level 6
        // gets 1.
        const int vehicle = level % 6 + 1;
        Mission m;
        m.open(level, vehicle);
        m.frames(1);
        mission::GamePlayManager& gpm = m.gpm();
        engine::GameObject& player = m.obj("player");
        // Levels count from 1 and points from 0. at() throws if a level has no point, where []
        // would read past the end.
        engine::GameObject& start = *gpm.playerSpawnPoints.at(static_cast<std::size_t>(level - 1));

        // This leaves the height out; that the player stands on the ground is checked by
        // grounded() below.
        EXPECT_LT(flatDistance(player.transform().position(), start.transform().position()), 1e-3f);
        // The two angles are compared as plain numbers, so both must use the same range: 359.99
        // and -0.01 would fail although they face the same way.
        EXPECT_NEAR(player.getComponent<fps::PlayerController>()->yaw(), start.transform().eulerAngles().y, 1e-2f);
        EXPECT_TRUE(player.getComponent<fps::PlayerController>()->grounded());
        EXPECT_EQ(player.getComponent<fps::Weapons>()->currentGun(), vehicle - 1);
        // All six badges are checked, so a second one left on fails as surely as a missing one.
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ(gpm.gunsDetectors[static_cast<std::size_t>(g)]->activeSelf(), g == vehicle - 1);

        std::vector<squad::Health*> soldiers = m.soldiers();
        // Level 1 opens with no soldiers standing, although its entry in the table is at least 1.
        EXPECT_EQ(static_cast<int>(soldiers.size()),
                  level == 1 ? 0 : scenes::kLevelTargets[static_cast<std::size_t>(level - 1)]);
        // The player's eye is taken as 1.6 above its feet, while each soldier reports its own eye
        // position and view range.
        const Vec3 eye = player.transform().position() + Vec3{0, 1.6f, 0};
        // Posts are rounded to whole units, and the set drops repeats. Soldiers at x 9.8 and 10.2
        // with the same z both become 10, so the set ends up smaller than the list and the check
        // after the loop fails.
        std::set<std::pair<int, int>> posts;
        for (squad::Health* s : soldiers) {
            engine::GameObject& body = s->gameObject();
            const Vec3 at = body.transform().position();
            EXPECT_GE(flatDistance(at, player.transform().position()), kSafeDistance) << body.path();
            const auto* ai = body.getComponent<squad::SoldierAI>();
            const Vec3 soldierEye = ai->eyePosition();
            // Out of sight: beyond the soldier's eyes' reach, or behind something solid.
            EXPECT_TRUE(engine::distance(soldierEye, eye) > ai->viewRange ||
                        !squad::clearLine(m.world.physics(), soldierEye, eye, &body, &player))
                << "soldier at " << at.x << "," << at.z << " sees the start point";
            posts.insert({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))});
        }
        EXPECT_EQ(posts.size(), soldiers.size()) << "two soldiers share a post";

        m.seconds(2.3);  // the world runs until the briefing freezes it (level 1: the intro plays on)
        EXPECT_EQ(m.world.time().timeScale(), level == 1 ? 1.0 : 0.0);
        auto* health = player.getComponent<fps::PlayerDamageHandler>();
        // Exact equality is meant: a single hit during the running seconds of the briefing is
        // already a failure.
        EXPECT_EQ(health->currentHealth, health->maxHealth);
        EXPECT_TRUE(m.errors.empty()) << m.errors.front();
    }
}

// A hand-edited "Vehicle" must give the player the same gun whose badge mission setup shows,
// even at the ends of the stored range.
TEST(MissionSetup, AStoredGunOutsideTheShopPutsTheBadgedGunInHand) {
    struct Case {
        int vehicle, gun;
    };
    // The stored number is held to 1 to 6 and then lowered by one: 9 becomes 6 and gives gun 5, -5
    // becomes 1 and gives gun 0. The order matters at the lower end, because taking 1 from the
    // smallest int before limiting it overflows, which is undefined.
    for (Case c : {Case{0, 0}, Case{-5, 0}, Case{9, 5}, Case{std::numeric_limits<int>::min(), 0},
                   Case{std::numeric_limits<int>::max(), 5}}) {
        SCOPED_TRACE("Vehicle " + std::to_string(c.vehicle));
        Mission m;
        m.open(2, c.vehicle);
        m.frames(1);
        EXPECT_EQ(m.obj("player").getComponent<fps::Weapons>()->currentGun(), c.gun);
        // gunNum counts from 1 like the stored value, while the guns and the badges count from 0.
        EXPECT_EQ(m.gpm().gunNum - 1, c.gun);
        EXPECT_TRUE(m.gpm().gunsDetectors[static_cast<std::size_t>(c.gun)]->activeSelf());
    }
}

TEST(MissionSetup, StartAndPickupPointsStandOnFreeGroundInsideTheWalls) {
    Mission m;
    m.open(1);  // no soldiers standing on their posts yet
    m.frames(1);
    mission::GamePlayManager& gpm = m.gpm();
    // points is a reference into the manager's own lists, so the groups are valid only as long as
    // the mission above lives.
    struct Group {
        const char* what;
        const std::vector<engine::GameObject*>& points;
        float halfWidth, height;
    };
    // Each group is tested with the room its user needs: a standing player is 0.8 wide and 1.8
    // tall, a pickup fills a cube of side 1.
    const Group groups[] = {
        {"player start", gpm.playerSpawnPoints, 0.4f, 1.8f},
        {"enemy start", gpm.enemySpawnPoints, 0.3f, 1.85f},
        {"ammunition", gpm.bulletsSpawnPoints, 0.5f, 1.0f},
        {"weapon", gpm.gunSpawnPoints, 0.5f, 1.0f},
    };
    for (const Group& g : groups) {
        for (engine::GameObject* p : g.points) {
            const Vec3 at = p->transform().position();
            EXPECT_TRUE(insideMap(at)) << g.what << " " << p->name;
            // The points must lie exactly on the ground, since the free-space box is measured
            // upward from them.
            EXPECT_FLOAT_EQ(at.y, 0.0f) << g.what << " " << p->name;
            // The player already stands on one of the start points, so its own collider is left
            // out by name. Any other solid is reported with its path, and the loop goes on to show
            // all bad points in one run.
            for (engine::BoxCollider* c : solidsAround(m.world, at, g.halfWidth, g.height))
                if (c->gameObject().name != "player")
                    ADD_FAILURE() << g.what << " " << p->name << " is inside " << c->gameObject().path();
        }
    }
    // Every start point looks into the map, toward the compound.
    for (engine::GameObject* p : gpm.playerSpawnPoints) {
        // The vector from the point to the map's centre is -at. A dot product above 0.7 allows the
        // view to be about 45 degrees off: at (0, 0, -50) the centre lies along +z, and looking
        // that way gives 1.
        const Vec3 at = p->transform().position();
        EXPECT_GT(engine::dot(p->transform().forward(), Vec3{-at.x, 0, -at.z}.normalized()), 0.7f) << p->name;
    }
    // No two levels share a start point.
    std::set<std::pair<long, long>> distinct;
    // Positions are compared in tenths of a unit, so points that differ only by rounding noise
    // count as the same one.
    for (engine::GameObject* p : gpm.playerSpawnPoints)
        distinct.insert({std::lround(p->transform().position().x * 10), std::lround(p->transform().position().z * 10)});
    EXPECT_EQ(distinct.size(), gpm.playerSpawnPoints.size());
}

TEST(MissionSetup, PickupsFollowTheLevelAndTheChosenGun) {
    // Copies carry their template's name with "(Clone)" added, which is how they are told apart
    // from the template.
    auto clonesOf = [](Mission& m, const std::string& name) { return m.world.findAll(name + "(Clone)"); };
    {
        SCOPED_TRACE("level 5, gun 3: the chosen gun's rounds at every ammunition point, no weapons");
        Mission m;
        m.open(5, 3);
        mission::GamePlayManager& gpm = m.gpm();
        auto rounds = clonesOf(m, "bulletsPrefabs[2]");
        // Must hold before the loop, which uses the same index for both lists. It also relies on
        // findAll returning the copies in the order they were laid.
        ASSERT_EQ(rounds.size(), gpm.bulletsSpawnPoints.size());
        for (std::size_t i = 0; i < rounds.size(); ++i)
            EXPECT_LT(
                engine::distance(rounds[i]->transform().position(), gpm.bulletsSpawnPoints[i]->transform().position()),
                1e-4f);
        // Level 5 lays ammunition only, so no weapon prefab may have a copy.
        for (std::size_t i = 0; i < gpm.gunPrefabs.size(); ++i)
            EXPECT_TRUE(clonesOf(m, gpm.gunPrefabs[i]->name).empty());
    }
    {
        SCOPED_TRACE("level 6: pickup i at point i, and walking into one gives its gun");
        Mission m;
        // Starting with the first gun leaves the weapon picked up below as one the player does not
        // have yet.
        m.open(6, 1);
        m.startPlaying();
        mission::GamePlayManager& gpm = m.gpm();
        // Exactly one copy of each name is expected, so the prefabs laid here must all have
        // different names.
        for (std::size_t i = 0; i < gpm.gunSpawnPoints.size(); ++i) {
            auto copy = clonesOf(m, gpm.gunPrefabs[i]->name);
            ASSERT_EQ(copy.size(), 1u) << i;
            EXPECT_LT(engine::distance(copy[0]->transform().position(), gpm.gunSpawnPoints[i]->transform().position()),
                      1e-4f);
        }
        // The loop runs over the points and not the prefabs, because there may be more prefabs
        // than points and the spare ones are not laid.
        for (std::size_t i = 0; i < gpm.bulletsSpawnPoints.size(); ++i)
            EXPECT_EQ(clonesOf(m, gpm.bulletsPrefabs[i]->name).size(), 1u) << i;

        engine::GameObject& player = m.obj("player");
        auto* weapons = player.getComponent<fps::Weapons>();
        const std::size_t best = gpm.gunSpawnPoints.size() - 1;
        const int gun = gpm.gunPrefabs[best]->getComponent<fps::WeaponPickup>()->gunIndex;
        // Without this the ownership check below could pass with the pickup never touched.
        ASSERT_FALSE(weapons->owns(gun));
        // The player is put 0.3 units short of the pickup, near enough for the two to overlap
        // without any walking.
        player.transform().setPosition(gpm.gunSpawnPoints[best]->transform().position() + Vec3{0, 0, -0.3f});
        m.frames(3);
        EXPECT_TRUE(weapons->owns(gun));
        EXPECT_EQ(weapons->currentGun(), gun);
        // Ownership is checked before this frame and the pickup's absence after it, so a removal
        // that takes effect a frame late still passes.
        m.frames(1);
        EXPECT_TRUE(clonesOf(m, gpm.gunPrefabs[best]->name).empty());
    }
}
