// Trigger enters and ray casts against boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {
// Builds small worlds out of boxes and checks two things: who hears a trigger enter, and what a
// ray hits. The helper creates a named object with one collider and returns the collider, through
// which a test moves the object or adds a Recorder; the name is what the journal lines and hit
// checks compare. Trigger tests run frames and count lines in the journal, while ray tests cast
// straight after building, with no frame run in between.
BoxCollider& box(TestWorld& t, const char* name, Vec3 at, bool trigger, Vec3 size = {1, 1, 1}) {
    auto& o = t.scene().create(name);
    o.transform().setLocalPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.isTrigger = trigger;
    c.setSize(size);
    return c;
}
}  // namespace

TEST(Triggers, EnterIsDeliveredOnceToBothSidesWhenOverlapBegins) {
    TestWorld t;
    auto& volume = box(t, "volume", {0, 0, 0}, true);
    volume.gameObject().addComponent<Recorder>(t.journal, "volume");
    auto& player = box(t, "player", {5, 0, 0}, false);
    player.gameObject().addComponent<Recorder>(t.journal, "player");
    // The boxes start 5 apart, so this frame raises no enter. Emptying the journal drops the
    // start-up lines, and later counts cover only the move.
    t.frames(1);
    t.take();
    // Centres 0.5 apart make unit boxes overlap by 0.5 on x. Three frames of lasting overlap must
    // still give one enter per side, not one per frame.
    player.transform().setLocalPosition({0.5f, 0, 0});
    t.frames(3);
    auto j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter player"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "player:enter volume"), 1);
    // Leaving and coming back is a new enter; a switched-off volume does not react.
    player.transform().setLocalPosition({5, 0, 0});
    t.frames(1);
    volume.setEnabled(false);
    player.transform().setLocalPosition({0, 0, 0});
    t.frames(2);
    j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter player"), 0);
    // The player already stands inside the volume and does not move again, so switching the volume
    // on is all that can begin this overlap.
    volume.setEnabled(true);
    t.frames(1);
    j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "volume:enter player"), 1);
}

TEST(Triggers, TwoSolidBoxesRaiseNoEnter) {
    TestWorld t;
    box(t, "a", {0, 0, 0}, false).gameObject().addComponent<Recorder>(t.journal, "a");
    // The centres are 0.2 apart, so the boxes overlap by 0.8 and only the missing trigger flag can
    // keep the journal free of an enter.
    box(t, "b", {0.2f, 0, 0}, false);
    t.frames(2);
    auto j = t.take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:enter b"), 0);
}

TEST(Raycast, FindsTheNearestSolidBoxAndSkipsTriggersLayersAndTheShooter) {
    TestWorld t;
    box(t, "near", {0, 0, 5}, false);
    box(t, "far", {0, 0, 10}, false);
    // The fog is the first box ahead on the ray, with its face at 1.5, so hitting "near" proves
    // that triggers are passed over.
    box(t, "fog", {0, 0, 2}, true);
    // This box encloses the ray's origin, which is why the casts name its object as the one to
    // ignore.
    auto& shooter = box(t, "shooter", {0, 0, 0}, false);
    RaycastHit hit;
    ASSERT_TRUE(t.world.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kAllLayers, &shooter.gameObject()));
    EXPECT_EQ(hit.collider->gameObject().name, "near");
    // A unit box centred at z = 5 has its near face at 5 - 0.5 = 4.5, and that face looks back
    // along -z.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-6);
    EXPECT_FALSE(t.world.physics().raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit, kAllLayers, &shooter.gameObject()));
    t.scene().find("near")->layer = 3;
    // The mask has every bit set but bit 3, the layer "near" was just moved to, so the ray goes on
    // to "far".
    ASSERT_TRUE(t.world.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, ~(1u << 3), &shooter.gameObject()));
    EXPECT_EQ(hit.collider->gameObject().name, "far");
    EXPECT_FALSE(t.world.physics().raycast({0, 0, 0}, {0, 1, 0}, 100, hit, kAllLayers, &shooter.gameObject()));
    EXPECT_FALSE(t.world.physics().raycast({0, 0, 0}, {0, 0, 0}, 100, hit));  // no direction
}

TEST(Raycast, ReachesExactlyMaxDistanceFromAnywhereAndAnyDirection) {
    // A unit box whose near face is 4.5 along the ray; the ray stops short of it, exactly at
    // it, or goes on forever, from near the world's centre and far out, along an axis and not.
    struct Case {
        const char* what;
        Vec3 from;
        Vec3 direction;
        float maxDistance;
        Vec3 wall;  // the box's centre
        bool hits;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 slant = Vec3{1, 0, 1}.normalized();
    // Near the origin 4.499 is clearly short of 4.5, but floats around 100000 are about 0.008
    // apart, so the far-out case stops 0.01 short instead. The slanted ray starts at x = -4.5 and
    // reaches z = 4.5 at x = 0, after 4.5 * sqrt(2), about 6.36; it is tested 0.01 to either side
    // because that length is itself rounded.
    const Case cases[] = {
        {"short of the face", {0, 0, 0}, {0, 0, 1}, 4.499f, {0, 0, 5}, false},
        {"exactly at the face", {0, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, 5}, true},
        {"without end", {0, 0, 0}, {0, 0, 1}, inf, {0, 0, 5}, true},
        {"the longest finite ray", {0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::max(), {0, 0, 5}, true},
        {"far out, short of the face", {0, 0, 1e5f}, {0, 0, 1}, 4.49f, {0, 0, 1e5f + 5}, false},
        {"far out, exactly at the face", {0, 0, 1e5f}, {0, 0, 1}, 4.5f, {0, 0, 1e5f + 5}, true},
        {"slanted, short of the face", {-4.5f, 0, 0}, slant, 4.5f * std::sqrt(2.0f) - 0.01f, {0, 0, 5}, false},
        {"slanted, past the face", {-4.5f, 0, 0}, slant, 4.5f * std::sqrt(2.0f) + 0.01f, {0, 0, 5}, true},
        {"backwards", {0, 0, 0}, {0, 0, -1}, inf, {0, 0, 5}, false},
    };
    for (const Case& k : cases) {
        TestWorld t;
        box(t, "wall", k.wall, false);
        RaycastHit hit;
        EXPECT_EQ(t.world.physics().raycast(k.from, k.direction, k.maxDistance, hit), k.hits) << k.what;
    }
}
