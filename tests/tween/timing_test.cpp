// When tweens move and complete: unscaled time, the completing frame, and delays.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/tween/tween_world.h"

using tween::Ease;
using tween_testing::anchored;
using tween_testing::kFrame;
using tween_testing::TweenWorld;

namespace {

TEST(TweenTiming, RunsOnUnscaledTimeWhileTheWorldIsFrozen) {
    TweenWorld w;
    w.world.time().setTimeScale(0);
    auto& panel = w.ui("panel");
    int completions = 0;
    w.tweens().moveX(panel, 100, 1.0).onComplete([&] { ++completions; });
    w.frames(30);
    EXPECT_NEAR(anchored(panel).x, 50.0f, 1e-3f);
    w.frames(30);
    EXPECT_EQ(anchored(panel).x, 100.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(w.world.time().time, 0.0);  // the game clock never moved
    w.frames(30);
    EXPECT_EQ(completions, 1);
}

// A tween made at unscaled time T completes in the first frame whose time reaches
// T + delay + duration, whether it was made between frames or in a frame's updates (where the
// frame's time already counts), and whether or not the library existed before.
TEST(TweenTiming, CompletesInTheFirstFrameThatReachesItsEnd) {
    enum class Made { BeforeFrames, InUpdateOfFrame5, InUpdateOfFrame5FirstUse };
    struct Case {
        const char* name;
        Made made;
        double delay;
        double duration;
        double dt;
        std::uint64_t expectedFrame;
    };
    const Case cases[] = {
        {"half second", Made::BeforeFrames, 0, 0.5, kFrame, 30},
        {"with delay", Made::BeforeFrames, 0.25, 0.5, kFrame, 45},
        {"pulse half", Made::BeforeFrames, 0, 0.2, kFrame, 12},
        {"end between frames", Made::BeforeFrames, 0, 0.05, 1.0 / 30, 2},
        {"no length", Made::BeforeFrames, 0, 0, kFrame, 1},
        {"made in update", Made::InUpdateOfFrame5, 0, 0.5, kFrame, 35},
        {"made in update, delayed", Made::InUpdateOfFrame5, 0.1, 0.5, kFrame, 41},
        {"first use in update", Made::InUpdateOfFrame5FirstUse, 0, 0.5, kFrame, 35},
        {"made in update, 30 fps", Made::InUpdateOfFrame5, 0, 0.25, 1.0 / 30, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        w.world.time().setTimeScale(0);
        auto& panel = w.ui("panel");
        std::optional<std::uint64_t> completedIn;
        tween::TweenId id = 0;
        auto make = [&] {
            id = w.tweens().moveY(panel, 10, c.duration).delay(c.delay).onComplete([&] { completedIn = w.frame(); });
        };
        if (c.made != Made::InUpdateOfFrame5FirstUse) w.tweens();  // the library exists from the start
        if (c.made == Made::BeforeFrames) {
            make();
        } else {
            w.probe().onUpdateDo = [&](tween_testing::Probe&) {
                if (w.frame() == 5) make();
            };
        }
        for (int i = 0; i < 200 && !completedIn; ++i) {
            w.frames(1, c.dt);
            if (!completedIn && id != 0) {
                EXPECT_TRUE(w.tweens().isRunning(id)) << "frame " << w.frame();
            }
        }
        ASSERT_TRUE(completedIn.has_value());
        EXPECT_EQ(*completedIn, c.expectedFrame);
        EXPECT_FALSE(w.tweens().isRunning(id));
    }
}

TEST(TweenTiming, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
    TweenWorld w;
    auto& panel = w.ui("panel");
    w.tweens().moveX(panel, 100, 0.5).delay(0.5);
    w.frames(10);
    EXPECT_EQ(anchored(panel).x, 0.0f);
    anchored(panel).x = 40;  // moved by someone else while the tween waits
    w.frames(19);            // t = 29/60, still waiting: the tween writes nothing
    EXPECT_EQ(anchored(panel).x, 40.0f);
    w.frames(16);  // t = 0.75: halfway from where it stood at 0.5 s
    EXPECT_NEAR(anchored(panel).x, 70.0f, 1e-3f);
    w.frames(15);
    EXPECT_EQ(anchored(panel).x, 100.0f);
}

TEST(TweenTiming, StartsAndEndsWithinOneLongStepHappenInTimeOrder) {
    TweenWorld w;
    auto& owner = w.probe();
    auto& panel = w.ui("panel");
    std::vector<std::string> calls;
    w.tweens().delayedCall(owner, 0.3, [&] { calls.push_back("0.3"); });
    w.tweens().delayedCall(owner, 0.1, [&] { calls.push_back("0.1"); });
    w.tweens().delayedCall(
        owner, 0.2, [&] { calls.push_back("0.2 sees x=" + std::to_string(static_cast<int>(anchored(panel).x))); });
    // Ends at 0.15; a second move on the same axis starts at 0.25 and must read its final value.
    w.tweens().moveX(panel, 80, 0.15).onComplete([&] { calls.push_back("move"); });
    w.tweens().moveX(panel, 0, 0.5).delay(0.25);
    w.tweens().step(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"0.1", "move", "0.2 sees x=80", "0.3"}));
    EXPECT_NEAR(anchored(panel).x, 80.0f * 0.5f, 1e-3f);  // second move halfway back
}

// A move made earlier than another but starting exactly where that one ends reads its final
// value, whatever order the two were made in.
TEST(TweenTiming, AMoveStartingExactlyWhereAnotherEndsReadsItsFinalValue) {
    for (bool followerFirst : {true, false}) {
        SCOPED_TRACE(followerFirst ? "follower made first" : "follower made second");
        TweenWorld w;
        auto& panel = w.ui("panel");
        auto follow = [&] { w.tweens().moveY(panel, 0, 0.4).delay(0.2); };
        if (followerFirst) follow();
        w.tweens().moveY(panel, 60, 0.2);
        if (!followerFirst) follow();
        w.tweens().step(0.3);
        EXPECT_NEAR(anchored(panel).y, 45.0f, 1e-3f);  // a quarter of the way back from 60
    }
}

TEST(TweenTiming, BadDurationsAndStepsCountAsZero) {
    TweenWorld w;
    auto& panel = w.ui("panel");
    int completions = 0;
    w.tweens().moveX(panel, 5, -3).onComplete([&] { ++completions; });
    w.tweens().moveY(panel, 6, std::numeric_limits<double>::quiet_NaN()).delay(-1).onComplete([&] { ++completions; });
    auto slow = w.tweens().scale(panel, {2, 2, 2}, 1.0);
    w.tweens().step(-10);
    w.tweens().step(std::numeric_limits<double>::quiet_NaN());
    w.tweens().step(std::numeric_limits<double>::infinity());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(anchored(panel).x, 5.0f);
    EXPECT_EQ(anchored(panel).y, 6.0f);
    EXPECT_TRUE(w.tweens().isRunning(slow));  // no time passed for it
    EXPECT_EQ(panel.transform().localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
