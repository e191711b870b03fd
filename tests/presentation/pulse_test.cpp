// pulse_test.cpp: the three pulsing effects: factors, timing on unscaled time, enable rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "presentation/bubble_effect.h"
#include "presentation/bubble_effect_big.h"
#include "presentation/bubble_fast.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::bubbleEffect;
using presentation::bubbleEffectBig;
using presentation::BubbleFast;
using presentation::PulseRules;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

constexpr double kFrame = 0.05;

struct PulseKind {
    const char* name;
    std::string_view className;
    PulseRules rules;
    std::function<engine::Component&(engine::GameObject&)> add;
    float shrink;
    double half;
    bool followsEnabling;
    // When the first shrink begins: at once when added and enabled, or in the first frame's
    // start step when the pulse starts on start.
    double startsAt() const { return followsEnabling ? 0 : kFrame; }
};

template <class T>
engine::Component& addPulse(engine::GameObject& o) {
    return o.addComponent<T>();
}

const PulseKind kPulseKinds[] = {
    {"BubbleFast", BubbleFast::kClassName, BubbleFast::kRules, addPulse<BubbleFast>, 0.98f, 0.2, true},
    {"bubbleEffectBig", bubbleEffectBig::kClassName, bubbleEffectBig::kRules, addPulse<bubbleEffectBig>, 0.88f, 0.6,
     true},
    {"bubbleEffect", bubbleEffect::kClassName, bubbleEffect::kRules, addPulse<bubbleEffect>, 0.9f, 0.6, false},
};

struct Pulsing {
    TestWorld t;
    engine::GameObject& button = t.scene().createUi("button");
    tween::Tweens& tweens = tween::Tweens::of(t.world);
    float scale() const { return button.transform().localScale().x; }
    // Runs until `seconds` of unscaled time have passed since the world began.
    void runTo(double seconds) {
        while (t.world.time().unscaledTime + 1e-9 < seconds) t.world.runFrame(kFrame);
    }
};

class EveryPulse : public testing::TestWithParam<PulseKind> {};

TEST_P(EveryPulse, GrowFactorUndoesTheShrinkInSinglePrecision) {
    const PulseKind& k = GetParam();
    EXPECT_EQ(k.className, k.name);
    EXPECT_FLOAT_EQ(k.rules.shrink, k.shrink);
    EXPECT_EQ(k.rules.grow, 1.0f / k.shrink);
    EXPECT_DOUBLE_EQ(k.rules.halfCycle, k.half);
    EXPECT_EQ(k.rules.followsEnabling, k.followsEnabling);
}

// Sampled at the ends and middles of the halves, at time scale 0: the pulse runs on unscaled
// time with the sine ease, which is halfway at half the time.
TEST_P(EveryPulse, ShrinksAndGrowsBackEachCycleWhilePaused) {
    const PulseKind& k = GetParam();
    Pulsing p;
    p.t.world.time().setTimeScale(0);
    p.button.transform().setLocalScale({2, 2, 2});
    k.add(p.button);
    const float low = 2 * k.shrink;
    struct Sample {
        double at;
        float scale;
    };
    const Sample samples[] = {{k.half * 0.5, (2 + low) / 2},
                              {k.half, low},
                              {k.half * 1.5, (2 + low) / 2},
                              {k.half * 2, 2},
                              {k.half * 3, low},
                              {k.half * 4, 2}};
    for (const Sample& s : samples) {
        p.runTo(k.startsAt() + s.at);
        EXPECT_NEAR(p.scale(), s.scale, 1e-4) << "at " << s.at << " s";
    }
    EXPECT_FLOAT_EQ(p.button.transform().localScale().z, p.scale()) << "all three axes";
}

TEST_P(EveryPulse, OnlyTheEnablingKindsStopWhenDisabled) {
    const PulseKind& k = GetParam();
    Pulsing p;
    auto& pulse = k.add(p.button);
    p.runTo(k.startsAt() + k.half * 0.5);
    pulse.setEnabled(false);
    const float held = p.scale();
    p.runTo(k.startsAt() + k.half * 3);
    if (k.followsEnabling) {
        EXPECT_FLOAT_EQ(p.scale(), held) << "keeps the scale it had";
        EXPECT_EQ(p.tweens.runningCount(), 0u);
    } else {
        EXPECT_NEAR(p.scale(), k.shrink, 1e-4) << "pulses on";
        EXPECT_EQ(p.tweens.runningCount(), 1u);
    }
}

TEST_P(EveryPulse, EnablingAgainNeverRunsTwoChains) {
    const PulseKind& k = GetParam();
    Pulsing p;
    auto& pulse = k.add(p.button);
    p.runTo(k.half * 0.5);
    for (int i = 0; i < 3; ++i) {
        pulse.setEnabled(false);
        pulse.setEnabled(true);
    }
    p.runTo(k.half * 2.5);
    EXPECT_EQ(p.tweens.runningCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pulses, EveryPulse, testing::ValuesIn(kPulseKinds), CaseName{});

TEST(BubbleFastRules, ADisableMidShrinkHoldsThenPulsesFromThere) {
    Pulsing p;
    auto& pulse = p.button.addComponent<BubbleFast>();
    p.runTo(0.1);
    EXPECT_NEAR(p.scale(), 0.99f, 1e-4);
    pulse.setEnabled(false);
    const float held = p.scale();
    p.runTo(1.0);
    EXPECT_EQ(p.scale(), held);
    pulse.setEnabled(true);
    p.runTo(1.2);
    EXPECT_NEAR(p.scale(), held * 0.98f, 1e-4);
    p.runTo(1.4);
    EXPECT_NEAR(p.scale(), held, 1e-4);
}

TEST(BubbleFastRules, EnabledAndDisabledInOneFrameLeavesNoTweenAndSparesOthers) {
    Pulsing p;
    auto& other = p.t.scene().createUi("other");
    tween::TweenId otherMove = p.tweens.moveX(other, 50, 1.0);
    auto& pulse = p.button.addComponent<BubbleFast>();
    pulse.setEnabled(false);  // id2 is still 0 here
    EXPECT_EQ(pulse.id2, 0);
    p.runTo(0.5);
    EXPECT_EQ(p.scale(), 1.0f);
    EXPECT_TRUE(p.tweens.isRunning(otherMove));
    EXPECT_EQ(p.tweens.runningCount(), 1u);
}

// One frame of hours, then the usual frames: the pulse skips the whole cycles it missed at once
// and is back on the beat it had, with a handful of new tweens rather than one per half.
TEST(BubbleFastRules, ALongFrameSkipsTheMissedCyclesAndKeepsTheBeat) {
    Pulsing p;
    auto& pulse = p.button.addComponent<BubbleFast>();
    p.runTo(0.1);
    p.t.world.runFrame(20000);  // a whole number of 0.4 s cycles
    p.t.world.runFrame(kFrame);
    p.t.world.runFrame(kFrame);  // 20000.2: the end of a shrink, as at 0.2
    EXPECT_NEAR(p.scale(), 0.98f, 1e-4);
    p.runTo(20000.3);
    EXPECT_NEAR(p.scale(), 0.99f, 1e-4);
    p.runTo(20000.4);
    EXPECT_NEAR(p.scale(), 1.0f, 1e-4);
    EXPECT_LT(std::max(pulse.id1, pulse.id2), 10);
    EXPECT_EQ(p.tweens.runningCount(), 1u);
}

TEST(BubbleFastRules, KeepsTheIdsOfTheLatestHalves) {
    Pulsing p;
    auto& pulse = p.button.addComponent<BubbleFast>();
    EXPECT_TRUE(p.tweens.isRunning(pulse.id1));
    EXPECT_EQ(pulse.id2, 0);
    p.runTo(0.3);
    EXPECT_FALSE(p.tweens.isRunning(pulse.id1));
    EXPECT_TRUE(p.tweens.isRunning(pulse.id2));
    p.runTo(0.5);
    EXPECT_TRUE(p.tweens.isRunning(pulse.id1));
    EXPECT_GT(pulse.id1, pulse.id2);
}

// A copy of a pulsing button must not take over the original's tween ids: disabling the copy
// would cancel the original's pulse.
TEST(BubbleFastRules, ACopyOfAPulsingObjectLeavesTheOriginalPulsing) {
    Pulsing p;
    auto& original = p.button.addComponent<BubbleFast>();
    p.runTo(0.3);  // the original is growing: both its ids are set
    ASSERT_TRUE(p.tweens.isRunning(original.id2));
    auto& copy = p.t.scene().instantiate(p.button, {}, engine::Quat::identity());
    auto* copied = copy.getComponent<BubbleFast>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->id1, original.id1);
    EXPECT_EQ(copied->id2, 0);
    copied->setEnabled(false);
    EXPECT_TRUE(p.tweens.isRunning(original.id2));
}

TEST(BubbleEffectRules, StartsOnStartNotWhenAdded) {
    Pulsing p;
    p.button.addComponent<bubbleEffect>();
    EXPECT_EQ(p.tweens.runningCount(), 0u);
    p.t.world.runFrame(kFrame);
    EXPECT_EQ(p.tweens.runningCount(), 1u);
}

}  // namespace
}  // namespace presentation_test
