// Chains made from completion calls: a pulse keeps its period, and a link made at an end is
// moved on by the rest of that step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/tween/tween_world.h"

using tween::Ease;
using tween::TweenId;
using tween_testing::anchored;
using tween_testing::kFrame;
using tween_testing::TweenWorld;

namespace {

// Breathes like the game's buttons: shrink by a factor of the current scale, then grow by its
// inverse, each half started from the other's completion.
struct Pulse {
    TweenWorld& w;
    engine::GameObject& target;
    double half;
    std::vector<double> cycleEnds;  // unscaled frame time at each completed grow
    std::vector<float> scaleAtCycleEnd;
    TweenId shrinkId = 0;
    TweenId growId = 0;

    void shrink() {
        engine::Vec3 s = target.transform().localScale();
        shrinkId = w.tweens().scale(target, s * 0.98f, half).ease(Ease::InOutSine).onComplete([this] { grow(); });
    }
    void grow() {
        engine::Vec3 s = target.transform().localScale();
        growId = w.tweens().scale(target, s * 1.0204082f, half).ease(Ease::InOutSine).onComplete([this] {
            cycleEnds.push_back(w.world.time().unscaledTime);
            scaleAtCycleEnd.push_back(target.transform().localScale().x);
            shrink();
        });
    }
};

TEST(TweenChain, APulseReturnsEveryFullCycleWithoutDriftOverFiftyCycles) {
    // Frame lengths that divide the half-cycle and ones that do not: the completing frame may
    // come late by up to a frame, but that lateness must never add up.
    const double frameLengths[] = {kFrame, 0.03, 1.0 / 24, 0.07};
    for (double dt : frameLengths) {
        SCOPED_TRACE(dt);
        TweenWorld w;
        w.world.time().setTimeScale(0);
        auto& button = w.ui("button");
        Pulse pulse{w, button, 0.2, {}, {}};
        pulse.shrink();
        const int cycles = 50;
        const int frames = static_cast<int>(cycles * 0.4 / dt) + 2;
        w.frames(frames, dt);
        ASSERT_GE(pulse.cycleEnds.size(), static_cast<std::size_t>(cycles));
        for (int k = 1; k <= cycles; ++k) {
            double exactEnd = 0.4 * k;
            double seenAt = pulse.cycleEnds[static_cast<std::size_t>(k - 1)];
            EXPECT_GE(seenAt + 1e-6, exactEnd) << "cycle " << k << " ended early";
            EXPECT_LT(seenAt, exactEnd + dt - 1e-9) << "cycle " << k << " ended a frame late or more";
            EXPECT_NEAR(pulse.scaleAtCycleEnd[static_cast<std::size_t>(k - 1)], 1.0f, 1e-4f);
        }
        EXPECT_EQ(w.tweens().runningCount(), 1u);  // one half at a time, nothing piling up
    }
}

TEST(TweenChain, AtSixtyFramesTheQuickPulseIsBackEveryTwentyFourFrames) {
    TweenWorld w;
    w.world.time().setTimeScale(0);
    auto& button = w.ui("button");
    Pulse pulse{w, button, 0.2, {}, {}};
    std::vector<std::uint64_t> frames;
    pulse.shrink();
    for (int i = 0; i < 24 * 50; ++i) {
        std::size_t before = pulse.cycleEnds.size();
        w.frames(1);
        if (pulse.cycleEnds.size() != before) frames.push_back(w.frame());
    }
    ASSERT_EQ(frames.size(), 50u);
    for (std::size_t k = 0; k < frames.size(); ++k) EXPECT_EQ(frames[k], 24 * (k + 1));
}

TEST(TweenChain, ALinkMadeAtAnEndIsMovedOnByTheRestOfThatStep) {
    TweenWorld w;
    auto& panel = w.ui("panel");
    w.tweens().moveX(panel, 100, 0.2).onComplete([&] { w.tweens().moveX(panel, 0, 0.2); });
    w.frames(6, 0.03);  // t = 0.18
    EXPECT_NEAR(anchored(panel).x, 90.0f, 1e-3f);
    w.frames(1, 0.03);  // t = 0.21: out at 0.2, then 0.01 s of the way back
    EXPECT_NEAR(anchored(panel).x, 95.0f, 1e-3f);
    w.frames(6, 0.03);  // t = 0.39
    EXPECT_NEAR(anchored(panel).x, 5.0f, 1e-3f);
}

TEST(TweenChain, AChainOfZeroLengthLinksRunsOneLinkPerStep) {
    TweenWorld w;
    auto& owner = w.probe();
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        w.tweens().delayedCall(owner, 0, again);
    };
    w.tweens().delayedCall(owner, 0, again);
    w.frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(w.tweens().runningCount(), 1u);
}

// A link made in a step completes in the next one at the earliest, however long the step: a
// step of hours plays one link of a pulse, not fifty thousand, and the list stays one long.
TEST(TweenChain, ALongStepPlaysOneLinkOfAChainAndTheNextStepTheNext) {
    TweenWorld w;
    auto& button = w.ui("button");
    Pulse pulse{w, button, 0.2, {}, {}};
    pulse.shrink();
    const TweenId first = pulse.shrinkId;
    w.frames(1, 20000);
    EXPECT_EQ(pulse.growId, first + 1);
    EXPECT_TRUE(pulse.cycleEnds.empty());
    EXPECT_EQ(w.tweens().runningCount(), 1u);
    w.frames(1);
    ASSERT_EQ(pulse.cycleEnds.size(), 1u);
    EXPECT_EQ(pulse.shrinkId, first + 2);
    EXPECT_EQ(w.tweens().runningCount(), 1u);
}

TEST(TweenChain, AStepAskedForFromInsideACallDoesNothing) {
    TweenWorld w;
    auto& owner = w.probe();
    auto& panel = w.ui("panel");
    auto slow = w.tweens().moveX(panel, 100, 5.0);
    w.tweens().delayedCall(owner, 0.1, [&] { w.tweens().step(10.0); });
    w.frames(12);
    EXPECT_TRUE(w.tweens().isRunning(slow));
    EXPECT_NEAR(anchored(panel).x, 100.0f * 0.2f / 5.0f, 1e-3f);
}

}  // namespace
