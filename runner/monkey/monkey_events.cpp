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

// Draws one random player event at a time and spells it as script lines. Each call lays out the
// screen afresh, sees which buttons, controls and soldiers there are, gives events that need a
// missing one weight 0 and draws a kind. Lines that leave a setting behind also go into a map,
// from which a replay restores them. These values index the weight list in `next`, so a new kind
// needs its weight at the same position. All draws come from one generator, so one draw more or
// less shifts the events after it for the same seed.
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
    // A name is listed once for each enabled control that carries it, so a duplicate would raise
    // its odds of being drawn.
    std::vector<std::string> out;
    for (const engine::UiNode& node : layout.nodes())
        if (auto* c = node.object->getComponent<engine::InputControl>(); c && c->enabled())
            for (std::string_view name : kControls)
                if (c->control == name) out.emplace_back(name);
    return out;
}

// How many clickable buttons `press OPERATION [INT]` would find for this binding.
int clickableBoundTo(engine::World& world, const engine::Button::Binding& binding) {
    // Looks in the active scene and among the kept objects, since a button in either could share
    // the binding. The caller's own button is counted too, so 1 means the binding is unambiguous.
    int n = 0;
    for (engine::Scene* s : {world.activeScene(), &world.keptObjects()}) {
        if (!s) continue;
        for (const auto& o : s->objects()) {
            // Objects marked for removal are still in the list but must not make a binding look
            // shared.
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
    // The remainder is padded to three digits, without which 33 ms would read as 0.33: 33 gives
    // "0.033" and 2500 gives "2.500".
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", ms / 1000, ms % 1000);
    return text;
}

// What the screen offers between two frames.
struct Moment {
    std::vector<Target> buttons;
    std::vector<std::string> controls;
    std::size_t living = 0;
    bool inPlay = false;  // the mission's controls are shown
};

Moment lookAt(engine::World& world) {
    const engine::UiLayout layout = engine::UiLayout::compute(world);
    Moment m;
    m.buttons = pressableButtons(layout);
    m.controls = shownControls(layout);
    engine::Scene* scene = world.activeScene();
    m.living = scene ? squad::livingSoldiers(*scene).size() : 0;
    m.inPlay = !m.controls.empty();
    return m;
}

// Weights by kind, in the order of Kind. In a mission a player mostly plays: fewer presses of
// the pause and exit buttons, more time and more hits, so missions reach their end.
std::vector<int> weightsAt(const Moment& m) {
    const int press = m.buttons.empty() ? 0 : m.inPlay ? 10 : 40;
    return {press,
            6,
            5,
            m.inPlay ? 20 : 14,
            3,
            3,
            4,
            3,
            5,
            1,
            m.inPlay ? 8 : 0,
            m.inPlay ? 4 : 0,
            m.inPlay ? 4 : 0,
            m.living > 0 ? 8 : 0};
}

// One event's line. A line under a setting key stays in force until another line takes the
// same key; an input line gets one frame to act in.
struct Event {
    Event(std::string text, std::string key = {}, bool input = true)
        : line(std::move(text)), setting(std::move(key)), acts(input) {}
    std::string line;
    std::string setting;
    bool acts;
};

// Half the time a common phone frame; otherwise anything from 1 ms to 3 s, spread evenly over
// the orders of magnitude.
Event frameTimeEvent(MonkeyRandom& random) {
    std::string dt;
    if (random.chance(0.5)) {
        dt = kCommonFrameTimes[random.below(kCommonFrameTimes.size())];
    } else {
        const double seconds = 0.001 * std::pow(kLongestFrame / 0.001, random.unit());
        dt = millis(std::max(1, static_cast<int>(std::lround(seconds * 1000))));
    }
    return {"dt " + dt, "1 dt"};
}

// Mostly the rewarded video of the default network, which every paid action asks for.
Event adReadyEvent(MonkeyRandom& random) {
    const bool rewarded = random.chance(0.7);
    const ads::Network network = random.chance(0.6) ? ads::Network::Default : kNetworks[random.below(kNetworks.size())];
    const std::string what = std::string(ads::toString(rewarded ? ads::AdKind::Rewarded : ads::AdKind::Interstitial)) +
                             " " + std::string(ads::toString(network));
    return {"ad ready " + what + (random.chance(0.7) ? " yes" : " no"), "3 ad ready " + what};
}

// What the player's fingers do: buttons, taps, the back key and the mission's controls.
Event playerEvent(Kind kind, const Moment& m, engine::World& world, MonkeyRandom& random) {
    switch (kind) {
        case Kind::Press:
            return {pressLine(world, m.buttons[random.below(m.buttons.size())])};
        case Kind::Tap:
            return {"tap " + std::to_string(random.between(0, world.screenWidth() - 1)) + " " +
                    std::to_string(random.between(0, world.screenHeight() - 1))};
        case Kind::Touch: {
            const std::string& control = m.controls[random.below(m.controls.size())];
            return {"touch " + control + (random.chance(0.5) ? " down" : " up"), "5 touch " + control};
        }
        case Kind::Move: {
            static constexpr std::array<const char*, 5> kAxis{"-1", "-0.5", "0", "0.5", "1"};
            return {std::string("move ") + kAxis[random.below(kAxis.size())] + " " + kAxis[random.below(kAxis.size())],
                    "6 move"};
        }
        case Kind::Look:
            return {"look " + std::to_string(random.between(-45, 45)) + " " + std::to_string(random.between(-20, 20))};
        default:
            return {"back"};
    }
}

// What the world around the game does: time, the connection, the adverts, a soldier's end.
Event worldEvent(Kind kind, const Moment& m, MonkeyRandom& random) {
    switch (kind) {
        case Kind::Frames:
            return {"frames " + std::to_string(random.between(1, kMostFramesPerWait)), "", false};
        case Kind::FrameTime:
            return frameTimeEvent(random);
        case Kind::Net: {
            static constexpr std::array<engine::Reachability, 4> kNets{
                engine::Reachability::None, engine::Reachability::Carrier, engine::Reachability::Wifi,
                engine::Reachability::Wifi};
            return {std::string("net ") + engine::toString(kNets[random.below(kNets.size())]), "2 net"};
        }
        case Kind::AdComplete:
            return {"ad complete"};
        case Kind::AdSkip:
            return {"ad skip"};
        case Kind::AdReady:
            return adReadyEvent(random);
        case Kind::AdAutofill:
            return {random.chance(0.5) ? "ad autofill on" : "ad autofill off", "4 ad autofill"};
        default:
            return {"kill " + std::to_string(random.chance(0.8) ? 1 : random.between(1, static_cast<int>(m.living)))};
    }
}

bool isPlayerEvent(Kind kind) {
    return kind == Kind::Press || kind == Kind::Tap || kind == Kind::Back || kind == Kind::Touch ||
           kind == Kind::Move || kind == Kind::Look;
}

}  // namespace

// Emits the line and remembers it under `key`, replacing an earlier line with that key, so only
// the latest value of a setting is replayed.
void EventMaker::setting(const std::string& key, std::string line, std::vector<std::string>& out) {
    // The copy into the map has to come before the move below, which leaves `line` without a
    // dependable value.
    settings_[key] = line;
    out.push_back(std::move(line));
}

// The map is sorted by key, so the digits that open the keys fix the order: frame time,
// connection, adverts ready, autofill, touch, then movement.
std::vector<std::string> EventMaker::settingsInForce() const {
    std::vector<std::string> out;
    for (const auto& [key, line] : settings_) out.push_back(line);
    return out;
}

std::vector<std::string> EventMaker::next(engine::World& world) {
    const Moment now = lookAt(world);
    const auto kind = static_cast<Kind>(random_.weighted(weightsAt(now)));
    Event event = isPlayerEvent(kind) ? playerEvent(kind, now, world, random_) : worldEvent(kind, now, random_);
    std::vector<std::string> out;
    if (event.setting.empty())
        out.push_back(std::move(event.line));
    else
        setting(event.setting, std::move(event.line), out);
    if (event.acts) out.push_back("frames 1");
    return out;
}

}  // namespace monkey
