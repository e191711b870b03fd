// time.h: the two clocks of the engine and the time scale that separates them.
#pragma once

#include <cstdint>

namespace engine {

// Clocks are sums of frame times, so a moment due within a microsecond counts as reached: by the
// scheduled calls, the timed sequences and the tweening library alike.
inline constexpr double kTimeEpsilon = 1e-6;

// The longest frame the engine accepts: one day of unscaled time. Scripts skip time with long
// frames (a mission's whole countdown is minutes, a day is far beyond anything the game
// waits for), and within a day every figure a frame adds stays finite and in range: a
// countdown in milliseconds, distances moved at the game's speeds, the clocks themselves for
// more frames than a run can make. The window's own cap on real time is far shorter.
inline constexpr double kLongestFrame = 86400;

// A frame time as the engine takes it: negative or NaN is 0, more (infinity too) is
// kLongestFrame.
double acceptedFrameTime(double seconds);

// Scaled time drives the game (countdowns, scheduled calls, timed sequences); unscaled time
// drives the tweening library, which keeps moving while the game is paused.
struct Time {
    double time = 0;  // scaled seconds since the world started
    double unscaledTime = 0;
    double deltaTime = 0;          // this frame, scaled
    double unscaledDeltaTime = 0;  // this frame, as the backend measured it
    std::uint64_t frameCount = 0;  // frames begun so far; the first frame is 1

    double timeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused as 0; very large ones are capped at 100.
    void setTimeScale(double scale);

private:
    double timeScale_ = 1;
};

}  // namespace engine
