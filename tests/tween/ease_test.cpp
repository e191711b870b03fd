// The easing curves: pinned ends, the sine formula, and the spring's overshoot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/tween/tweens.h"

using tween::Ease;
using tween::evaluate;

namespace {

constexpr Ease kAllEases[] = {Ease::Linear, Ease::InOutSine, Ease::Spring};

TEST(Ease, EveryCurveIsExactlyZeroAtStartAndOneAtEndAndClampsOutside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(e, 7.0f), 1.0f);
        EXPECT_EQ(evaluate(e, nan), 0.0f);
    }
}

TEST(Ease, LinearAndSineFollowTheirFormulas) {
    struct Case {
        float t;
        float linear;
        float sine;
    };
    const Case cases[] = {
        {0.25f, 0.25f, static_cast<float>(-(std::cos(std::numbers::pi * 0.25) - 1) / 2)},  // 0.1464
        {0.5f, 0.5f, 0.5f},
        {0.75f, 0.75f, static_cast<float>(-(std::cos(std::numbers::pi * 0.75) - 1) / 2)},  // 0.8536
        {0.1f, 0.1f, static_cast<float>(-(std::cos(std::numbers::pi * 0.1) - 1) / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(evaluate(Ease::Linear, c.t), c.linear);
        EXPECT_FLOAT_EQ(evaluate(Ease::InOutSine, c.t), c.sine);
    }
    // Slow at both ends: the first tenth covers far less than a tenth of the way.
    EXPECT_LT(evaluate(Ease::InOutSine, 0.1f), 0.05f);
    EXPECT_GT(evaluate(Ease::InOutSine, 0.9f), 0.95f);
}

TEST(Ease, SpringOvershootsALittleThenSettlesOnOne) {
    std::vector<float> v;
    for (int i = 0; i <= 1000; ++i) v.push_back(evaluate(Ease::Spring, static_cast<float>(i) / 1000.0f));
    std::size_t top = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] > v[top]) top = i;
    const float peak = v[top];
    const float peakAt = static_cast<float>(top) / 1000.0f;
    for (std::size_t i = 1; i <= top; ++i) EXPECT_GE(v[i], v[i - 1]) << "falls back before its peak at " << i;
    EXPECT_GT(peak, 1.03f);  // a visible overshoot...
    EXPECT_LT(peak, 1.2f);   // ...but only a little
    EXPECT_LT(peakAt, 0.5f);
    // Near the end it is within a hair of 1, so landing on exactly 1 shows no jump.
    EXPECT_NEAR(evaluate(Ease::Spring, 0.95f), 1.0f, 0.005f);
    EXPECT_NEAR(evaluate(Ease::Spring, 0.999f), 1.0f, 0.001f);
}

}  // namespace
