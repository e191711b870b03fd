// What each kind of tween moves, ping-pong, the spring landing, and objects that cannot move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tween/tween_world.h"

using engine::Vec3;
using tween::Ease;
using tween_testing::anchored;
using tween_testing::TweenWorld;

namespace {

// Checks which numbers each kind of tween changes and where it ends, for every ease, for ping-pong
// and for objects that are hidden or have no rectangle. Moves act on the anchored position and
// scaling on the transform's local scale, so the tests watch both, along with the local position,
// which must stay put. A tween that completes must land on its exact target before its call runs;
// a ping-pong one keeps going until it is cancelled.
TEST(TweenMoves, EachKindMovesOnlyItsOwnNumbersAndLandsExactly) {
    enum class Kind { X, Y, Anchored, Scale };
    struct Case {
        const char* name;
        Kind kind;
        // The single-axis kinds take their target from x, even the Y move: its row {77.7, 0, 0}
        // sends y to 77.7.
        Vec3 to;
        Vec3 expectedPosition;
        Vec3 expectedScale;
    };
    // Three different numbers, so a move that writes to the wrong axis shows up.
    const Vec3 startPos{3, 4, 5};
    const Vec3 startScale{1, 1, 1};
    const Case cases[] = {
        {"x", Kind::X, {-508.3f, 0, 0}, {-508.3f, 4, 5}, startScale},
        {"y", Kind::Y, {77.7f, 0, 0}, {3, 77.7f, 5}, startScale},
        {"anchored", Kind::Anchored, {0.1f, -0.2f, 0.3f}, {0.1f, -0.2f, 0.3f}, startScale},
        {"scale", Kind::Scale, {0.98f, 1.3f, 0.7f}, startPos, {0.98f, 1.3f, 0.7f}},
    };
    const Ease eases[] = {Ease::Linear, Ease::InOutSine, Ease::Spring};
    for (const Case& c : cases) {
        for (Ease e : eases) {
            SCOPED_TRACE(std::string(c.name) + " ease " + std::to_string(static_cast<int>(e)));
            TweenWorld w;
            auto& o = w.ui("o");
            anchored(o) = startPos;
            // Set apart from the anchored position, so a move that touched the local position
            // instead would be caught at the end.
            o.transform().setLocalPosition({9, 9, 9});
            auto& t = w.tweens();
            tween::Tweens::Ref ref = c.kind == Kind::X          ? t.moveX(o, c.to.x, 0.7)
                                     : c.kind == Kind::Y        ? t.moveY(o, c.to.x, 0.7)
                                     : c.kind == Kind::Anchored ? t.moveAnchored(o, c.to, 0.7)
                                                                : t.scale(o, c.to, 0.7);
            // The ease is set after the start but before any frame has run, so it shapes the whole
            // move.
            ref.ease(e);
            // 20 frames are about 0.33 s of the 0.7 s; the 40 that follow bring it to 1 s, safely
            // past the end.
            w.frames(20);
            EXPECT_FALSE(anchored(o) == startPos && o.transform().localScale() == startScale)
                << "nothing moved by mid-way";
            w.frames(40);
            EXPECT_FALSE(w.tweens().isRunning(ref));
            // Compared without a tolerance: a target such as -508.3 must be reached to the last
            // bit, not within a rounding error.
            EXPECT_EQ(anchored(o), c.expectedPosition);
            EXPECT_EQ(o.transform().localScale(), c.expectedScale);
            EXPECT_EQ(o.transform().localPosition(), (Vec3{9, 9, 9}));
        }
    }
}

TEST(TweenMoves, PingPongGoesToTheTargetAndBackForeverWithoutCompleting) {
    TweenWorld w;
    w.world.time().setTimeScale(0);
    auto& hand = w.ui("hand");
    anchored(hand).x = 100;
    int completions = 0;
    // From 100 to -500 is 600 units in 60 frames, 10 a frame, so frame 30 is at 100 - 300 = -200,
    // and frame 90 is there again on the way back.
    auto id = w.tweens().moveX(hand, -500, 1.0).pingPong().onComplete([&] { ++completions; });
    struct Sample {
        int frame;
        float x;
    };
    // Linear, 1 s each way, sampled through three round trips.
    const Sample samples[] = {{30, -200},  {60, -500}, {90, -200},  {120, 100}, {150, -200},
                              {180, -500}, {240, 100}, {330, -200}, {360, 100}};
    int at = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the start, so this runs just the difference: from 30 to 60 is
        // 30 frames.
        w.frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(anchored(hand).x, s.x, 0.01f) << "frame " << s.frame;
    }
    EXPECT_TRUE(w.tweens().isRunning(id));
    EXPECT_EQ(completions, 0);
    w.tweens().cancel(id);
    EXPECT_FALSE(w.tweens().isRunning(id));
}

TEST(TweenMoves, PingPongWithAnEaseStaysBetweenItsEnds) {
    TweenWorld w;
    auto& hand = w.ui("hand");
    w.tweens().moveY(hand, 50, 0.5).pingPong().ease(Ease::InOutSine);
    float lo = 0, hi = 0;
    // 240 frames are 4 s, eight halves of 0.5 s. The extremes are taken each frame, since an
    // overrun at a turn could last a single frame.
    for (int i = 0; i < 240; ++i) {
        w.frames(1);
        lo = std::min(lo, anchored(hand).y);
        hi = std::max(hi, anchored(hand).y);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 50.0f);
    EXPECT_GT(hi, 49.9f);
}

TEST(TweenMoves, TheSpringMoveOvershootsOnTheWayAndEndsExactlyOnItsTarget) {
    TweenWorld w;
    // Game time almost stands still, so finishing within 60 frames shows that the move runs on
    // unscaled time.
    w.world.time().setTimeScale(0.001);
    auto& panel = w.ui("missionComplete");
    anchored(panel) = {0, -1200, 0};
    bool completed = false;
    w.tweens().moveAnchored(panel, {0, 0, 0}, 1.0).ease(Ease::Spring).onComplete([&] {
        completed = true;
        EXPECT_EQ(anchored(panel), (Vec3{0, 0, 0}));  // final value before the call
    });
    float highest = -1200;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        // The overshoot exists only between frames of the move, since it ends on 0, so the peak
        // has to be tracked along the way.
        highest = std::max(highest, anchored(panel).y);
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(highest, 0.0f);  // went past the target on the way
    EXPECT_EQ(anchored(panel), (Vec3{0, 0, 0}));
}

TEST(TweenMoves, AnObjectWithoutARectangleGetsAnIdButNoMove) {
    TweenWorld w;
    auto& plain = w.scene().create("plain");
    plain.transform().setLocalPosition({1, 2, 3});
    int completions = 0;
    auto before = w.tweens().scale(plain, {2, 2, 2}, 0.1);
    // The refused move still returns a ref, and chaining settings onto it must be harmless; its
    // completion call must not run.
    auto refused = w.tweens().moveX(plain, 50, 0.1).onComplete([&] { ++completions; });
    auto refusedToo = w.tweens().moveAnchored(plain, {5, 5, 5}, 0.1).delay(1);
    auto after = w.tweens().moveY(w.ui("panel"), 5, 0.1);
    EXPECT_GT(refused.id(), before.id());
    EXPECT_GT(refusedToo.id(), refused.id());
    EXPECT_GT(after.id(), refusedToo.id());
    EXPECT_FALSE(w.tweens().isRunning(refused));
    EXPECT_FALSE(w.tweens().isRunning(refusedToo));
    // The scale of the plain object and the panel's move; the two refused moves are not among
    // them.
    EXPECT_EQ(w.tweens().runningCount(), 2u);
    ASSERT_EQ(w.errors.size(), 2u);
    EXPECT_NE(w.errors[0].find("\"plain\""), std::string::npos) << w.errors[0];
    // Two seconds outlast the 1 s delay and 0.1 s length of the second refused move, so one that
    // had been kept by mistake would have had time to act.
    w.frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(plain.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(plain.transform().localScale(), (Vec3{2, 2, 2}));  // scaling needs no rectangle
}

TEST(TweenMoves, AHiddenObjectKeepsMoving) {
    TweenWorld w;
    auto& parent = w.ui("parent");
    auto& hint = w.scene().createUi("lookAround", &parent);
    // Hides the hint through its parent, not directly; the move must reach its end and make its
    // call all the same.
    parent.hide();
    int completions = 0;
    w.tweens().moveX(hint, 30, 0.5).onComplete([&] { ++completions; });
    w.frames(30);
    EXPECT_EQ(anchored(hint).x, 30.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
