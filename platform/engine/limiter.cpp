// limiter.cpp: knee, instant attack, smooth release.
#include "platform/engine/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Limiter::Shape sane(Limiter::Shape s) {
    // A shape from the code, but a nonsensical one must still keep the output under full scale.
    if (!(s.ceiling > 0) || s.ceiling > 1) s.ceiling = 0.95f;
    if (!(s.threshold > 0) || s.threshold >= s.ceiling) s.threshold = 0.6f * s.ceiling;
    if (!(s.releaseSeconds > 0)) s.releaseSeconds = 0.2f;
    return s;
}
}  // namespace

Limiter::Limiter(int sampleRate, int channels) : Limiter(sampleRate, channels, Shape{}) {}

Limiter::Limiter(int sampleRate, int channels, Shape shape) : shape_(sane(shape)), channels_(std::max(1, channels)) {
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    release_ = static_cast<float>(1.0 - std::exp(-1.0 / (static_cast<double>(shape_.releaseSeconds) * rate)));
}

float Limiter::knee(float peak) const {
    const float t = shape_.threshold;
    if (!(peak > t)) return peak;
    const float room = shape_.ceiling - t;
    // Its slope is 1 where it leaves the straight line, so the bend is not heard as a corner.
    return t + room * std::tanh((peak - t) / room);
}

void Limiter::process(float* interleaved, std::size_t frames) {
    if (!interleaved) return;
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = interleaved + f * channels;
        float peak = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            if (!std::isfinite(frame[c])) frame[c] = 0;
            peak = std::max(peak, std::abs(frame[c]));
        }
        const float target = peak > shape_.threshold ? knee(peak) / peak : 1.0f;
        if (target < gain_)
            gain_ = target;
        else
            gain_ += (target - gain_) * release_;
        // The gain never passes its target, so the frame never passes the knee; the clamp only
        // catches the last bit of rounding on a peak far over the ceiling.
        const float ceiling = shape_.ceiling;
        for (std::size_t c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain_, -ceiling, ceiling);
    }
}

}  // namespace engine
