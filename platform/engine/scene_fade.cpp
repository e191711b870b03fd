// scene_fade.cpp: the cover over a new scene's first frames.
#include "platform/engine/scene_fade.h"

#include <cmath>

namespace engine {

SceneFade::SceneFade(World& world) : world_(world), loads_(world.sceneLoads()) {}

void SceneFade::setEnabled(bool on) {
    enabled_ = on;
    frame_ = ~std::uint64_t{0};
}

float SceneFade::alphaAt(double seconds) {
    if (!(seconds > 0)) return 1;  // NaN too: covered, the safe side of a glitch is one dark frame
    if (seconds >= kInSeconds) return 0;
    const double left = 1 - seconds / kInSeconds;
    return static_cast<float>(left * left);  // quick at first, settling gently
}

float SceneFade::alpha() {
    const std::uint64_t frame = world_.time().frameCount;
    if (frame == frame_) return alpha_;
    frame_ = frame;
    const double now = world_.time().unscaledTime;
    if (world_.sceneLoads() != loads_) {
        loads_ = world_.sceneLoads();
        loadedAt_ = now;
    }
    alpha_ = enabled_ && loadedAt_ ? alphaAt(now - *loadedAt_) : 0.0f;
    return alpha_;
}

}  // namespace engine
