// The HUD's hit marker and the hurt flash with its direction hint.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ui.h"
#include "presentation/damage_feedback.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;
using presentation::HurtSide;

namespace {
// Height shared by the shooting target and the attackers, so that the cases differ only in
// horizontal position.
constexpr float kEye = 1.6f;

// Pointers into the scene that buildHud filled. They own nothing and are valid only while that
// world lives.
struct Hud {
    engine::GameObject* marker = nullptr;
    presentation::DamageFlash* flash = nullptr;
};

// Builds the marker and the hints hidden, since the tests expect them off until a hit or damage
// turns them on.
Hud buildHud(engine::Scene& s) {
    Hud hud;
    engine::GameObject& root = s.createUi("hud");
    hud.marker = &s.createUi("marker", &root);
    hud.marker->hide();
    root.addComponent<presentation::HitMarker>().marker = hud.marker;
    hud.flash = &root.addComponent<presentation::DamageFlash>();
    hud.flash->flash = &s.createUi("flash", &root).addComponent<engine::Image>();
    // The index of a hint is the numeric value of its HurtSide; the flash test relies on that
    // order when it compares i with the side.
    for (std::size_t i = 0; i < 4; ++i) {
        hud.flash->hints[i] = &s.createUi("hint" + std::to_string(i), &root);
        hud.flash->hints[i]->hide();
    }
    return hud;
}
}  // namespace

TEST(HitMarker, ShowsBrieflyOnAHitAndNotOnAMiss) {
    for (bool onTarget : {true, false}) {
        SCOPED_TRACE(onTarget ? "hit" : "miss");
        Hud hud;
        FpsWorld w([&](engine::Scene& s) {
            // The shot goes straight ahead, so a box at x 0 is hit and one 8 units to the side is
            // missed at the same distance of 6.
            targetBox(s, "target", {onTarget ? 0.0f : 8.0f, kEye, 6});
            hud = buildHud(s);
        });
        w.frames(2);
        ASSERT_TRUE(w.weapons().fire());
        w.frames(1);
        EXPECT_EQ(hud.marker->activeSelf(), onTarget);
        w.frames(12);  // 0.2 s
        EXPECT_FALSE(hud.marker->activeSelf());
    }
}

TEST(DamageFlash, PulsesAndPointsToTheAttackersSide) {
    struct Case {
        const char* name;
        engine::Vec3 attacker;
        HurtSide side;
    };
    // In each row the larger horizontal offset decides the side: (1, -12) is behind despite the 1
    // to the right, and (-9, 2) is left despite the 2 ahead.
    const std::vector<Case> cases = {{"ahead", {0, kEye, 20}, HurtSide::Front},
                                     {"right", {15, kEye, 0}, HurtSide::Right},
                                     {"behind", {1, kEye, -12}, HurtSide::Back},
                                     {"left", {-9, kEye, 2}, HurtSide::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hud hud;
        FpsWorld w([&](engine::Scene& s) { hud = buildHud(s); });
        engine::GameObject& soldier = w.scene().create("soldier");
        soldier.transform().setLocalPosition(c.attacker);
        w.frames(2);
        EXPECT_FALSE(hud.flash->flash->gameObject().activeSelf());
        // The hit direction runs from the attacker to the player, opposite to the hint: damage
        // from x 15 travels toward negative x, yet the side must be Right.
        w.health().applyDamage(5, fps::HitInfo{w.feet(), (w.feet() - c.attacker).normalized(), &soldier});
        w.frames(1);
        EXPECT_EQ(hud.flash->lastSide(), c.side);
        EXPECT_GT(hud.flash->flash->color.a, 0.2f);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(hud.flash->hints[i]->activeSelf(), i == static_cast<std::size_t>(c.side)) << i;
        // One second later the pulse must have ended by itself and taken the hint with it.
        w.frames(60);
        EXPECT_FALSE(hud.flash->flash->gameObject().activeSelf());
        for (auto* hint : hud.flash->hints) EXPECT_FALSE(hint->activeSelf());
    }
}
