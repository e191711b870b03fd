// label_timeline.h: what a label showed over time, as a list of its changes.
#pragma once

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace presentation_test {

// The label as it stood at the end of a frame. Times are unscaled milliseconds, so that a
// time-scale pause shows as the time it really took.
struct Shown {
    long ms;
    std::string text;
    bool drawn = true;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Shown& s) {
        return os << "{" << s.ms << " ms, \"" << s.text << "\"" << (s.drawn ? "" : ", hidden") << "}";
    }
};

// Something a test does right after the frame that ends at `ms` (0: before the first frame).
struct At {
    long ms;
    std::function<void()> act;
};

inline long nowMs(const engine::World& w) { return std::lround(w.time().unscaledTime * 1000); }

// Runs frames of `dt` until `untilMs`, doing each action once its time has come, and lists
// the label's state after the actions at 0 and after every frame in which it changed.
inline std::vector<Shown> recordLabel(engine::World& world, const engine::Text& label, std::vector<At> actions,
                                      long untilMs, double dt) {
    auto actDue = [&] {
        for (auto& a : actions)
            if (a.act && a.ms <= nowMs(world)) std::exchange(a.act, nullptr)();
    };
    actDue();
    std::vector<Shown> seen{{0, label.text, label.enabled()}};
    while (nowMs(world) < untilMs) {
        world.runFrame(dt);
        actDue();
        Shown now{nowMs(world), label.text, label.enabled()};
        if (now.text != seen.back().text || now.drawn != seen.back().drawn) seen.push_back(now);
    }
    return seen;
}

}  // namespace presentation_test
