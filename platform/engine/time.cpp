// time.cpp
#include "platform/engine/time.h"

#include <cmath>

namespace engine {

void Time::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    if (scale > 100) scale = 100;
    timeScale_ = scale;
}

}  // namespace engine
