// limiter.h: the last stage of the sound output, so that however many sounds meet, no sample
// reaches full scale.
#pragma once

#include <cstddef>

namespace engine {

// A soft-knee peak limiter without look-ahead. Below `threshold` the sound passes untouched.
// Above it the gain follows a knee that bends peaks smoothly towards `ceiling` without ever
// reaching it. The gain drops at once when a peak needs it (with nothing to look ahead with,
// that is the only way to keep every sample under the ceiling) and comes back smoothly over
// `releaseSeconds`, so a loud burst turns the mix down for a moment instead of distorting each
// wave of it.
class Limiter {
public:
    struct Shape {
        float threshold = 0.6f;  // about -4.4 dBFS
        float ceiling = 0.95f;   // about -0.45 dBFS
        float releaseSeconds = 0.2f;
    };

    // `channels` samples make one frame (interleaved); one gain serves all of them, so the
    // stereo image does not shift while it works.
    Limiter(int sampleRate, int channels);
    Limiter(int sampleRate, int channels, Shape shape);

    // Limits `frames` frames in place. A sample that is not a number, or infinite, becomes 0.
    void process(float* interleaved, std::size_t frames);

    // The gain applied to the last frame processed (1 when idle).
    float gain() const { return gain_; }
    const Shape& shape() const { return shape_; }
    // What a frame of peak `peak` comes out at once the gain has caught up with it: `peak`
    // itself up to the threshold, then a knee rising towards the ceiling, always below it.
    float knee(float peak) const;

private:
    Shape shape_;
    int channels_;
    float release_;  // share of the way back to the target gain per frame
    float gain_ = 1.0f;
};

}  // namespace engine
