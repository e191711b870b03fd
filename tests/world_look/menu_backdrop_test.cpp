// The main menu stands over the map of the player's level: built for its look alone, seen under
// the same sun and sky as the mission on it, and put away while the shop's stand is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "mission/game_play_manager.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui_layout.h"
#include "progress/keys.h"
#include "scenes/menu_backdrop.h"
#include "tests/gameplay_scene/mission_world.h"
#include "tests/menus_main/menu_world.h"

namespace {

// Opens the main menu on a stored player level and checks the map behind it against a real mission
// opened on the matching level. One test walks a table of stored levels and compares blocks,
// colliders, viewpoint, sun, haze and sky between the two worlds. The other goes from the home
// view to the gun stand and back twice, holding camera and light to the values read at the start.
// The helpers walk an object tree parent first, compare colours and fetch a world's active light.
void eachUnder(engine::GameObject& o, const std::function<void(engine::GameObject&)>& fn) {
    fn(o);
    for (engine::GameObject* ch : o.children()) eachUnder(*ch, fn);
}

// Alpha is left out of the comparison. EXPECT rather than ASSERT lets one run report every channel
// that differs, labelled by `what`.
void expectSameColor(engine::Color a, engine::Color b, const std::string& what) {
    EXPECT_FLOAT_EQ(a.r, b.r) << what;
    EXPECT_FLOAT_EQ(a.g, b.g) << what;
    EXPECT_FLOAT_EQ(a.b, b.b) << what;
}

engine::DirectionalLight& sunOf(engine::World& world) {
    engine::DirectionalLight* sun = engine::activeLight(world);
    EXPECT_NE(sun, nullptr);
    return *sun;
}

// `storedLevel` is the raw value written to the save, so it may lie outside 1 to 30; `map` selects
// the viewpoint the camera is held to.
struct MapCase {
    int storedLevel;
    const char* ownBlock;  // a block only this map has
    scenes::MapId map;
};

constexpr MapCase kCases[] = {
    {5, "perimeterWallNorth", scenes::MapId::SupplyCompound},
    {15, "villageWallNorth", scenes::MapId::VillageStreet},
    {25, "bermNorth", scenes::MapId::DesertOutpost},
    {0, "perimeterWallNorth", scenes::MapId::SupplyCompound},  // a fresh install: level 1's map
    {99, "bermNorth", scenes::MapId::DesertOutpost},           // out of range: the last level's
};

TEST(MenuBackdrop, IsTheLevelsMapForItsLookAloneUnderTheMissionsOwnLight) {
    for (const MapCase& c : kCases) {
        SCOPED_TRACE("stored level " + std::to_string(c.storedLevel));
        menus_test::MenuWorld m;
        // Level and screen size are set before open(), so the menu is built with both in place.
        m.write(progress::keys::Level, c.storedLevel);
        m.world.setScreenSize(1280, 720);
        m.open();
        m.frames(2);

        engine::GameObject& map = m.object("map");
        EXPECT_TRUE(map.activeInHierarchy());
        // Exactly one of the three may be found: for stored level 15 that is villageWallNorth, and
        // the other two must be missing. The std::string makes == compare text, not pointers.
        for (const char* block : {"perimeterWallNorth", "villageWallNorth", "bermNorth"})
            EXPECT_EQ(map.findChild(block) != nullptr, std::string(block) == c.ownBlock) << block;
        int drawn = 0;
        eachUnder(map, [&](engine::GameObject& o) {
            if (o.getComponent<engine::MeshRenderer>()) ++drawn;
            if (auto* box = o.getComponent<engine::BoxCollider>()) {
                EXPECT_FALSE(box->participates()) << o.path();
            }
        });
        // Without a minimum count, an empty map would pass the collider check above with nothing
        // to look at.
        EXPECT_GT(drawn, 40);
        // Nothing of a mission: no spawn or pickup points, templates or mission setup.
        for (const char* holder : {"playerSpawnHolder", "enemySpawnHolder", "bulletsSpawnHolder", "gunSpawnHolder"})
            EXPECT_EQ(map.findChild(holder), nullptr) << holder;
        // This covers the whole active scene, not just what hangs under the map.
        for (const auto& o : m.world.activeScene()->objects()) {
            EXPECT_EQ(o->getComponent<mission::GamePlayManager>(), nullptr) << o->path();
            EXPECT_FALSE(o->isTemplate()) << o->path();
        }

        // The world is drawn under the home view, from the map's viewpoint, in the map's light.
        EXPECT_FALSE(engine::UiLayout::compute(m.world).hidesWorld());
        engine::Camera* camera = engine::activeCamera(m.world);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->gameObject().name, "Main Camera");
        EXPECT_LT(engine::distance(camera->transform().position(), scenes::menuViewpoint(c.map).at), 1e-3f);
        gameplay_test::Mission mission;
        // The mission needs a real level, so 0 opens level 1 and 99 opens level 30, while 5, 15
        // and 25 pass unchanged.
        mission.open(std::clamp(c.storedLevel, 1, 30));
        const engine::DirectionalLight& played = sunOf(mission.world);
        const engine::DirectionalLight& shown = sunOf(m.world);
        EXPECT_LT(engine::distance(shown.direction, played.direction), 1e-5f);
        expectSameColor(shown.color, played.color, "sun");
        expectSameColor(shown.ambient, played.ambient, "ambient");
        expectSameColor(shown.fogColor, played.fogColor, "haze");
        // The menu camera's clear colour is held to the mission's fog colour, so distant blocks
        // fade into the sky behind them.
        expectSameColor(camera->clearColor, played.fogColor, "sky");
        EXPECT_FLOAT_EQ(shown.fogEnd, played.fogEnd);
    }
}

TEST(MenuBackdrop, GoesWhileTheStandIsShownAndComesBackWithTheHomeView) {
    menus_test::MenuWorld m;
    m.write(progress::keys::Level, 15);
    m.world.setScreenSize(1280, 720);
    m.open();
    m.frames(2);
    engine::Camera* camera = engine::activeCamera(m.world);
    ASSERT_NE(camera, nullptr);
    // Copies, not references: the same camera and light are changed while the stand is shown.
    const engine::Vec3 home = camera->transform().position();
    const engine::Color sky = camera->clearColor;
    const engine::Color sun = sunOf(m.world).color;

    // The second round starts from a restored home view, so a switch that works only once fails
    // here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        m.press("playMainMenu");
        m.frames(2);
        ASSERT_TRUE(m.shown("panel[2]"));
        EXPECT_FALSE(m.shown("map"));
        // The stand's studio: its camera on the stand, the slate behind it, the studio's key.
        ASSERT_EQ(engine::activeCamera(m.world), camera);
        EXPECT_GT(engine::distance(camera->transform().position(), home), 10.0f);
        const engine::Vec3 toStand = m.object("gunsParent").transform().position() - camera->transform().position();
        // With unit vectors the dot product is the cosine of the angle between them; above 0.95
        // puts the stand within about 18 degrees of the view's centre.
        EXPECT_GT(engine::dot(camera->transform().forward(), toStand.normalized()), 0.95f);
        expectSameColor(camera->clearColor, engine::palette::world::kStand, "studio");
        EXPECT_GT(sunOf(m.world).color.r, 1.0f);

        m.press("ExitButtonVehicle");
        m.frames(2);
        EXPECT_TRUE(m.shown("map"));
        // Compared with the values from before the first round, so a small drift on each return
        // cannot pass as the new normal.
        EXPECT_LT(engine::distance(camera->transform().position(), home), 1e-3f);
        expectSameColor(camera->clearColor, sky, "home sky");
        expectSameColor(sunOf(m.world).color, sun, "home sun");
    }
}

}  // namespace
