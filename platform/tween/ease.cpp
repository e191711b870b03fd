// ease.cpp: the easing curves, as functions of the tween's progress 0..1.
#include <cmath>

#include "platform/tween/tweens.h"

namespace tween {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A damped oscillation, 1 - e^(-k t) cos(w t), divided by its own value at t = 1 so that it
// lands on 1 exactly. k = 8 with one and a half swings gives a single visible overshoot of
// about 10% early on and a dip under 1% after it, which reads as a panel snapping into place.
constexpr double kSpringDamping = 8.0;
constexpr double kSpringFrequency = 3.0 * kPi;

double springRaw(double t) { return 1.0 - std::exp(-kSpringDamping * t) * std::cos(kSpringFrequency * t); }

}  // namespace

float evaluate(Ease e, float t) {
    // The ends are pinned so that a finished move lands exactly where it was sent.
    if (!(t > 0)) return 0.0f;  // also NaN
    if (t >= 1) return 1.0f;
    const double x = t;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return static_cast<float>(-(std::cos(kPi * x) - 1.0) / 2.0);
        case Ease::Spring:
            return static_cast<float>(springRaw(x) / springRaw(1.0));
    }
    return t;
}

}  // namespace tween
