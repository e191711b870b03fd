// Each shot leaves a fading streak and, on a wall, a mark; the pools never grow; shots sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/control_names.h"
#include "platform/engine/render_model.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/surface.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {
constexpr float kEye = 1.6f;

// Pool objects stay in the scene when their effect is over, so only the active ones count as
// visible.
int shown(const std::vector<engine::GameObject*>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](auto* o) { return o->activeSelf(); }));
}
// Reading the sounds also empties the list, so a call whose result is dropped clears what came
// before. A trailing "@" marks a sound played at a place in the world.
std::vector<std::string> sounds(FpsWorld& w) {
    std::vector<std::string> out;
    for (const auto& shot : w.world.audio().takeOneShots()) out.push_back(shot.clip + (shot.placed ? "@" : ""));
    return out;
}
fps::ShotEffects& effectsOf(FpsWorld& w) { return *w.player->getComponent<fps::ShotEffects>(); }
}  // namespace

TEST(ShotEffects, AShotAtAWallLeavesATracerAndAMarkThatFade) {
    FpsWorld w([](engine::Scene& s) { solidBox(s, "wall", {0, 1.5f, 8}, {6, 3, 0.5f}); });
    w.frames(2);
    fps::ShotEffects& fx = effectsOf(w);
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    EXPECT_EQ(shown(fx.tracers()), 1);
    ASSERT_EQ(shown(fx.marks()), 1);
    const auto mark = std::find_if(fx.marks().begin(), fx.marks().end(), [](auto* o) { return o->activeSelf(); });
    // The wall is centred on z 8 and 0.5 deep, so its near face is at 8 - 0.25 = 7.75. The
    // tolerance leaves room for a mark set slightly off the surface.
    EXPECT_NEAR((*mark)->transform().position().z, 7.75f, 0.05f);  // on the wall's face
    w.frames(12);                                                  // 0.2 s
    EXPECT_EQ(shown(fx.tracers()), 0);
    EXPECT_EQ(shown(fx.marks()), 1);
    // With the frames above this makes 133 since the shot, about 2.2 s, which is past the two
    // seconds a mark stays up.
    w.frames(120);
    EXPECT_EQ(shown(fx.marks()), 0);
}

TEST(ShotEffects, ThePoolsStayBoundedAfterManyShots) {
    FpsWorld w([](engine::Scene& s) { solidBox(s, "wall", {0, 1.5f, 8}, {6, 3, 0.5f}); }, 4);
    w.frames(2);
    const std::size_t objects = w.scene().objects().size();
    for (int i = 0; i < 20000 && w.weapons().shotsFired() < 500; ++i) {
        w.weapons().addAmmo(4, 10);
        w.weapons().fire();
        w.frames(1);
    }
    fps::ShotEffects& fx = effectsOf(w);
    EXPECT_EQ(w.weapons().shotsFired(), 500);
    EXPECT_EQ(w.scene().objects().size(), objects);
    EXPECT_EQ(fx.tracers().size(), static_cast<std::size_t>(fps::ShotEffects::kTracerPool));
    EXPECT_EQ(fx.marks().size(), static_cast<std::size_t>(fps::ShotEffects::kMarkPool));
    // Marks of the last two seconds are up, never more than the pool.
    EXPECT_GT(shown(fx.marks()), 0);
    EXPECT_LE(shown(fx.marks()), fps::ShotEffects::kMarkPool);
    // Debris, smoke and cases as well: every shot made some, and none made a new object.
    EXPECT_EQ(fx.debris().size(), fps::ShotEffects::kDebrisPool);
    EXPECT_EQ(fx.smoke().size(), fps::ShotEffects::kSmokePool);
    EXPECT_EQ(fx.casings().size(), fps::ShotEffects::kCasingPool);
    EXPECT_GT(fx.debris().live(), 0);
    EXPECT_GT(fx.smoke().live(), 0);
    EXPECT_GT(fx.casings().live(), 0);
    // Two seconds later everything is back in its pool, hidden.
    w.frames(120);
    EXPECT_EQ(fx.debris().live() + fx.smoke().live() + fx.casings().live(), 0);
    for (const auto* pool : {&fx.debris().objects(), &fx.smoke().objects(), &fx.casings().objects()})
        EXPECT_EQ(shown(*pool), 0);
}

TEST(ShotEffects, AnImpactThrowsWhatItsSurfaceIsMadeOf) {
    struct Case {
        const char* name;
        std::optional<fps::SurfaceKind> surface;  // none: a soldier
        fps::ImpactEffect expected;
        bool glowing;  // sparks glow; dust, chips and puffs do not
    };
    const std::vector<Case> cases = {
        {"untagged ground or wall", std::nullopt, fps::ImpactEffect::SandDust, false},
        {"concrete", fps::SurfaceKind::Concrete, fps::ImpactEffect::ConcreteDust, false},
        {"metal", fps::SurfaceKind::Metal, fps::ImpactEffect::Sparks, true},
        {"wood", fps::SurfaceKind::Wood, fps::ImpactEffect::Splinters, false},
        {"a soldier", std::nullopt, fps::ImpactEffect::HitPuff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool soldier = c.expected == fps::ImpactEffect::HitPuff;
        FpsWorld w([&](engine::Scene& s) {
            if (soldier) {
                targetBox(s, "target", {0, kEye, 6});
                return;
            }
            // Tagged on the parent, as a map tags a whole group of blocks.
            engine::GameObject& group = s.create("group");
            if (c.surface) group.addComponent<fps::Surface>().kind = *c.surface;
            solidBox(s, "wall", {0, 1.5f, 8}, {6, 3, 0.5f}).gameObject().setParent(&group);
        });
        w.frames(2);
        fps::ShotEffects& fx = effectsOf(w);
        ASSERT_TRUE(w.weapons().fire());
        w.frames(1);
        EXPECT_EQ(fx.lastImpact(), c.expected);
        EXPECT_EQ(shown(fx.marks()), soldier ? 0 : 1);  // soldiers keep no marks
        int near = 0, glowing = 0;
        for (const engine::GameObject* bit : fx.debris().objects()) {
            if (!bit->activeSelf()) continue;
            if (engine::distance(bit->transform().position(), {0, kEye, soldier ? 5.5f : 7.75f}) < 1.0f) ++near;
            glowing += bit->getComponent<engine::MeshRenderer>()->material.emissive ? 1 : 0;
        }
        EXPECT_GE(near, 3);
        EXPECT_EQ(glowing > 0, c.glowing);
        // Short-lived: gone within a second.
        w.frames(60);
        EXPECT_EQ(fx.debris().live(), 0);
    }
    // A shot over the open floor, out of range of everything, throws nothing.
    FpsWorld open;
    open.frames(2);
    ASSERT_TRUE(open.weapons().fire());
    open.frames(1);
    EXPECT_EQ(effectsOf(open).lastImpact(), fps::ImpactEffect::None);
    EXPECT_EQ(effectsOf(open).debris().live(), 0);
}

TEST(ShotEffects, ACaseFliesFromThePortFallsAndLiesThenIsGone) {
    for (int gun = 0; gun < fps::kGunCount; ++gun) {
        SCOPED_TRACE(gun);
        FpsWorld w({}, gun);
        w.frames(2);
        fps::ShotEffects& fx = effectsOf(w);
        ASSERT_TRUE(w.weapons().fire());
        w.frames(1);
        if (gun == 1) {  // the revolver keeps its cases in the drum
            EXPECT_EQ(fx.casings().live(), 0);
            continue;
        }
        ASSERT_EQ(fx.casings().live(), 1);
        const auto it = std::find_if(fx.casings().objects().begin(), fx.casings().objects().end(),
                                     [](auto* o) { return o->activeSelf(); });
        engine::GameObject& casing = **it;
        const engine::Vec3 start = casing.transform().position();
        const engine::Vec3 right = w.camera().transform().rotation() * engine::Vec3{1, 0, 0};
        float highest = start.y;
        for (int i = 0; i < 60; ++i) {
            w.frames(1);
            highest = std::max(highest, casing.transform().position().y);
            EXPECT_GE(casing.transform().position().y, -1e-4f);  // never through the floor
        }
        EXPECT_GT(highest, start.y + 0.02f);                                         // up first
        EXPECT_GT(engine::dot(casing.transform().position() - start, right), 0.3f);  // out to the right
        EXPECT_LT(casing.transform().position().y, 0.03f);                           // lying on the floor
        EXPECT_TRUE(casing.activeSelf());
        w.frames(15);
        EXPECT_EQ(fx.casings().live(), 0);
        EXPECT_FALSE(casing.activeSelf());
    }
}

TEST(ShotEffects, TheMuzzleFlashLightsTheSceneForTheShotsFrameOnly) {
    engine::DirectionalLight* sun = nullptr;
    FpsWorld w([&](engine::Scene& s) { sun = &s.create("sun").addComponent<engine::DirectionalLight>(); });
    w.frames(2);
    const engine::Color before = sun->ambient;
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    EXPECT_GT(sun->ambient.r, before.r + 0.1f);
    EXPECT_GT(sun->ambient.r - before.r, sun->ambient.b - before.b);  // warm
    w.frames(1);
    EXPECT_EQ(sun->ambient, before);
    // A light changed by something else meanwhile keeps that change.
    w.frames(20);
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    const engine::Color dusk{0.2f, 0.2f, 0.3f, 1};
    sun->ambient = dusk;
    w.frames(1);
    EXPECT_EQ(sun->ambient, dusk);
}

TEST(ShotEffects, ShotsEmptyClicksReloadsAndImpactsSound) {
    struct Case {
        const char* name;
        bool wall, target;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"into a wall", true, false, {"shot_pistol", "bullet_impact@"}},
        {"into a soldier", false, true, {"shot_pistol", "soldier_hit@"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FpsWorld w([&](engine::Scene& s) {
            if (c.wall) solidBox(s, "wall", {0, 1.5f, 8}, {6, 3, 0.5f});
            if (c.target) targetBox(s, "target", {0, kEye, 6});
        });
        w.frames(2);
        sounds(w);
        ASSERT_TRUE(w.weapons().fire());
        w.frames(1);
        EXPECT_EQ(sounds(w), c.expected);
    }
    // Each shot is its own sound, and an empty gun clicks once per would-be shot, not per frame.
    FpsWorld w({}, 2);
    w.frames(2);
    sounds(w);
    w.hold(engine::controls::kFire);
    w.frames(20);
    const auto fired = sounds(w);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "shot_smg"), w.weapons().shotsFired());
    EXPECT_GT(w.weapons().shotsFired(), 1);
    w.hold(engine::controls::kFire, false);

    // Pulling the trigger on an empty magazine clicks and starts the reload, which sounds once.
    auto& guns = w.weapons();
    while (guns.state(2).magazine > 0) {
        guns.fire();
        w.frames(1);
    }
    sounds(w);
    for (int i = 0; i < 20; ++i) {
        guns.fire();
        w.frames(1);
    }
    const auto empty = sounds(w);
    EXPECT_EQ(std::count(empty.begin(), empty.end(), "empty_click"), 1);
    EXPECT_EQ(std::count(empty.begin(), empty.end(), "reload"), 1);
    EXPECT_EQ(std::count(empty.begin(), empty.end(), "shot_smg"), 0);
}

TEST(ShotEffects, ALowerGraphicsSettingUsesOnlyItsShareOfEachPool) {
    // The share of a pool in use: at least one slot while anything is wanted, never the pool's
    // count exceeded.
    struct Share {
        int pool;
        float share;
        int slots;
    };
    for (const Share& c : {Share{8, 0.5f, 4}, Share{24, 0.75f, 18}, Share{64, 1.0f, 64}, Share{12, 2.0f, 12},
                           Share{16, 0.01f, 1}, Share{16, 0.0f, 0}, Share{16, -1.0f, 0}, Share{0, 0.5f, 0}})
        EXPECT_EQ(fps::sharedSlots(c.pool, c.share), c.slots) << c.pool << " at " << c.share;

    FpsWorld w([](engine::Scene& s) { solidBox(s, "wall", {0, 1.5f, 8}, {6, 3, 0.5f}); }, 4);
    w.frames(2);
    fps::ShotEffects& fx = effectsOf(w);
    auto burst = [&](int shots) {
        const int until = w.weapons().shotsFired() + shots;
        for (int i = 0; i < 20000 && w.weapons().shotsFired() < until; ++i) {
            w.weapons().addAmmo(4, 10);
            w.weapons().fire();
            w.frames(1);
        }
    };
    burst(60);
    const int marksAtFull = shown(fx.marks());
    ASSERT_GT(marksAtFull, fps::ShotEffects::kMarkPool / 2) << "a full pool is in use at high";

    // Cut to half mid-fight: what is up beyond the share goes at once, and new shots stay in it.
    w.world.renderQuality().effectShare = 0.5f;
    w.frames(1);
    EXPECT_LE(shown(fx.marks()), fps::ShotEffects::kMarkPool / 2);
    burst(60);
    EXPECT_EQ(fx.marksInUse(), fps::ShotEffects::kMarkPool / 2);
    EXPECT_EQ(fx.tracersInUse(), fps::ShotEffects::kTracerPool / 2);
    EXPECT_GT(shown(fx.marks()), 0);
    EXPECT_LE(shown(fx.marks()), fps::ShotEffects::kMarkPool / 2);
    EXPECT_LE(shown(fx.tracers()), fps::ShotEffects::kTracerPool / 2);
    for (const fps::ParticlePool* pool : {&fx.debris(), &fx.smoke(), &fx.casings()}) {
        EXPECT_EQ(pool->inUse(), pool->size() / 2);
        EXPECT_GT(pool->live(), 0);
        EXPECT_LE(pool->live(), pool->inUse());
        // Only the slots in use are ever shown.
        for (std::size_t i = static_cast<std::size_t>(pool->inUse()); i < pool->objects().size(); ++i)
            EXPECT_FALSE(pool->objects()[i]->activeSelf()) << i;
    }
    // The pools themselves are what they were: nothing made, nothing dropped.
    EXPECT_EQ(fx.marks().size(), static_cast<std::size_t>(fps::ShotEffects::kMarkPool));
    EXPECT_EQ(fx.debris().size(), fps::ShotEffects::kDebrisPool);
}
