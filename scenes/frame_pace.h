// frame_pace.h: what a run of measured frame times says: the graphics setting a device can hold,
// read from its first frames, and whether a mission's frames have turned slow.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/graphics_quality.h"

namespace scenes {

namespace pace {

// A scene's first frames carry its build and the driver's first uploads and shader compiles:
// they say nothing about how the device keeps up, so each window waits this long first.
inline constexpr double kSettleSeconds = 0.5;
// The first mission's frames in play on a fresh install, measured at high (the world's setting
// until one is chosen): two seconds are 120 frames at 60 fps, enough for the median to stand
// still.
inline constexpr double kChoiceSeconds = 2.0;
// High holds where it keeps 45 fps, the rate high is built to reach on the slowest machines we
// measure; a vsynced 60 Hz screen reads 16.7 ms and is far inside it.
inline constexpr double kHighFrame = 1.0 / 45.0;
// Slower than 28 fps is slow: a 30 Hz screen's vsync reads 33.3 ms give or take a millisecond of
// timer jitter, and such frames are smooth, so the line sits just past them. Below it high
// gives way to medium at the first start (medium drops the shadows, the most costly pass), and
// above it the first start takes low, and a mission steps down.
inline constexpr double kSlowFrame = 1.0 / 28.0;
// A mission steps down only when its frames have stayed slow this long in play: a burst of long
// frames (a firefight's first impacts, a soldier's fall) shorter than half of it cannot move the
// median.
inline constexpr double kWatchSeconds = 4.0;
// How long the notice of a step down stays on screen, in unscaled seconds.
inline constexpr double kNoticeSeconds = 4.0;

}  // namespace pace

// Frame times gathered until they cover `seconds`, or kMostFrames of them, so that a run of tiny
// frames (a script's dt of a microsecond) cannot grow it without end.
class FrameTimeWindow {
public:
    static constexpr std::size_t kMostFrames = 1200;

    explicit FrameTimeWindow(double seconds) : seconds_(seconds) {}

    // Frames of no time, or of a time that is not a number, are not frames.
    void add(double frameSeconds);
    bool full() const { return covered_ >= seconds_ || times_.size() >= kMostFrames; }
    // The middle frame time (the mean of the two middle ones for an even count); 0 when empty.
    double median() const;
    std::size_t frames() const { return times_.size(); }
    void clear();

private:
    double seconds_;
    double covered_ = 0;
    std::vector<double> times_;
};

// The setting the first start takes, from the median of its first mission frames drawn at high.
engine::GraphicsQuality qualityForFrames(double medianSeconds);
// Whether frames of this median are too slow to leave the setting where it is.
bool framesTooSlow(double medianSeconds);
// One step down; low stays low.
engine::GraphicsQuality stepDown(engine::GraphicsQuality quality);

}  // namespace scenes
