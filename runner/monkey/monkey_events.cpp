// monkey_events.cpp
#include "runner/monkey/monkey_events.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/ads/ad_names.h"
#include "platform/engine/control_names.h"
#include "platform/engine/input_control.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/squad/soldier_queries.h"
#include "runner/text_format.h"

namespace monkey {
namespace {

using runner::quoted;

enum class Kind {
    Press,
    Tap,
    Back,
    Frames,
    FrameTime,
    Net,
    AdComplete,
    AdSkip,
    AdReady,
    AdAutofill,
    Touch,
    Move,
    Look,
    Kill
};

constexpr std::array kNetworks{ads::Network::Default, ads::Network::AdMob, ads::Network::IronSource,
                               ads::Network::AudienceNetwork, ads::Network::Engine};
constexpr std::array<std::string_view, 5> kControls = engine::controls::kButtons;
// Common frame times of real phones, in the form the script reads back exactly.
constexpr std::array<const char*, 4> kCommonFrameTimes{"0.016", "0.033", "0.008", "0.05"};
constexpr double kLongestFrame = 3.0;
constexpr int kMostFramesPerWait = 90;

struct Target {
    engine::Button* button = nullptr;
    std::string at;  // "X Y" as a tap line writes it
};

std::string whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

// Up to six decimals, no trailing zeros, in the fixed notation a script reads.
std::string decimals(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v));
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

// Where a tap at "X Y" lands once the script has read it back.
bool landsOn(const engine::UiLayout& layout, const engine::Button* b, const std::string& x, const std::string& y) {
    double px = 0, py = 0;
    if (!runner::parseFixedDecimal(x, px) || !runner::parseFixedDecimal(y, py)) return false;
    return layout.hitTest({static_cast<float>(px), static_cast<float>(py)}).button == b;
}

// Buttons a finger could press now: shown, clickable and the topmost thing at their centre. The
// centre goes to the nearest whole pixel, which reads best; on a screen so small that a button
// is a fraction of a pixel (whole pixels would put every centre in one place), the centre is
// written with decimals, so each button is tapped inside its own rectangle.
std::vector<Target> pressableButtons(const engine::UiLayout& layout) {
    std::vector<Target> out;
    for (const engine::UiNode& node : layout.nodes()) {
        auto* b = node.object->getComponent<engine::Button>();
        if (!b || !b->clickable() || !(node.rect.width > 0) || !(node.rect.height > 0)) continue;
        const engine::Vec2 c = node.rect.center();
        for (const auto& [x, y] : {std::pair{whole(c.x), whole(c.y)}, std::pair{decimals(c.x), decimals(c.y)}}) {
            if (!landsOn(layout, b, x, y)) continue;
            std::string at = x;
            at += ' ';
            at += y;
            out.push_back({b, std::move(at)});
            break;
        }
    }
    return out;
}

// The controls shown on screen whose names `touch` takes.
std::vector<std::string> shownControls(const engine::UiLayout& layout) {
    std::vector<std::string> out;
    for (const engine::UiNode& node : layout.nodes())
        if (auto* c = node.object->getComponent<engine::InputControl>(); c && c->enabled())
            for (std::string_view name : kControls)
                if (c->control == name) out.emplace_back(name);
    return out;
}

// How many clickable buttons `press OPERATION [INT]` would find for this binding.
int clickableBoundTo(engine::World& world, const engine::Button::Binding& binding) {
    int n = 0;
    for (engine::Scene* s : {world.activeScene(), &world.keptObjects()}) {
        if (!s) continue;
        for (const auto& o : s->objects()) {
            if (o->markedForRemoval()) continue;
            for (engine::Button* b : o->getComponents<engine::Button>())
                if (b->clickable() && b->boundTo(binding.operation, binding.arg)) ++n;
        }
    }
    return n;
}

// `press` where it names the button alone, which reads best; a tap at its centre otherwise.
std::string pressLine(engine::World& world, const Target& t) {
    if (!t.button->onClick.empty()) {
        const engine::Button::Binding& binding = t.button->onClick.front();
        if (clickableBoundTo(world, binding) == 1)
            return "press " + quoted(binding.operation) + (binding.arg ? " " + std::to_string(*binding.arg) : "");
    }
    return "tap " + t.at;
}

// Seconds with up to three decimals, as the script reads them back exactly.
std::string millis(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", ms / 1000, ms % 1000);
    return text;
}

}  // namespace

void EventMaker::setting(const std::string& key, std::string line, std::vector<std::string>& out) {
    settings_[key] = line;
    out.push_back(std::move(line));
}

std::vector<std::string> EventMaker::settingsInForce() const {
    std::vector<std::string> out;
    for (const auto& [key, line] : settings_) out.push_back(line);
    return out;
}

std::vector<std::string> EventMaker::next(engine::World& world) {
    const engine::UiLayout layout = engine::UiLayout::compute(world);
    const std::vector<Target> buttons = pressableButtons(layout);
    const std::vector<std::string> controls = shownControls(layout);
    engine::Scene* scene = world.activeScene();
    const std::size_t living = scene ? squad::livingSoldiers(*scene).size() : 0;
    const bool inPlay = !controls.empty();

    // Weights by kind, in the order of Kind. In a mission a player mostly plays: fewer presses
    // of the pause and exit buttons, more time and more hits, so missions reach their end.
    const int press = buttons.empty() ? 0 : inPlay ? 10 : 40;
    const std::vector<int> weights = {press,
                                      6,
                                      5,
                                      inPlay ? 20 : 14,
                                      3,
                                      3,
                                      4,
                                      3,
                                      5,
                                      1,
                                      inPlay ? 8 : 0,
                                      inPlay ? 4 : 0,
                                      inPlay ? 4 : 0,
                                      living > 0 ? 8 : 0};
    std::vector<std::string> out;
    bool act = true;  // an input event gets one frame to act in
    switch (static_cast<Kind>(random_.weighted(weights))) {
        case Kind::Press:
            out.push_back(pressLine(world, buttons[random_.below(buttons.size())]));
            break;
        case Kind::Tap:
            out.push_back("tap " + std::to_string(random_.between(0, world.screenWidth() - 1)) + " " +
                          std::to_string(random_.between(0, world.screenHeight() - 1)));
            break;
        case Kind::Back:
            out.push_back("back");
            break;
        case Kind::Frames:
            out.push_back("frames " + std::to_string(random_.between(1, kMostFramesPerWait)));
            act = false;
            break;
        case Kind::FrameTime: {
            // Half the time a common phone frame; otherwise anything from 1 ms to 3 s, spread
            // evenly over the orders of magnitude.
            std::string dt;
            if (random_.chance(0.5)) {
                dt = kCommonFrameTimes[random_.below(kCommonFrameTimes.size())];
            } else {
                const double seconds = 0.001 * std::pow(kLongestFrame / 0.001, random_.unit());
                dt = millis(std::max(1, static_cast<int>(std::lround(seconds * 1000))));
            }
            setting("1 dt", "dt " + dt, out);
            break;
        }
        case Kind::Net: {
            static constexpr std::array<engine::Reachability, 4> kNets{
                engine::Reachability::None, engine::Reachability::Carrier, engine::Reachability::Wifi,
                engine::Reachability::Wifi};
            setting("2 net", std::string("net ") + engine::toString(kNets[random_.below(kNets.size())]), out);
            break;
        }
        case Kind::AdComplete:
            out.push_back("ad complete");
            break;
        case Kind::AdSkip:
            out.push_back("ad skip");
            break;
        case Kind::AdReady: {
            // Mostly the rewarded video of the default network, which every paid action asks for.
            const bool rewarded = random_.chance(0.7);
            const ads::Network network =
                random_.chance(0.6) ? ads::Network::Default : kNetworks[random_.below(kNetworks.size())];
            const std::string what =
                std::string(ads::toString(rewarded ? ads::AdKind::Rewarded : ads::AdKind::Interstitial)) + " " +
                std::string(ads::toString(network));
            setting("3 ad ready " + what, "ad ready " + what + (random_.chance(0.7) ? " yes" : " no"), out);
            break;
        }
        case Kind::AdAutofill:
            setting("4 ad autofill", random_.chance(0.5) ? "ad autofill on" : "ad autofill off", out);
            break;
        case Kind::Touch: {
            const std::string& control = controls[random_.below(controls.size())];
            setting("5 touch " + control, "touch " + control + (random_.chance(0.5) ? " down" : " up"), out);
            break;
        }
        case Kind::Move: {
            static constexpr std::array<const char*, 5> kAxis{"-1", "-0.5", "0", "0.5", "1"};
            setting(
                "6 move",
                std::string("move ") + kAxis[random_.below(kAxis.size())] + " " + kAxis[random_.below(kAxis.size())],
                out);
            break;
        }
        case Kind::Look:
            out.push_back("look " + std::to_string(random_.between(-45, 45)) + " " +
                          std::to_string(random_.between(-20, 20)));
            break;
        case Kind::Kill:
            out.push_back("kill " +
                          std::to_string(random_.chance(0.8) ? 1 : random_.between(1, static_cast<int>(living))));
            break;
    }
    if (act) out.push_back("frames 1");
    return out;
}

}  // namespace monkey
