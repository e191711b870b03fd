// Soldiers play fair: they show their aim before the first hit, a shooter the player cannot see
// on screen gives the player time to turn, nothing hits through walls or cover, and every shot
// leaves a tracer that goes again.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/engine/render_model.h"
#include "platform/squad/difficulty.h"
#include "platform/squad/shot_signals.h"
#include "platform/squad/sight.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::PlayerTarget;
using squad_test::SquadWorld;

namespace {

constexpr double kFrame = 1.0 / 60;

SoldierOptions withDifficulty(float d) {
    SoldierOptions o;
    o.difficulty = d;
    return o;
}

// A camera child at eye height, looking along `yawDegrees` (0 = +Z), as the player's is.
engine::Camera& giveCamera(SquadWorld& w, PlayerTarget& player, float yawDegrees, float fieldOfView = 60) {
    engine::GameObject& eye = w.scene().create("camera", &player.gameObject());
    eye.transform().setLocalPosition({0, 1.6f, 0});
    eye.transform().setRotation(engine::Quat::euler(0, yawDegrees, 0));
    auto& camera = eye.addComponent<engine::Camera>();
    camera.fieldOfView = fieldOfView;
    return camera;
}

ShotSignals& signalsOf(const SoldierParts& s) { return *s.root->getComponent<ShotSignals>(); }

// What one soldier did, frame by frame, until `limit` scaled seconds; times from the start.
struct Timeline {
    std::optional<double> firstWarning, firstShot, firstHit, warmUpOver;
    bool aimLineWhileWarning = true;  // every warning frame also showed the aim line
    bool aimLineAfterWarmUp = false;  // the line stood on after the warning ended
};
Timeline watch(SquadWorld& w, const SoldierParts& s, const PlayerTarget& player, double limit) {
    Timeline t;
    const double start = w.world.time().time;
    const std::size_t hitsBefore = player.hits.size();
    while (w.world.time().time - start < limit) {
        w.world.runFrame(kFrame);
        const double now = w.world.time().time - start;
        if (s.ai->warning()) {
            if (!t.firstWarning) t.firstWarning = now;
            t.aimLineWhileWarning = t.aimLineWhileWarning && signalsOf(s).aimLineShown();
        } else if (t.firstShot) {
            if (!t.warmUpOver) t.warmUpOver = now;
            t.aimLineAfterWarmUp = t.aimLineAfterWarmUp || signalsOf(s).aimLineShown();
        }
        if (!t.firstShot && s.gun->shotsFired() > 0) t.firstShot = now;
        if (!t.firstHit && player.hits.size() > hitsBefore) t.firstHit = now;
    }
    return t;
}

}  // namespace

TEST(Fairness, TheAimShowsAndTheWarmUpShotsGoWideBeforeAnyHit) {
    for (float d : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        SquadWorld w;
        w.world.random().seed(11);
        SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(d)), {0, 0, 0});
        PlayerTarget& player = w.player({0, 0, 10});
        giveCamera(w, player, 180);  // looking at the soldier
        Timeline t = watch(w, s, player, 12);
        ASSERT_TRUE(t.firstWarning && t.firstShot && t.firstHit);
        EXPECT_LE(*t.firstWarning, kFrame * 1.5) << "the aim shows as soon as it has seen the player";
        EXPECT_TRUE(t.aimLineWhileWarning);
        EXPECT_GE(*t.firstShot - *t.firstWarning, reactionSeconds(d) - kFrame * 2);
        EXPECT_GE(*t.firstHit - *t.firstShot, warmUpSeconds(d) - kFrame) << "a hit inside the warm-up";
        EXPECT_GE(s.ai->wideShots(), 2) << "the warm-up is heard as shots, not silence";
        // The warning lasts the warm-up, then the line goes and the shots may tell.
        ASSERT_TRUE(t.warmUpOver);
        EXPECT_NEAR(*t.warmUpOver - *t.firstShot, warmUpSeconds(d), kFrame * 1.5);
        EXPECT_FALSE(t.aimLineAfterWarmUp);
    }
}

TEST(Fairness, OutOfSightForAMomentTheNextShotsWarmUpAgain) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(1)), {0, 0, 0});
    PlayerTarget& player = w.player({0, 0, 10});
    giveCamera(w, player, 180);
    w.run(3);
    ASSERT_FALSE(player.hits.empty());
    ASSERT_FALSE(s.ai->warning());
    // A wall slides between them for longer than a sight break, shorter than losing the player.
    engine::GameObject& wall = w.box({0, 1.5f, 5}, {4, 3, 0.5f}, "Wall");
    w.run(s.ai->tuning.sightBreakSeconds + 0.05);
    ASSERT_EQ(s.ai->state(), SoldierState::Combat);
    wall.hide();
    const int wideBefore = s.ai->wideShots();
    Timeline t = watch(w, s, player, 3);
    ASSERT_TRUE(t.firstWarning && t.firstShot && t.firstHit && t.warmUpOver);
    EXPECT_LE(*t.firstWarning, kFrame * 1.5) << "the aim shows again at once";
    EXPECT_TRUE(t.aimLineWhileWarning);
    EXPECT_GE(s.ai->wideShots() - wideBefore, 2);
    // No hit before the warm-up has run again from the first shot after the break.
    EXPECT_GE(*t.firstHit - *t.firstShot, warmUpSeconds(1) - kFrame);
}

TEST(Fairness, AShooterOffScreenWaitsForTheTurnAnswerOneOnScreenDoesNot) {
    struct Case {
        const char* name;
        float cameraYaw;  // the soldier stands at -Z of the player: in front at yaw 180
        bool onScreen;
    };
    const Case cases[] = {
        {"straight behind", 0, false},
        // 16:9 at 60 degrees high: the view reaches 46 degrees a side, the margin 8 more.
        {"beside, past the edge of the view", 180 - 65, false},
        {"in front", 180, true},
        {"near the edge, inside it", 180 + 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquadWorld w;
        w.world.random().seed(3);
        SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(1)), {0, 0, 0});
        PlayerTarget& player = w.player({0, 0, 10});
        giveCamera(w, player, c.cameraYaw);
        ASSERT_EQ(withinView(player.gameObject(), s.ai->eyePosition(), 16.0f / 9, s.ai->tuning.viewMarginDegrees),
                  c.onScreen);
        Timeline t = watch(w, s, player, 6);
        ASSERT_TRUE(t.firstShot && t.firstHit);
        const double firstHitAfter = *t.firstHit - *t.firstShot;
        if (c.onScreen) {
            EXPECT_LT(firstHitAfter, s.ai->tuning.turnAnswerSeconds) << "hits as soon as its warm-up is over";
        } else {
            EXPECT_GE(firstHitAfter, s.ai->tuning.turnAnswerSeconds - kFrame);
        }
    }
}

TEST(Fairness, TheViewIsTheCameraWidthForTheScreenPlusTheMargin) {
    struct Case {
        const char* name;
        float fieldOfView, aspect, bearing;
        bool seen;
    };
    // 60 degrees high on a 16:9 screen is about 91 wide; a 20 degree zoom is about 35 wide.
    const Case cases[] = {
        {"ahead", 60, 16.0f / 9, 0, true},
        {"at the screen's edge", 60, 16.0f / 9, 45, true},
        {"in the margin", 60, 16.0f / 9, 52, true},
        {"past the margin", 60, 16.0f / 9, 56, false},
        {"past it on a narrow screen", 60, 4.0f / 3, 49, false},
        {"outside the zoomed view", 20, 16.0f / 9, 30, false},
        {"inside the zoomed view", 20, 16.0f / 9, 20, true},
        {"behind, the other side", 60, 16.0f / 9, -170, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquadWorld w;
        PlayerTarget& player = w.player({3, 0, 2});
        giveCamera(w, player, 30, c.fieldOfView);
        const float r = (30 + c.bearing) * engine::kDegToRad;
        const engine::Vec3 point = engine::Vec3{3, 1.0f, 2} + engine::Vec3{std::sin(r), 0, std::cos(r)} * 15.0f;
        EXPECT_EQ(withinView(player.gameObject(), point, c.aspect, 8), c.seen);
    }
    SquadWorld w;
    PlayerTarget& blind = w.player({0, 0, 0});
    EXPECT_TRUE(withinView(blind.gameObject(), {0, 1, -10}, 1.5f, 8)) << "no camera: nothing is off screen";
}

// True when some point of the segment lies inside `box` (shrunk by a millimetre, so touching
// its face does not count): sampled, so it does not lean on the ray cast it checks.
bool segmentEntersBox(engine::Vec3 from, engine::Vec3 to, engine::Vec3 center, engine::Vec3 size) {
    const engine::Vec3 half = size * 0.5f - engine::Vec3{1e-3f, 1e-3f, 1e-3f};
    for (int i = 0; i <= 2000; ++i) {
        const engine::Vec3 p = from + (to - from) * (static_cast<float>(i) / 2000) - center;
        if (std::fabs(p.x) < half.x && std::fabs(p.y) < half.y && std::fabs(p.z) < half.z) return true;
    }
    return false;
}

TEST(Fairness, NoShotReachesAPlayerBehindAWallOrLowCover) {
    struct Case {
        const char* name;
        engine::Vec3 soldier;
        engine::Vec3 boxCenter, boxSize;
        std::optional<engine::Vec3> headBox;  // a second box around the soldier's eyes
        bool hidden;                          // the player's aim point is out of the soldier's sight
    };
    // The player stands at the origin, 1.8 m tall, aim point 0.9 m up. The wall's end edge
    // nearest the player runs up through (1, y, 3.8).
    const engine::Vec3 wall{-1, 1.5f, 4}, wallSize{4, 3, 0.4f};
    const engine::Vec3 low{0, 0.6f, 1}, lowSize{3, 1.2f, 0.5f};
    const Case cases[] = {
        {"wall between", {0, 0, 12}, wall, wallSize, std::nullopt, true},
        {"soldier against the wall", {-1, 0, 4.36f}, wall, wallSize, std::nullopt, true},
        {"soldier off to the side, wall long", {9, 0, 9}, {0, 1.5f, 4}, {30, 3, 0.4f}, std::nullopt, true},
        // The line to the aim point touches the end edge: too close to call, so no shot.
        {"touching the wall's corner", {8.4f / 3.8f, 0, 8.4f}, wall, wallSize, std::nullopt, true},
        // It passes a centimetre clear of the edge: the soldier fires, and every shot that
        // would go through the wall stops there.
        {"grazing the wall's corner", {8.4f / 3.8f + 0.025f, 0, 8.4f}, wall, wallSize, std::nullopt, false},
        {"aim point just behind the corner", {1.95f, 0, 8.4f}, wall, wallSize, std::nullopt, true},
        {"eyes inside a box", {0, 0, 8}, {0, 0.3f, 20}, {0.5f, 0.5f, 0.5f}, engine::Vec3{0, 1.65f, 8}, true},
        // Crouched: the box's top is above the player's aim point, the head shows over it.
        {"low cover, straight on", {0, 0, 10}, low, lowSize, std::nullopt, true},
        {"low cover, from a slant", {3, 0, 9}, low, lowSize, std::nullopt, true},
        {"low cover, close in", {0, 0, 3}, low, lowSize, std::nullopt, true},
    };
    for (const Case& c : cases) {
        for (float d : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", difficulty " + std::to_string(d));
            SquadWorld w;
            PlayerTarget& player = w.player({0, 0, 0});
            giveCamera(w, player, 0);
            w.box(c.boxCenter, c.boxSize, "Cover");
            if (c.headBox) w.box(*c.headBox, {0.6f, 0.6f, 0.6f}, "HeadBox");
            const float yaw = std::atan2(-c.soldier.x, -c.soldier.z) * engine::kRadToDeg;
            SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(d)), c.soldier, yaw);
            // Held where it stands (walking round the box is a fair flank, not a shot through
            // it), and told where the player is, as by a hit: it turns and fights if it can.
            s.ai->moveSpeed = 0;
            s.ai->alert(aimPointOf(player.gameObject()));
            w.run(8);
            if (c.hidden) {
                EXPECT_FLOAT_EQ(player.taken, 0.0f);
                EXPECT_EQ(s.gun->shotsFired(), 0) << "no shot at what it cannot see";
            }
            if (!c.hidden && d == 1) {
                EXPECT_FALSE(player.hits.empty()) << "the clear line is fired along";
            }
            for (const fps::HitInfo& hit : player.hits) {
                EXPECT_FALSE(segmentEntersBox(s.ai->eyePosition(), hit.point, c.boxCenter, c.boxSize))
                    << "a hit through the box";
            }
        }
    }
}

TEST(Fairness, EachShotLeavesATracerToWhereItWentThatGoesAgain) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(1)), {0, 0, 0});
    PlayerTarget& player = w.player({0, 0, 10});
    ShotSignals& signals = signalsOf(s);
    engine::GameObject* tracer = signals.tracer.get();
    ASSERT_NE(tracer, nullptr);
    EXPECT_TRUE(engine::isWithin(*tracer, *s.root)) << "each copy has its own";
    EXPECT_TRUE(tracer->getComponent<engine::MeshRenderer>()->material.emissive);

    int shots = 0, shownRuns = 0, shownFrames = 0;
    bool was = false;
    for (int i = 0; i < 60 * 4; ++i) {
        w.world.runFrame(kFrame);
        const bool shot = s.gun->shotsFired() != shots;
        shots = s.gun->shotsFired();
        const bool now = signals.tracerShown();
        if (shot) {
            EXPECT_TRUE(now) << "shown in the frame of the shot";
            // From the muzzle, in front of the soldier, to where the shot ended.
            const auto* mesh = tracer->getComponent<engine::MeshRenderer>();
            const engine::Vec3 from =
                tracer->transform().position() - tracer->transform().forward() * (mesh->size.z / 2);
            const engine::Vec3 to = tracer->transform().position() + tracer->transform().forward() * (mesh->size.z / 2);
            EXPECT_NEAR(engine::distance(to, s.gun->lastShotTo()), 0, 1e-3);
            EXPECT_GT(from.z, 0.5f);
            EXPECT_LT(mesh->size.x, 0.1f);
        }
        if (now && !was) ++shownRuns;
        shownFrames += now ? 1 : 0;
        was = now;
    }
    ASSERT_GE(shots, 5);
    EXPECT_EQ(shownRuns, shots) << "one streak a shot";
    // About 0.1 s each at 60 frames a second.
    EXPECT_GE(shownFrames, shots * 5);
    EXPECT_LE(shownFrames, shots * 7);
    EXPECT_FALSE(player.hits.empty());

    // Once the soldier is dead, the last streak fades and nothing new is drawn.
    s.health->applyDamage(1000, {});
    w.run(0.5);
    EXPECT_FALSE(signals.tracerShown());
    EXPECT_FALSE(signals.aimLineShown());
}
