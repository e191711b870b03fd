// A soldier on the move and falling: feet planted on the ground while the body walks or runs
// over them, every change of pose a cross-fade, flinches and falls along the shot, and a fall
// that rests on what it meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/render_model.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_idle.h"
#include "platform/squad/soldier_pose.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

namespace {

constexpr double kFrame = 1.0 / 60;

struct MotionWorld : squad_test::PosedSoldierWorld {
    using PosedSoldierWorld::PosedSoldierWorld;
    float sole(std::string_view boot) { return lowestPointOf(*part(boot).getComponent<engine::MeshRenderer>()).y; }
    // `way` in the soldier's own space: +Z ahead, +X to his right.
    void stepForward(float metres, engine::Vec3 way = {0, 0, 1}) {
        engine::Transform& t = s.root->transform();
        t.setLocalPosition(t.localPosition() + t.rotation() * way.normalized() * metres);
        world.runFrame(kFrame);
    }
};

// Every drawn part of the soldier, visited with its lowest point.
void eachLowest(engine::GameObject& o, const std::function<void(const std::string&, engine::Vec3)>& visit) {
    if (const auto* mesh = o.getComponent<engine::MeshRenderer>(); mesh && mesh->enabled() && o.activeInHierarchy())
        visit(o.name, lowestPointOf(*mesh));
    for (engine::GameObject* ch : o.children()) eachLowest(*ch, visit);
}

// Walking and running, the lower foot is on the ground every frame, and a foot that stands on
// the ground stays where it stands until it lifts: the cycle follows the ground covered.
TEST(SoldierMotion, FeetStayOnTheGroundAndPlantedFeetDoNotSlide) {
    struct Case {
        float speed;  // metres per second
        engine::Vec3 way;
        float minLift;   // the swinging foot's highest clearance, metres
        float runBlend;  // how much of a run the cycle is
    };
    const Case cases[] = {{1.2f, {0, 0, 1}, 0.05f, 0.0f},   {3.0f, {0, 0, 1}, 0.08f, 0.65f},
                          {5.5f, {0, 0, 1}, 0.12f, 1.0f},   {3.0f, {1, 0, 0}, 0.08f, 0.65f},
                          {2.0f, {-1, 0, -1}, 0.06f, 0.1f}, {1.2f, {0, 0, -1}, 0.05f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " toward " + std::to_string(c.way.x) + ", " +
                     std::to_string(c.way.z));
        MotionWorld w({2, 0.5f, -3}, 30);
        for (int i = 0; i < 60; ++i) w.stepForward(c.speed * static_cast<float>(kFrame), c.way);  // into the stride
        EXPECT_NEAR(w.pose->runBlend(), c.runBlend, 0.05f);
        float lift = 0, slide = 0;
        struct Foot {
            std::string_view boot;
            bool planted = false;
            engine::Vec3 plantedAt{};
        };
        Foot feet[] = {{"lookBootLeft"}, {"lookBootRight"}};
        for (int i = 0; i < 150; ++i) {
            w.stepForward(c.speed * static_cast<float>(kFrame), c.way);
            const float low = std::min(w.sole("lookBootLeft"), w.sole("lookBootRight"));
            ASSERT_NEAR(low, 0.5f, 0.01f) << "frame " << i << ": the lower foot is off the ground";
            for (Foot& f : feet) {
                const float h = w.sole(f.boot) - 0.5f;
                lift = std::max(lift, h);
                const engine::Vec3 at = w.part(f.boot).transform().position();
                if (h < 0.002f) {
                    if (!f.planted) f.plantedAt = at;
                    f.planted = true;
                    slide = std::max(slide, engine::distance(at, f.plantedAt));
                } else {
                    f.planted = false;
                }
            }
        }
        EXPECT_GT(lift, c.minLift) << "the swinging foot clears the ground";
        EXPECT_LT(slide, 0.02f) << "a planted foot slid";
    }
}

// Starting to walk, aiming, firing, being hit, lowering the rifle to reload and stopping: each
// change fades in over frames, no joint jumps from one frame to the next.
TEST(SoldierMotion, EveryChangeOfPoseIsACrossFadeNotASnap) {
    MotionWorld w;
    w.run(0.3);
    std::array<engine::Quat, kJointCount> before{};
    auto joint = [&](int i) -> engine::GameObject& { return w.part(jointName(static_cast<Joint>(i))); };
    for (int i = 0; i < kJointCount; ++i) before[static_cast<std::size_t>(i)] = joint(i).transform().localRotation();
    float worst = 0, legs = 0;
    float reloadSeen = 0, flinchSeen = 0, recoilSeen = 0;
    auto frame = [&](float walk) {
        if (walk > 0)
            w.stepForward(walk);
        else
            w.world.runFrame(kFrame);
        for (int i = 0; i < kJointCount; ++i) {
            const engine::Quat now = joint(i).transform().localRotation();
            const engine::Quat d = before[static_cast<std::size_t>(i)].inverse() * now;
            const float degrees = 2.0f * std::acos(std::clamp(std::fabs(d.w), 0.0f, 1.0f)) * 57.29578f;
            // The legs step quickest; everything else moves only by cross-fades.
            (i >= static_cast<int>(Joint::HipLeft) ? legs : worst) =
                std::max(i >= static_cast<int>(Joint::HipLeft) ? legs : worst, degrees);
            before[static_cast<std::size_t>(i)] = now;
        }
        reloadSeen = std::max(reloadSeen, w.pose->reloadBlend());
        flinchSeen = std::max(flinchSeen, w.pose->flinchBlend());
        recoilSeen = std::max(recoilSeen, w.pose->recoilBlend());
    };
    for (int i = 0; i < 60; ++i) frame(0.05f);  // off at a jog
    w.s.aim->aimAt({0, 1.4f, 30});
    for (int i = 0; i < 40; ++i) frame(0.05f);
    w.s.gun->fire({0, 1.5f, 0}, {0, 0, 1});
    for (int i = 0; i < 20; ++i) frame(0);
    w.s.health->applyDamage(5, {{0, 1.2f, 0}, {1, 0, 0}, nullptr});
    for (int i = 0; i < 30; ++i) frame(0);
    w.s.aim->stopAiming();
    for (int i = 0; i < 150; ++i) frame(0);
    EXPECT_GT(recoilSeen, 0.5f);
    EXPECT_GT(flinchSeen, 0.9f);
    EXPECT_GT(reloadSeen, 0.9f) << "lowering the rifle after firing reloads it";
    EXPECT_EQ(w.pose->reloadBlend(), 0.0f) << "and the reload ends";
    // At 60 frames a second: a knee swinging through a jogging step turns up to about 12 degrees
    // a frame; a snap would show as a jump of the full difference between two poses.
    EXPECT_LT(legs, 15.0f);
    EXPECT_LT(worst, 5.0f);
}

// Hit from a side, the upper body rocks away from the shot for an instant and comes back.
TEST(SoldierMotion, AHitRocksTheBodyTheWayTheShotTravelled) {
    struct Case {
        engine::Vec3 travel;  // in the soldier's own space: he faces +Z
        engine::Vec3 rocks;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, -1}}, {{0, 0, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 0}}, {{-1, 0, 0}, {-1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("shot travelling " + std::to_string(c.travel.x) + ", " + std::to_string(c.travel.z));
        MotionWorld w({1, 0, 1}, 90);
        w.s.ai->setEnabled(false);  // he would turn to face the shot and aim back
        w.s.aim->setEnabled(false);
        w.run(0.3);
        const engine::Quat facing = w.s.root->transform().rotation();
        const engine::Vec3 head = w.part("lookHelmet").transform().position();
        w.s.health->applyDamage(5, {head, facing * c.travel, nullptr});
        float most = -1;
        for (int i = 0; i < 12; ++i) {
            w.world.runFrame(kFrame);
            most = std::max(most, engine::dot(w.part("lookHelmet").transform().position() - head, facing * c.rocks));
        }
        EXPECT_GT(most, 0.08f);
        w.run(0.5);
        EXPECT_LT(engine::distance(w.part("lookHelmet").transform().position(), head), 0.005f) << "and back";
    }
}

// Killed by a shot, he falls the way it travelled, onto whatever is under him: the ground, or a
// block of cover behind him that he comes to rest on. No part ends inside either.
TEST(SoldierMotion, TheFallGoesAlongTheShotAndRestsOnWhatItMeets) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        engine::Vec3 travel;  // the shot's, in the soldier's own space
        engine::Vec3 falls;   // the way he goes down, the same
        bool coverBehind;
    };
    const Case cases[] = {
        {"shot from the front, on his back", {0, 0, -1}, {0, 0, -1}, false},
        {"shot from behind, on his face", {0, 0, 1}, {0, 0, 1}, false},
        {"shot from the left, to the right", {1, 0, 0}, {1, 0, 0}, false},
        {"shot from the right and below, to the left", {-1, 0.3f, 0}, {-1, 0, 0}, false},
        {"a hit that says no way, on his back", {0, 0, 0}, {0, 0, -1}, false},
        {"a hit whose way is not a number, on his back", {nan, 0, 1}, {0, 0, -1}, false},
        {"shot from the front against a wall", {0, 0, -1}, {0, 0, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 feet{3, 0.4f, -2};
        MotionWorld w(feet, 90);
        w.box(feet + engine::Vec3{0, -0.5f, 0}, {20, 1, 20}, "Ground");
        const engine::Quat facing = engine::Quat::euler(0, 90, 0);
        // A block of cover, waist high, half a metre behind his heels, across his back (he
        // faces +X: the block runs along Z).
        const engine::Vec3 coverAt = feet + engine::Vec3{-0.9f, 0.5f, 0};
        const engine::Vec3 coverSize{0.6f, 1.0f, 3};
        if (c.coverBehind) w.box(coverAt, coverSize, "Cover");
        w.run(0.3);
        w.s.health->applyDamage(1000, {feet, facing * c.travel, nullptr});
        // He goes slack with the fall, not ahead of it: a quarter of the way down the arms
        // are not yet thrown over his head.
        w.run(0.15);
        EXPECT_LT(w.pose->deadBlend(), 0.5f);
        w.run(1.85);
        ASSERT_TRUE(w.s.ragdoll->resting());
        EXPECT_EQ(w.pose->deadBlend(), 1.0f) << "slack once he lies";
        const engine::Vec3 head = w.s.head->transform().position() - feet;
        const engine::Vec3 along = facing * c.falls;
        if (c.coverBehind) {
            EXPECT_LT(w.s.ragdoll->tippedDegrees(), 80.0f) << "held up by the block";
            EXPECT_GT(head.y, 0.9f) << "leaning on the block";
        } else {
            EXPECT_GT(engine::dot(head, along), 1.3f) << "fell the way the shot went";
            EXPECT_LT(head.y, 0.35f);
        }
        float closest = std::numeric_limits<float>::max();
        eachLowest(*w.s.root, [&](const std::string& name, engine::Vec3 low) {
            // What is under this point: the block's top where it is over the block, else the ground.
            const engine::Vec3 inBlock = low - coverAt;
            const bool overBlock =
                c.coverBehind && std::fabs(inBlock.x) < coverSize.x / 2 && std::fabs(inBlock.z) < coverSize.z / 2;
            const float surface = overBlock ? coverAt.y + coverSize.y / 2 : feet.y;
            EXPECT_GT(low.y, surface - 0.01f) << name << " sinks into what it rests on";
            closest = std::min(closest, low.y - surface);
            if (c.coverBehind) {  // or against the block's side
                const engine::Vec3 h = coverSize * 0.5f;
                const engine::Vec3 out{std::max(0.0f, std::fabs(inBlock.x) - h.x),
                                       std::max(0.0f, std::fabs(inBlock.y) - h.y),
                                       std::max(0.0f, std::fabs(inBlock.z) - h.z)};
                closest = std::min(closest, out.length());
            }
        });
        EXPECT_LT(closest, 0.02f) << "resting on something, not floating";
    }
}

// The menu's figure breathes, and glances from side to side now and then.
TEST(SoldierMotion, TheMenusFigureBreathesAndLooksAround) {
    SquadWorld w;
    engine::GameObject& figure = w.scene().create("figure");
    buildSoldierFigure(w.scene(), figure);
    auto* idle = figure.getComponent<SoldierIdle>();
    ASSERT_NE(idle, nullptr);
    engine::GameObject& chest = *figure.findChild("lookVest");
    float chestLow = 10, chestHigh = -10, lookLeft = 0, lookRight = 0;
    int turns = 0;
    float lastLook = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        w.world.runFrame(kFrame);
        const engine::Vec3 forward = chest.transform().forward();
        chestLow = std::min(chestLow, forward.y);
        chestHigh = std::max(chestHigh, forward.y);
        const engine::Vec3 face = figure.findChild("lookFace")->transform().position() -
                                  figure.findChild(joints::kNeck)->transform().position();
        const float look = std::atan2(face.x, face.z) * 57.29578f;
        lookLeft = std::min(lookLeft, look);
        lookRight = std::max(lookRight, look);
        EXPECT_LT(std::fabs(idle->lookDegreesNow() - lastLook), 5.0f) << "the head turns, it does not jump";
        if ((idle->lookDegreesNow() > 10) != (lastLook > 10)) ++turns;
        lastLook = idle->lookDegreesNow();
    }
    EXPECT_GT(chestHigh - chestLow, 0.02f) << "the chest rises and falls";
    EXPECT_LT(chestHigh - chestLow, 0.15f) << "a breath, not a bow";
    EXPECT_LT(lookLeft, -15.0f);
    EXPECT_GT(lookRight, 15.0f);
    EXPECT_GE(turns, 2);
}

}  // namespace

namespace {

// Standing, walking or aiming, the body as drawn stays inside the hit boxes that take the
// shots (the arms and rifle held out in front are the exception, as they always were; so are
// the shins and boots of a long stride, which the boxes, fixed by the hit rules, do not follow).
TEST(SoldierMotion, TheDrawnBodyStaysInsideItsHitBoxes) {
    const char* body[] = {"lookHips",     "lookTorso",     "lookVest",      "lookPack",
                          "lookFace",     "lookHelmet",    "lookThighLeft", "lookThighRight",
                          "lookShinLeft", "lookShinRight", "lookBootLeft",  "lookBootRight"};
    for (float speed : {0.0f, 1.2f, 3.5f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        MotionWorld w({4, 0, 4}, 70);
        w.s.aim->aimAt({4, 1.5f, 30});
        for (int i = 0; i < 90; ++i) w.stepForward(speed * static_cast<float>(kFrame));
        for (const char* name : body) {
            const std::string_view n = name;
            if (speed > 0 && (n.starts_with("lookShin") || n.starts_with("lookBoot"))) continue;
            const engine::Vec3 at = w.part(name).transform().position();
            bool inside = false;
            for (HitBox* box : {w.s.head, w.s.body, w.s.legs}) {
                const engine::Vec3 local = box->transform().rotation().inverse() * (at - box->transform().position());
                const engine::Vec3 half = box->collider()->size() * 0.5f + engine::Vec3{0.05f, 0.05f, 0.05f};
                inside = inside ||
                         (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z);
            }
            EXPECT_TRUE(inside) << name << " is drawn outside the hit boxes";
        }
    }
}

}  // namespace
