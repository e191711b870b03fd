// time.cpp
#include "platform/engine/time.h"

#include <cmath>

namespace engine {

double acceptedFrameTime(double seconds) {
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
    if (!(seconds >= 0)) return 0;
    return seconds > kLongestFrame ? kLongestFrame : seconds;
}

void Time::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    if (scale > 100) scale = 100;
    timeScale_ = scale;
}

}  // namespace engine
