// frame_pace.cpp
#include "scenes/frame_pace.h"

#include <algorithm>
#include <cmath>

namespace scenes {

// Gathers frame times up to a limit and maps their median to a quality setting, or to whether
// frames are too slow.
void FrameTimeWindow::add(double frameSeconds) {
    // The frame that fills the window may carry covered_ past seconds_; later ones are dropped
    // until clear().
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0 || full()) return;
    times_.push_back(frameSeconds);
    covered_ += frameSeconds;
}

double FrameTimeWindow::median() const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    // With four times mid is 2, so this averages sorted[1] and sorted[2].
    return sorted.size() % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

void FrameTimeWindow::clear() {
    times_.clear();
    covered_ = 0;
}

engine::GraphicsQuality qualityForFrames(double medianSeconds) {
    if (medianSeconds <= pace::kHighFrame) return engine::GraphicsQuality::High;
    if (medianSeconds <= pace::kSlowFrame) return engine::GraphicsQuality::Medium;
    return engine::GraphicsQuality::Low;
}

// Strict, so a median of exactly kSlowFrame is not slow, matching Medium in qualityForFrames.
bool framesTooSlow(double medianSeconds) { return medianSeconds > pace::kSlowFrame; }

engine::GraphicsQuality stepDown(engine::GraphicsQuality quality) {
    return quality == engine::GraphicsQuality::High ? engine::GraphicsQuality::Medium : engine::GraphicsQuality::Low;
}

}  // namespace scenes
