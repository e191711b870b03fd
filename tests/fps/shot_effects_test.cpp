// Each shot leaves a fading streak and, on a wall, a mark; the pools never grow; shots sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/control_names.h"
#include "platform/fps/shot_effects.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {
constexpr float kEye = 1.6f;

int shown(const std::vector<engine::GameObject*>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](auto* o) { return o->activeSelf(); }));
}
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
    EXPECT_NEAR((*mark)->transform().position().z, 7.75f, 0.05f);  // on the wall's face
    w.frames(12);                                                  // 0.2 s
    EXPECT_EQ(shown(fx.tracers()), 0);
    EXPECT_EQ(shown(fx.marks()), 1);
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
