// The output limiter: quiet sound passes untouched, loud sound comes out under full scale, and the
// gain moves smoothly instead of chopping each wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/limiter.h"

using engine::Limiter;

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// A stereo buffer of `seconds`, both channels from `wave(t)`.
std::vector<float> stereo(double seconds, const std::function<float(double)>& wave) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = wave(static_cast<double>(i) / kRate);
    return out;
}
float sine(double t, float amplitude, float hz) { return amplitude * std::sin(2 * kPi * hz * static_cast<float>(t)); }
float peakOf(const std::vector<float>& b, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < b.size(); ++i) p = std::max(p, std::abs(b[i]));
    return p;
}

// The gain after each frame of `b`, processed in blocks the size an audio device asks for.
std::vector<float> gains(Limiter& limiter, std::vector<float>& b) {
    std::vector<float> out;
    for (std::size_t f = 0; f < b.size() / 2; ++f) {
        limiter.process(&b[2 * f], 1);
        out.push_back(limiter.gain());
    }
    return out;
}

}  // namespace

TEST(Limiter, SoundUnderTheThresholdPassesUntouched) {
    Limiter limiter(kRate, 2);
    std::vector<float> b = stereo(0.5, [&](double t) { return sine(t, limiter.shape().threshold, 440); });
    const std::vector<float> original = b;
    limiter.process(b.data(), b.size() / 2);
    EXPECT_EQ(b, original);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(Limiter, PeaksOverFullScaleComeOutUnderItAndStillLoud) {
    struct Case {
        const char* name;
        std::function<float(double)> wave;
    };
    const Case cases[] = {
        {"a sine just over full scale", [](double t) { return sine(t, 1.1f, 220); }},
        {"a sine at four times full scale", [](double t) { return sine(t, 4.0f, 90); }},
        {"two shots meeting", [](double t) { return sine(t, 0.9f, 150) + sine(t, 0.8f, 1200); }},
        {"a lone spike after silence", [](double t) { return t > 0.2 && t < 0.2001 ? 12.0f : 0.0f; }},
        {"a square wave at full scale", [](double t) { return sine(t, 1, 60) >= 0 ? 1.0f : -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limiter limiter(kRate, 2);
        std::vector<float> b = stereo(1.0, c.wave);
        ASSERT_GE(peakOf(b), 1.0f);
        // In the blocks an audio device asks for, as the output will call it.
        for (std::size_t at = 0; at < b.size() / 2; at += 1024)
            limiter.process(&b[2 * at], std::min<std::size_t>(1024, b.size() / 2 - at));
        EXPECT_LE(peakOf(b), limiter.shape().ceiling);
        EXPECT_LE(limiter.shape().ceiling, 0.96f) << "full scale must stay out of reach";
        EXPECT_GT(peakOf(b), limiter.shape().threshold) << "limited, not silenced";
    }
}

TEST(Limiter, TheGainDropsForAPeakAndComesBackSmoothly) {
    Limiter limiter(kRate, 2);
    // 0.3 s of a loud tone, then a steady quiet one.
    std::vector<float> b = stereo(1.3, [](double t) { return sine(t, t < 0.3 ? 2.0f : 0.3f, 200); });
    const std::vector<float> g = gains(limiter, b);
    const std::size_t loudEnd = static_cast<std::size_t>(0.3 * kRate);

    // Over the loud tone, once its first wave has set the gain, the gain holds steady instead of
    // pumping with every wave (200 Hz: a wave is 5 ms).
    const auto [lo, hi] = std::minmax_element(g.begin() + kRate / 50, g.begin() + static_cast<long>(loudEnd));
    EXPECT_LT(*lo, 0.5f);
    EXPECT_LT(*hi - *lo, 0.02f);

    // After it the gain climbs back without a jump: never more than a small step per frame, never
    // downwards, a good part of the way by two tenths of a second and all of it by a second.
    float biggestStep = 0;
    for (std::size_t i = loudEnd + 1; i < g.size(); ++i) {
        ASSERT_GE(g[i], g[i - 1]) << "frame " << i;
        biggestStep = std::max(biggestStep, g[i] - g[i - 1]);
    }
    EXPECT_LT(biggestStep, 0.001f);
    EXPECT_LT(g[loudEnd + kRate / 100], 0.6f) << "10 ms after the burst the mix is still down";
    EXPECT_GT(g[loudEnd + kRate / 5], 0.75f);
    EXPECT_GT(g.back(), 0.99f);
    // The quiet tone is back at its own level by the end.
    EXPECT_NEAR(peakOf(b, b.size() - kRate / 10), 0.3f, 0.01f);
}

TEST(Limiter, OneGainServesBothChannelsAndBadSamplesBecomeSilence) {
    Limiter limiter(kRate, 2);
    std::vector<float> b = {
        3.0f, 0.3f, 2.0f, -0.2f, std::numeric_limits<float>::quiet_NaN(), 0.1f, std::numeric_limits<float>::infinity(),
        0.1f};
    limiter.process(b.data(), 4);
    // The quiet channel is turned down with the loud one, so the sound does not swing across.
    EXPECT_NEAR(b[1] / b[0], 0.1f, 1e-5f);
    EXPECT_NEAR(b[3] / b[2], -0.1f, 1e-5f);
    EXPECT_EQ(b[4], 0.0f);
    EXPECT_EQ(b[6], 0.0f);
    for (float s : b) EXPECT_LE(std::abs(s), limiter.shape().ceiling);
}

TEST(Limiter, TheKneeIsContinuousAndStaysBelowTheCeiling) {
    Limiter limiter(kRate, 2);
    const Limiter::Shape& s = limiter.shape();
    EXPECT_EQ(limiter.knee(s.threshold), s.threshold);
    EXPECT_NEAR(limiter.knee(s.threshold + 1e-3f), s.threshold + 1e-3f, 1e-5f) << "no corner where it bends";
    float last = 0;
    for (float peak = 0.01f; peak < 50; peak *= 1.05f) {
        const float out = limiter.knee(peak);
        EXPECT_GE(out, last) << peak;  // louder in, never quieter out
        EXPECT_LE(out, std::min(peak, s.ceiling)) << peak;
        last = out;
    }
}
