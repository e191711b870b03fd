// pulse.h: the breathing scale pulse shared by BubbleFast, bubbleEffectBig and bubbleEffect.
#pragma once

#include <cmath>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/tween/tweens.h"

namespace presentation {

// What sets one pulse apart from the others.
struct PulseRules {
    float shrink;      // scale factor of the shrink half
    float grow;        // scale factor of the grow half: 1 / shrink in single precision, so a
                       // whole cycle returns to the starting scale up to rounding
    double halfCycle;  // seconds of each half, unscaled: the pulse runs on while paused
    // true: pulses from each enabling to the next disabling and keeps its tween ids for that;
    // false: starts once, on start, and pulses for the object's life whatever happens.
    bool followsEnabling;
};

// The ids of the latest shrink and grow tweens. 0 means "none yet", which the tweening
// library never hands out. A copy starts afresh: the original's ids name the original's
// tweens, and cancelling them from the copy would stop the original's pulse.
struct PulseTweenIds {
    int id1 = 0;
    int id2 = 0;
    PulseTweenIds() = default;
    PulseTweenIds(const PulseTweenIds&) {}
    PulseTweenIds& operator=(const PulseTweenIds&) = delete;
};
struct NoPulseTweenIds {};

template <class Derived, PulseRules Rules>
class Pulse : public engine::Behaviour<Derived>,
              public std::conditional_t<Rules.followsEnabling, PulseTweenIds, NoPulseTweenIds> {
public:
    static constexpr PulseRules kRules = Rules;

    void onEnable() override {
        if constexpr (Rules.followsEnabling) bubbleEffect1();
    }
    void onStart() override {
        if constexpr (!Rules.followsEnabling) bubbleEffect1();
    }
    // The object keeps whatever scale it has reached.
    void onDisable() override {
        if constexpr (Rules.followsEnabling) {
            tween::Tweens& tweens = tween::Tweens::of(this->world());
            tweens.cancel(this->id1);
            tweens.cancel(this->id2);
        }
    }

    // The shrink half; when it completes, the grow half.
    void bubbleEffect1() {
        tween::TweenId id = half(Rules.shrink, &Pulse::bubbleEffect2);
        if constexpr (Rules.followsEnabling) this->id1 = id;
    }
    // The grow half; when it completes, the shrink half again.
    void bubbleEffect2() {
        tween::TweenId id = half(Rules.grow, &Pulse::bubbleEffect1);
        if constexpr (Rules.followsEnabling) this->id2 = id;
    }

private:
    tween::TweenId half(float factor, void (Pulse::*then)()) {
        engine::Vec3 from = this->transform().localScale();
        // The completion may come after the component has been removed from its object.
        engine::WeakRef<Derived> self(static_cast<Derived*>(this));
        tween::Tweens& tweens = tween::Tweens::of(this->world());
        // After a long frame the half that just ended lies far behind the clock. A whole cycle
        // comes back to the scale it began at, so the cycles that fit in between are skipped
        // in one sum instead of played half by half.
        const double cycle = 2 * Rules.halfCycle;
        const double skipped = std::floor(tweens.lateBy() / cycle) * cycle;
        return tweens.scale(this->gameObject(), from * factor, Rules.halfCycle)
            .delay(skipped)
            .ease(tween::Ease::InOutSine)
            .onComplete([self, then] {
                if (Derived* pulse = self.get()) (pulse->*then)();
            });
    }
};

}  // namespace presentation
