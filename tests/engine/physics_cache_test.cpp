// Kept world boxes and the trigger sweep's kept order: moves, switches and removals between
// frames must show in the next ray cast, overlap query and trigger step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// A wall two metres ahead of the origin, hung under a holder, and a ray along +Z at it.
struct Range {
    GameObject* holder;
    GameObject* wallObject;
    BoxCollider* wall;
};

Range buildRange(TestWorld& t) {
    Range r{};
    r.holder = &t.scene().create("holder");
    r.wallObject = &t.scene().create("wall", r.holder);
    r.wallObject->transform().setLocalPosition({0, 0, 2});
    r.wall = &r.wallObject->addComponent<BoxCollider>();
    return r;
}

bool rayHitsWall(TestWorld& t, const Range& r) {
    RaycastHit hit;
    return t.world.physics().raycast({0, 0, 0}, {0, 0, 1}, 10, hit) && hit.collider == r.wall;
}

bool overlapFindsWall(TestWorld& t, const Range& r) {
    auto found = t.world.physics().overlapBox({{-0.2f, -0.2f, 1.8f}, {0.2f, 0.2f, 2.2f}});
    return std::find(found.begin(), found.end(), r.wall) != found.end();
}

}  // namespace

TEST(PhysicsCache, QueriesSeeEveryChangeMadeBetweenFrames) {
    struct Case {
        const char* name;
        std::function<void(Range&)> change;
        bool stillThere;
    };
    const Case cases[] = {
        {"holder moved aside",
         [](Range& r) {
             r.holder->transform().setLocalPosition({5, 0, 0});
         },
         false},
        {"holder turned away",
         [](Range& r) {
             r.holder->transform().rotateLocal({0, 1, 0}, 90);
         },
         false},
        {"holder shrunk to nothing near",
         [](Range& r) {
             r.holder->transform().setLocalScale({0.1f, 0.1f, 10});
         },
         false},
        {"wall moved under another root",
         [](Range& r) {
             r.wallObject->setParent(&r.holder->scene().create("far"));
             r.wallObject->transform().setLocalPosition({9, 9, 9});
         },
         false},
        {"wall put under a root aside, its locals kept",
         [](Range& r) {
             GameObject& aside = r.holder->scene().create("aside");
             aside.transform().setLocalPosition({5, 0, 0});
             r.wallObject->setParent(&aside, false);
         },
         false},
        {"wall put under a root aside, keeping its place",
         [](Range& r) {
             GameObject& aside = r.holder->scene().create("aside");
             aside.transform().setLocalPosition({5, 0, 0});
             (void)aside.transform().position();
             r.wallObject->setParent(&aside, true);
         },
         true},
        {"holder put under a root aside, its locals kept",
         [](Range& r) {
             GameObject& aside = r.holder->scene().create("aside");
             aside.transform().setLocalPosition({5, 0, 0});
             r.holder->setParent(&aside, false);
         },
         false},
        {"collider switched off", [](Range& r) { r.wall->setEnabled(false); }, false},
        {"collider switched off and on",
         [](Range& r) {
             r.wall->setEnabled(false);
             r.wall->setEnabled(true);
         },
         true},
        {"holder hidden", [](Range& r) { r.holder->hide(); }, false},
        {"box moved off the ray",
         [](Range& r) {
             r.wall->setCenter({3, 0, 0});
         },
         false},
        {"holder moved and back",
         [](Range& r) {
             r.holder->transform().setLocalPosition({5, 0, 0});
             (void)r.wall->worldBounds();
             r.holder->transform().setLocalPosition({});
         },
         true},
    };
    for (const Case& k : cases) {
        TestWorld t;
        Range r = buildRange(t);
        t.frames(1);
        ASSERT_TRUE(rayHitsWall(t, r)) << k.name;
        ASSERT_TRUE(overlapFindsWall(t, r)) << k.name;
        k.change(r);
        EXPECT_EQ(rayHitsWall(t, r), k.stillThere) << k.name << ": ray cast";
        EXPECT_EQ(overlapFindsWall(t, r), k.stillThere) << k.name << ": overlap";
        t.frames(1);
        EXPECT_EQ(rayHitsWall(t, r), k.stillThere) << k.name << ": ray cast a frame later";
    }
}

TEST(PhysicsCache, AColliderDestroyedOrAddedBetweenFramesLeavesAndJoinsTheSweep) {
    TestWorld t;
    GameObject& volume = t.scene().create("volume");
    volume.addComponent<BoxCollider>().isTrigger = true;
    volume.addComponent<Recorder>(t.journal, "volume");
    GameObject& first = t.scene().create("first");
    first.addComponent<BoxCollider>();
    t.frames(2);
    first.destroy();
    t.frames(1);
    // A newcomer overlapping from its first frame gets its enter; the destroyed one is not
    // reported again.
    t.take();
    GameObject& second = t.scene().create("second");
    second.addComponent<BoxCollider>();
    t.frames(2);
    auto j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter second"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter first"), 0);
}

TEST(PhysicsCache, TriggersEnterWhenAParentMoveBringsTheBoxesTogether) {
    TestWorld t;
    GameObject& carrier = t.scene().create("carrier");
    carrier.transform().setLocalPosition({-10, 0, 0});
    GameObject& sensor = t.scene().create("sensor", &carrier);
    sensor.transform().setLocalPosition({0, 0, 3});
    sensor.addComponent<BoxCollider>().isTrigger = true;
    sensor.addComponent<Recorder>(t.journal, "sensor");
    GameObject& crate = t.scene().create("crate");
    crate.transform().setLocalPosition({0, 0, 3});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Recorder>(t.journal, "crate");
    t.frames(2);
    auto j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "sensor:enter crate"), 0);
    carrier.transform().setLocalPosition({0.3f, 0, 0});  // only the parent moves
    t.frames(2);
    j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "sensor:enter crate"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "crate:enter sensor"), 1);
    carrier.transform().rotateLocal({0, 1, 0}, 180);  // the sensor swings to the far side
    t.frames(1);
    carrier.transform().rotateLocal({0, 1, 0}, 180);  // and back: a new enter
    t.frames(1);
    j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "sensor:enter crate"), 1);
}
