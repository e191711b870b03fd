// Kept world boxes, the grid and the trigger step: moves, switches and removals, reported or
// made between frames, must show in the next ray cast, overlap query and trigger step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine/random.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// A wall two metres ahead of the origin, hung under a holder, and a ray along +Z at it.
struct Range {
    // Parent of the wall. Cases that change only this object test whether the wall's kept box
    // follows a change further up.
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

// A hit on some other collider counts as no hit. The collider is compared only after the ray cast
// has reported success and filled in the hit.
bool rayHitsWall(TestWorld& t, const Range& r) {
    RaycastHit hit;
    return t.world.physics().raycast({0, 0, 0}, {0, 0, 1}, 10, hit) && hit.collider == r.wall;
}

bool overlapFindsWall(TestWorld& t, const Range& r) {
    // A 0.4 m cube around (0, 0, 2), the place where the wall stands at first.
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
             // A quarter turn about Y takes +Z to +X, so the wall goes from (0, 0, 2) to (2, 0,
             // 0), off the ray.
             r.holder->transform().rotateLocal({0, 1, 0}, 90);
         },
         false},
        {"holder shrunk to nothing near",
         [](Range& r) {
             // The scale of 10 along Z also stretches the wall's offset: its centre goes from z 2
             // to z 20, while the ray ends at 10.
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
             // With its local position kept, (0, 0, 2) under a root at (5, 0, 0) becomes (5, 0, 2)
             // in the world.
             r.wallObject->setParent(&aside, false);
         },
         false},
        {"wall put under a root aside, keeping its place",
         [](Range& r) {
             GameObject& aside = r.holder->scene().create("aside");
             aside.transform().setLocalPosition({5, 0, 0});
             (void)aside.transform().position();
             // Here the world place is kept instead: the local position turns into (-5, 0, 2) and
             // the wall stays on the ray.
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
        {"wall hung under a prop seen to hold no collider, then the holder moved",
         [](Range& r) {
             GameObject& prop = r.holder->scene().create("prop", r.holder);
             RaycastHit hit;
             Physics& physics = r.holder->world().physics();
             // The small move gives the next ray cast a change under the holder to take in while
             // the prop has no collider below it.
             r.holder->transform().setLocalPosition({0, 0, 0.01f});
             (void)physics.raycast({0, 0, 0}, {0, 0, 1}, 10, hit);  // the prop is seen empty
             r.wallObject->setParent(&prop, true);
             (void)physics.raycast({0, 0, 0}, {0, 0, 1}, 10, hit);
             // The move must reach the wall through holder, prop and wall. If the prop were still
             // held to have no collider below it, the wall's old box would stay on the ray.
             r.holder->transform().setLocalPosition({5, 0, 0});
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
             // Moves the box within its object and leaves the transform alone, so this change has
             // to be noticed apart from moves.
             r.wall->setCenter({3, 0, 0});
         },
         false},
        {"holder moved and back",
         [](Range& r) {
             r.holder->transform().setLocalPosition({5, 0, 0});
             (void)r.wall->worldBounds();
             // The bounds were read at the aside place just before, so the box kept from there
             // must be dropped again.
             r.holder->transform().setLocalPosition({});
         },
         true},
    };
    for (const Case& k : cases) {
        TestWorld t;
        Range r = buildRange(t);
        t.frames(1);
        // Besides checking the setup, these first queries make the physics work out the wall's
        // box, so a box left stale by the change would show below.
        ASSERT_TRUE(rayHitsWall(t, r)) << k.name;
        ASSERT_TRUE(overlapFindsWall(t, r)) << k.name;
        k.change(r);
        // No frame runs between the change and these two queries; they must take in the change
        // themselves.
        EXPECT_EQ(rayHitsWall(t, r), k.stillThere) << k.name << ": ray cast";
        EXPECT_EQ(overlapFindsWall(t, r), k.stillThere) << k.name << ": overlap";
        // The frame's own physics work must not bring back the old state or lose the new one.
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
    // Both objects sit at the origin, so the enter for "first" is told here and dropped by the
    // take() further down.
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
    // Exactly one over two frames: a lasting overlap is told when it begins and not again.
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter second"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter first"), 0);
}

TEST(PhysicsCache, TriggersEnterWhenAParentMoveBringsTheBoxesTogether) {
    TestWorld t;
    GameObject& carrier = t.scene().create("carrier");
    // Puts the sensor at (-10, 0, 3) in the world, well away from the crate at (0, 0, 3).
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
    // The sensor arrives at (0.3, 0, 3), over the crate, without a change to its own local
    // position.
    carrier.transform().setLocalPosition({0.3f, 0, 0});  // only the parent moves
    t.frames(2);
    j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "sensor:enter crate"), 1);
    // Both sides hear of the same meeting, each with the other's name.
    EXPECT_EQ(std::count(j.begin(), j.end(), "crate:enter sensor"), 1);
    // Half a turn takes the sensor's offset from z 3 to z -3. The frame after it is needed for the
    // trigger step to see the two apart; without it the second turn would cancel the first unseen.
    carrier.transform().rotateLocal({0, 1, 0}, 180);  // the sensor swings to the far side
    t.frames(1);
    carrier.transform().rotateLocal({0, 1, 0}, 180);  // and back: a new enter
    t.frames(1);
    j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "sensor:enter crate"), 1);
}

namespace {

// Maps value() onto the range in a straight line: for -2 to 2, a value of 0.25 gives -1.
float between(Random& r, float lo, float hi) { return lo + (hi - lo) * r.value(); }

// The nearest solid box along the ray by a scan of every collider taking part, each box worked
// out from its object's transform: what the kept boxes and the grid must agree with.
struct Seen {
    // Null means that the ray met nothing; the distance then still holds the full reach and is no
    // hit.
    BoxCollider* collider = nullptr;
    float distance = 0;
    float runnerUp = std::numeric_limits<float>::infinity();  // the next nearest, to tell ties
};

// Clips the ray against each box axis by axis: every axis narrows the stretch from t0 to t1, and
// the box is met if something of it remains. A ray along +Z from the origin at a box from z 1.5 to
// 2.5 ends with t0 = 1.5, the distance of the hit.
Seen scanRay(Physics& physics, Vec3 origin, Vec3 dir, float maxDistance) {
    Seen best;
    best.distance = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    for (BoxCollider* c : physics.colliders(false)) {
        const Bounds b = c->worldBounds();
        const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
        // Starting t0 at 0 leaves out boxes behind the origin and gives distance 0 when the ray
        // begins inside a box.
        float t0 = 0, t1 = maxDistance;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            // The ray hardly moves along this axis, so dividing would be useless: it can meet the
            // box only if its origin already lies between the two faces.
            if (std::fabs(d[a]) < 1e-9f) {
                miss = o[a] < lo[a] || o[a] > hi[a];
                continue;
            }
            float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
            // With a negative direction the far face gives the smaller value, so the two are
            // swapped into entry and exit.
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            miss = t0 > t1;
        }
        if (miss) continue;
        if (t0 <= best.distance) {
            // The old best becomes a candidate for runner-up, but not on the first hit, when the
            // distance is only the reach. Boxes at 5, 3 and 4 leave the best at 3 and the
            // runner-up at 5, then 4.
            if (best.collider) best.runnerUp = std::min(best.runnerUp, best.distance);
            best.collider = c;
            best.distance = t0;
        } else {
            best.runnerUp = std::min(best.runnerUp, t0);
        }
    }
    return best;
}

}  // namespace

TEST(PhysicsCache, RaysAndOverlapsAgreeWithAFullScanWhileALevelChanges) {
    TestWorld t;
    // The fixed seed makes each run take the same steps, so a failing round number can be run
    // again.
    Random r(11);
    std::vector<GameObject*> roots, parts;
    auto addPart = [&](GameObject& parent) {
        GameObject& part = t.scene().create("part", &parent);
        part.transform().setLocalPosition({between(r, -2, 2), between(r, 0, 2), between(r, -2, 2)});
        BoxCollider& box = part.addComponent<BoxCollider>();
        box.setSize({between(r, 0.2f, 3), between(r, 0.2f, 3), between(r, 0.2f, 3)});
        // The upper end of range() is left out, as the indexing in pick() also relies on, so about
        // one part in eight is a trigger.
        box.isTrigger = r.range(0, 8) == 0;
        parts.push_back(&part);
    };
    for (int i = 0; i < 50; ++i) {
        GameObject& root = t.scene().create("root");
        root.transform().setLocalPosition({between(r, -40, 40), 0, between(r, -40, 40)});
        // A prop over the parts, with no collider of its own, like a pickup's model.
        t.scene().create("prop", &root).addComponent<Recorder>(t.journal, "prop");
        // One to three parts for each root.
        for (int k = r.range(1, 4); k > 0; --k) addPart(root);
        roots.push_back(&root);
    }
    t.frames(1);
    auto pick = [&](std::vector<GameObject*>& from) {
        // Needs a list that is not empty, since the index must name an existing element.
        return from[static_cast<std::size_t>(r.range(0, static_cast<int>(from.size())))];
    };
    const std::function<void()> changes[] = {
        [&] {
            pick(roots)->transform().setLocalPosition({between(r, -60, 60), 0, between(r, -60, 60)});
        },
        [&] {
            pick(roots)->transform().rotateLocal({0, 1, 0}, between(r, 0, 90));
        },
        [&] {
            pick(roots)->transform().setLocalScale({between(r, 0.5f, 2), 1, between(r, 0.5f, 2)});
        },
        [&] {
            pick(parts)->transform().setLocalPosition({between(r, -3, 3), between(r, 0, 2), between(r, -3, 3)});
        },
        [&] { pick(parts)->setParent(pick(roots), r.range(0, 2) == 0); },
        [&] {
            pick(parts)->getComponent<BoxCollider>()->setCenter({between(r, -1, 1), 0, between(r, -1, 1)});
        },
        [&] {
            pick(parts)->getComponent<BoxCollider>()->setSize({between(r, 0.2f, 4), 1, between(r, 0.2f, 4)});
        },
        [&] {
            BoxCollider* c = pick(parts)->getComponent<BoxCollider>();
            // Flips the state, so a later pick of the same part can bring its collider back.
            c->setEnabled(!c->enabled());
        },
        [&] { pick(roots)->setActive(r.range(0, 3) != 0); },
        [&] { addPart(*pick(roots)); },
        [&] {
            // A part moves and goes before any query sees the move.
            GameObject* gone = pick(parts);
            gone->transform().setLocalPosition({0, 50, 0});
            // Taken off the list before it is destroyed, so no later change can pick an object
            // that a coming frame will remove.
            parts.erase(std::find(parts.begin(), parts.end(), gone));
            gone->destroy();
        },
    };
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        // One to three changes pile up before the queries, so they also meet in combination, such
        // as a part moved under a root that has just been turned.
        for (int n = r.range(1, 4); n > 0; --n) changes[r.range(0, static_cast<int>(std::size(changes)))]();
        // In the other six rounds of seven the queries follow the changes with no frame between.
        if (round % 7 == 0) t.frames(1);  // removals happen, the trigger step runs
        const Vec3 origin{between(r, -50, 50), between(r, 0, 3), between(r, -50, 50)};
        const Vec3 dir = Vec3{between(r, -1, 1), between(r, -0.2f, 0.2f), between(r, -1, 1)}.normalized();
        // About one ray in ten has no end, which the search must handle without walking on for
        // ever.
        const float reach = r.range(0, 10) == 0 ? std::numeric_limits<float>::infinity() : between(r, 1, 80);
        if (dir.lengthSquared() == 0) continue;
        RaycastHit hit;
        const bool found = t.world.physics().raycast(origin, dir, reach, hit);
        // Comes after the engine's ray cast, as the scan reads worldBounds() of the colliders and
        // could otherwise bring kept boxes up to date for it.
        const Seen scan = scanRay(t.world.physics(), origin, dir, reach);
        ASSERT_EQ(found, scan.collider != nullptr) << "round " << round;
        if (found) {
            EXPECT_NEAR(hit.distance, scan.distance, 1e-3f) << "round " << round;
            // When two boxes lie within a millimetre of each other along the ray, rounding may
            // decide which comes first. With hits at 4.0 and 4.0005 either collider is accepted
            // and only the distance is checked.
            if (scan.runnerUp - scan.distance > 1e-3f) {
                EXPECT_EQ(hit.collider, scan.collider) << "round " << round;
            }
        }
        const Bounds box{origin - Vec3{3, 1, 3}, origin + Vec3{3, 1, 3}};
        // Filled in the order of colliders(), so the comparison asks for the same order from
        // overlapBox, not just the same set.
        std::vector<BoxCollider*> expected;
        for (BoxCollider* c : t.world.physics().colliders(false))
            if (c->worldBounds().overlaps(box)) expected.push_back(c);
        EXPECT_EQ(t.world.physics().overlapBox(box), expected) << "round " << round;
        compared += found ? 1 : 0;
    }
    EXPECT_GT(compared, 30);  // the rays met boxes often enough to mean something
}

TEST(PhysicsCache, EntersInOneFrameAreToldInOrderAlongX) {
    TestWorld t;
    GameObject& runner = t.scene().create("runner");
    runner.transform().setLocalPosition({0, 0, -20});
    // 20 wide, so at the origin it reaches from x -10 to 10 and covers the gates at -6, 0 and 6.
    runner.addComponent<BoxCollider>().setSize({20, 1, 1});
    runner.addComponent<Recorder>(t.journal, "runner");
    // Created out of order along X, so an order of creation would give gate6, gate-6, gate0 and
    // fail the check.
    for (float x : {6.0f, -6.0f, 0.0f}) {
        GameObject& gate = t.scene().create("gate" + std::to_string(static_cast<int>(x)));
        gate.transform().setLocalPosition({x, 0, 0});
        gate.addComponent<BoxCollider>().isTrigger = true;
    }
    // The runner is still 20 m away along Z, so this frame gets the starts done without an enter.
    t.frames(1);
    t.take();
    runner.transform().setLocalPosition({0, 0, 0});  // through all three gates at once
    t.frames(1);
    auto j = t.take();
    // Keeps the enter lines alone and leaves their order as it was, since that order is what is
    // checked.
    j.erase(
        std::remove_if(j.begin(), j.end(), [](const std::string& s) { return s.find(":enter") == std::string::npos; }),
        j.end());
    const std::vector<std::string> expected = {"runner:enter gate-6", "runner:enter gate0", "runner:enter gate6"};
    EXPECT_EQ(j, expected);
}
