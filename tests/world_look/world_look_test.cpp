// What the 3D world shows: drawn blocks are the blocks walked and shot against, the cameras hand
// over, soldiers' parts fall with them, and the levels grow harder step by step.
#include <cmath>
#include <functional>

#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/transform.h"
#include "platform/fps/player_camera.h"
#include "platform/squad/difficulty.h"
#include "platform/squad/fire_tokens.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_template.h"
#include "scenes/level_table.h"
#include "tests/gameplay_scene/mission_world.h"

using namespace gameplay_test;

namespace {

// The world box a mesh renderer's box covers (the map's blocks are not turned).
engine::Bounds drawnBox(const engine::MeshRenderer& mesh) {
    // Position and centre offset are simply added, so neither the object's rotation nor its scale
    // reaches the offset; only the size is scaled below. A size of 2 under a lossy scale of 3
    // gives a half extent of 3, so the box runs from c - 3 to c + 3 on that axis.
    const engine::Transform& t = mesh.gameObject().transform();
    const engine::Vec3 c = t.position() + mesh.centre;
    const engine::Vec3 s = t.lossyScale();
    const engine::Vec3 half{mesh.size.x * s.x / 2, mesh.size.y * s.y / 2, mesh.size.z * s.z / 2};
    return {c - half, c + half};
}

// Each axis is checked on its own, so a failure shows which one is off. The caller passes the
// object's path as the text, because the reported line is always in this helper.
void expectNear(engine::Vec3 a, engine::Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Visits the object itself first, then its children depth first, so a collider on the root counts
// too.
void eachUnder(engine::GameObject& o, const std::function<void(engine::GameObject&)>& fn) {
    fn(o);
    for (engine::GameObject* ch : o.children()) eachUnder(*ch, fn);
}

}  // namespace

TEST(WorldLook, EveryMapBlockIsDrawnExactlyWhereItCollides) {
    Mission m;
    m.open(2);
    m.frames(1);
    int blocks = 0;
    eachUnder(m.obj("map"), [&](engine::GameObject& o) {
        for (engine::BoxCollider* box : o.getComponents<engine::BoxCollider>()) {
            // Triggers don't block movement, so they need no mesh and stay out of the count.
            if (box->isTrigger) continue;
            ++blocks;
            auto* mesh = o.getComponent<engine::MeshRenderer>();
            // A failed assert here returns from the lambda only: the walk goes on to the next
            // object, so one run can report several undrawn blocks.
            ASSERT_NE(mesh, nullptr) << o.path() << " collides but is not drawn";
            EXPECT_EQ(mesh->shape, engine::MeshShape::Box) << o.path();
            const engine::Bounds walked = box->worldBounds();
            const engine::Bounds drawn = drawnBox(*mesh);
            expectNear(drawn.min, walked.min, o.path());
            expectNear(drawn.max, walked.max, o.path());
            EXPECT_FALSE(mesh->material.emissive) << o.path();
        }
    });
    // Without this floor, a map with no solid colliders would pass, since the checks above would
    // never run.
    EXPECT_GT(blocks, 40);  // ground, walls, buildings, sandbags and crates
}

TEST(WorldLook, TheIntroCameraIsDrawnWhileShownThenThePlayersAndEachSceneHasASun) {
    Mission m;
    m.open(1);
    m.frames(2);
    ASSERT_TRUE(m.shown("startscene"));
    engine::Camera* cam = engine::activeCamera(m.world);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().name, "introCamera");
    const engine::Vec3 before = cam->transform().position();
    m.frames(60);
    EXPECT_GT(engine::distance(before, cam->transform().position()), 0.5f);  // the fly-over moves
    ASSERT_TRUE(m.press("skipIntroButton"));
    cam = engine::activeCamera(m.world);
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->gameObject().getComponent<fps::PlayerCamera>(), nullptr) << cam->gameObject().path();
    EXPECT_NE(engine::activeLight(m.world), nullptr);

    namespace names = progress::scenes;
    engine::World shop;
    shop.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, scenes::buildGunSelectionScene);
    shop.loadSceneNow(names::GunSelection);
    shop.runFrame(kFrame);
    ASSERT_NE(engine::activeCamera(shop), nullptr);
    EXPECT_EQ(engine::activeCamera(shop)->gameObject().name, "Main Camera");
    EXPECT_NE(engine::activeLight(shop), nullptr);
}

TEST(WorldLook, ASoldiersPartsFallWithHim) {
    Mission m;
    m.open(2);
    m.startPlaying();
    auto soldiers = m.soldiers();
    ASSERT_FALSE(soldiers.empty());
    squad::Health& victim = *soldiers.front();
    engine::GameObject* helmet = victim.gameObject().findChild("lookHelmet");
    engine::GameObject* boot = victim.gameObject().findChild("lookBootLeft");
    ASSERT_NE(helmet, nullptr);
    ASSERT_NE(boot, nullptr);
    // Standing: the helmet tops the hit box of the head, the boots are on the ground.
    const float feet = victim.transform().position().y;
    // Stored before the damage as a world height, to compare with after the fall.
    const float standing = helmet->transform().position().y;
    EXPECT_GT(standing - feet, 1.6f);
    EXPECT_LT(boot->transform().position().y - feet, 0.2f);
    victim.applyDamage(10000, {});
    // Gives the fall time to play out. The helmet pointer is used again afterwards, so the
    // soldier's parts must still exist two seconds after the hit.
    m.seconds(2.0);
    // A helmet that stood at 1.7 has to end below 0.9.
    EXPECT_LT(helmet->transform().position().y, standing - 0.8f) << "the head stays up after the fall";
}

// The column is set by the measured win rates (the playtest test pins those), not by a rule of
// its own; it stays inside the kit's range and reaches every soldier with the squad's fire.
TEST(LevelDifficulty, StaysInsideTheKitsRangeAndReachesTheSoldiers) {
    const auto& d = scenes::kLevelDifficulty;
    for (std::size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(squad::clampDifficulty(d[i]), d[i]);
    }
    EXPECT_LT(d.front(), 0.2f);  // level 1 is forgiving
    EXPECT_GT(d.back(), 0.75f);  // level 30 is a fight
    EXPECT_FLOAT_EQ(scenes::levelDifficulty(0), d.front());
    EXPECT_FLOAT_EQ(scenes::levelDifficulty(99), d.back());

    for (int level : {2, 17, 30}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Mission m;
        m.open(level);
        m.frames(2);
        auto soldiers = m.soldiers();
        ASSERT_FALSE(soldiers.empty());
        for (squad::Health* s : soldiers) {
            EXPECT_FLOAT_EQ(s->gameObject().getComponent<squad::SoldierAI>()->difficulty,
                            scenes::levelDifficulty(level));
            EXPECT_FLOAT_EQ(s->gameObject().getComponent<squad::SoldierGun>()->damage, scenes::kSoldierShotDamage);
        }
        EXPECT_EQ(m.world.service<squad::FireTokens>().limit, scenes::kShootersAtOnce);
    }
}
