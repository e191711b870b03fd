// Hitscan shots from the camera: walls stop them, Damageable things take the gun's damage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/control_names.h"
#include "platform/fps/gun_table.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {
constexpr float kEye = 1.6f;  // the builder's eye height, where the target must sit
}

TEST(Shooting, AWallBetweenStopsTheShotAndInTheOpenItHits) {
    struct Case {
        const char* name;
        float wallZ;  // 0: no wall
        bool damaged;
    };
    // The target stands at z = 10. A wall at 5 has its near face at 4.75 and takes the shot, while
    // one at 14 lies beyond the target and must change nothing.
    for (Case c : {Case{"in the open", 0, true}, Case{"wall between", 5, false}, Case{"wall behind", 14, true}}) {
        SCOPED_TRACE(c.name);
        FpsWorld w([&](engine::Scene& s) {
            targetBox(s, "target", {0, kEye, 10});
            if (c.wallZ != 0) solidBox(s, "wall", {0, 1.5f, c.wallZ}, {6, 3, 0.5f});
        });
        w.frames(1);
        // fire() resolves the hit before it returns, so lastShot() and the damage taken can be
        // read without running another frame.
        ASSERT_TRUE(w.weapons().fire());
        auto* target = w.scene().find("target")->getComponent<Target>();
        ASSERT_TRUE(w.weapons().lastShot().has_value());
        const fps::Shot& shot = *w.weapons().lastShot();
        // A shot stopped by the wall still counts as a hit; only the damaged flag and the target
        // tell the two outcomes apart.
        EXPECT_TRUE(shot.hit);
        EXPECT_EQ(shot.damaged, c.damaged);
        EXPECT_EQ(shot.target.get(), w.scene().find(c.damaged ? "target" : "wall"));
        EXPECT_FLOAT_EQ(target->taken, c.damaged ? fps::gunSpec(0).damage : 0.0f);
    }
}

TEST(Shooting, TheGunInHandDealsItsOwnDamage) {
    for (int gun = 0; gun < fps::kGunCount; ++gun) {
        SCOPED_TRACE(gun);
        FpsWorld w([](engine::Scene& s) { targetBox(s, "target", {0, kEye, 6}); }, gun);
        w.frames(1);
        w.hold(engine::controls::kFire);
        // One held frame gives exactly one shot, so the damage taken equals a single round's and
        // not a sum.
        w.frames(1);
        EXPECT_FLOAT_EQ(w.scene().find("target")->getComponent<Target>()->taken, fps::gunSpec(gun).damage);
    }
}

TEST(Shooting, AHeldTriggerFiresAtTheGunsIntervalAndStopsInAFrozenWorld) {
    FpsWorld w({}, 0);
    w.frames(1);
    const auto& stats = fps::gunSpec(0);
    // The first shot falls in the first held frame, leaving frames - 1 for the intervals. With an
    // interval of 12.5 frames, 59 / 12.5 truncates to 4, and the first shot makes 5.
    const int frames = 60;
    w.hold(engine::controls::kFire);
    w.frames(frames);
    // The first shot leaves at once, then one every interval.
    const int expected = static_cast<int>((frames - 1) * kFrame / stats.fireInterval) + 1;
    EXPECT_EQ(w.weapons().shotsFired(), expected);
    EXPECT_EQ(w.weapons().state(0).magazine, stats.magazine - expected);

    // The trigger is still held here, so only the stopped game time keeps the count from rising.
    w.world.time().setTimeScale(0);
    w.frames(frames);
    EXPECT_EQ(w.weapons().shotsFired(), expected);
}

TEST(Shooting, ReloadTakesItsTimeAndRefillsTheMagazineFromTheReserve) {
    FpsWorld w({}, 3);
    w.frames(1);
    const auto& stats = fps::gunSpec(3);
    auto& guns = w.weapons();
    EXPECT_FALSE(guns.reload());  // the magazine is full
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(guns.fire());
        // The division truncates, so the extra frame carries the wait past the interval; otherwise
        // the next fire() could be refused.
        w.frames(static_cast<int>(stats.fireInterval / kFrame) + 1);
    }
    w.hold(engine::controls::kReload);
    w.frames(1);
    w.hold(engine::controls::kReload, false);
    ASSERT_TRUE(guns.reloading());
    EXPECT_FALSE(guns.fire());
    // This stops just short of the end and the three frames below step over it. A reload lasting
    // 90.5 frames gives 88 here, still loading, and 91 after them.
    w.frames(static_cast<int>(stats.reloadTime / kFrame) - 2);
    EXPECT_EQ(guns.state(3).magazine, stats.magazine - 3);
    w.frames(3);
    EXPECT_FALSE(guns.reloading());
    EXPECT_EQ(guns.state(3).magazine, stats.magazine);
    // Only the three missing rounds leave the reserve; those still in the magazine are kept.
    EXPECT_EQ(guns.state(3).reserve, stats.reserve - 3);
}

TEST(Shooting, AnEmptyMagazineReloadsInsteadOfFiringAndNoAmmunitionMeansSilence) {
    FpsWorld w({}, 1);
    w.frames(1);
    const auto& stats = fps::gunSpec(1);
    auto& guns = w.weapons();
    ASSERT_TRUE(guns.addAmmo(1, 1));
    w.hold(engine::controls::kFire);
    // The held trigger empties the gun through its own reloads. The limit of 3600 frames ends the
    // loop even if the rounds never run out, and the shot count below then fails.
    for (int i = 0; i < 60 * 60 && guns.state(1).magazine + guns.state(1).reserve > 0; ++i) w.frames(1);
    const int shots = guns.shotsFired();
    // The added round counts only up to maxReserve: a reserve of 30 with a maximum of 40 gives 31
    // rounds beyond the first magazine.
    EXPECT_EQ(shots, stats.magazine + std::min(stats.maxReserve, stats.reserve + 1));
    w.frames(120);
    EXPECT_EQ(guns.shotsFired(), shots);
    EXPECT_FALSE(guns.reload());
}

TEST(Shooting, ShotsScatterWithinTheGunsSpreadAndZoomSteadiesThem) {
    FpsWorld w({}, 3);
    // A fixed seed makes the scatter the same on each run, so the lower bound on it cannot fail by
    // chance.
    w.world.random().seed(7);
    w.frames(1);
    const float spread = fps::gunSpec(3).spread;
    auto worstAngle = [&](int n) {
        float worst = 0;
        for (int i = 0; i < n; ++i) {
            w.frames(10);
            EXPECT_TRUE(w.weapons().fire());
            const engine::Vec3 d = w.weapons().lastShot()->direction;
            // Rounding can push the dot product of two unit vectors slightly above 1, where acos
            // gives NaN. std::max would then keep the old worst value and hide that shot.
            const float angle = std::acos(std::min(1.0f, engine::dot(d, {0, 0, 1}))) * engine::kRadToDeg;
            worst = std::max(worst, angle);
        }
        return worst;
    };
    const float loose = worstAngle(12);  // two dozen shots stay within one magazine
    // Without a lower bound, a gun that never scattered would pass.
    EXPECT_GT(loose, spread * 0.3f);
    // The factor sqrt(2) allows for the full spread on two perpendicular axes at once: a spread of
    // 2 degrees may reach about 2.83.
    EXPECT_LE(loose, spread * std::sqrt(2.0f) + 1e-3f);
    ASSERT_TRUE(w.events().zoom.tryStart());
    EXPECT_LE(worstAngle(12), spread * w.weapons().zoomSpreadFactor * std::sqrt(2.0f) + 1e-3f);
}

TEST(Shooting, OnlyOwnedGunsCanBeTakenInHand) {
    FpsWorld w({}, 0);
    w.frames(1);
    EXPECT_FALSE(w.weapons().select(2));
    EXPECT_FALSE(w.weapons().select(-1));
    EXPECT_FALSE(w.weapons().give(6));
    EXPECT_EQ(w.weapons().currentGun(), 0);
    // give() also takes the new gun in hand, and gun 0 must stay owned so that select(0) can
    // return to it.
    EXPECT_TRUE(w.weapons().give(2));
    EXPECT_EQ(w.weapons().currentGun(), 2);
    EXPECT_TRUE(w.weapons().select(0));
    EXPECT_EQ(w.weapons().currentGun(), 0);
}
