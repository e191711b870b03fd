// progress_watch.cpp
#include "runner/progress_watch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "menus/weapons_selection.h"
#include "platform/engine/input_control.h"
#include "platform/engine/ui.h"
#include "progress/keys.h"
#include "runner/text_format.h"

namespace runner {
namespace {

namespace keys = progress::keys;

// Every amount the game adds to or takes from the coins, bar the gun prices, which are the
// shop's own content and are read from it: free coins from a video (main menu and level
// selection), the advert ladder's bonuses (the first rung's half bonus included), a revive,
// and a won mission's reward bands.
constexpr std::array<int, 12> kFixedAmounts = {100, 1000, 1500, 2000, 2500, 3000, 500, -500, 150, 420, 440, 450};
// A scan for something to press is this far apart at most (unscaled seconds): the stuck rule
// is counted in tens of seconds, and a mission holds many objects.
constexpr double kScanInterval = 0.5;
constexpr std::array<double, 3> kTimeScales = {0, 0.001, 1};

std::vector<long long> gameAmounts(engine::World& world) {
    std::vector<long long> out(kFixedAmounts.begin(), kFixedAmounts.end());
    if (engine::Scene* scene = world.activeScene())
        for (const auto& o : scene->objects())
            if (auto* shop = o->getComponent<menus::WeaponsSelection>())
                for (int price : shop->VehiclePrice)
                    if (price > 0) out.push_back(-static_cast<long long>(price));
    return out;
}

// One frame may hold two of the amounts: an advert rung pays its bonus and buys the gun it
// selects in one go.
bool isGameAmount(engine::World& world, int before, int after) {
    // A total at the int limits has saturated: the game adds without wrapping.
    if (after == std::numeric_limits<int>::max() || after == std::numeric_limits<int>::min()) return true;
    const long long change = static_cast<long long>(after) - before;
    const std::vector<long long> amounts = gameAmounts(world);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (change == amounts[i]) return true;
        for (std::size_t j = i; j < amounts.size(); ++j)
            if (change == amounts[i] + amounts[j]) return true;
    }
    return false;
}

bool pressable(const engine::GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->markedForRemoval()) continue;
        if (auto* b = dynamic_cast<const engine::Button*>(c.get()); b && b->clickable()) return true;
        if (dynamic_cast<const engine::InputControl*>(c.get()) && c->enabled()) return true;
    }
    return false;
}

std::string seconds(double s) { return formatNumber(std::floor(s)) + " s"; }

}  // namespace

bool SceneChange::check(engine::World& world) {
    engine::Scene* scene = world.activeScene();
    engine::GameObject* first = scene && !scene->objects().empty() ? scene->objects().front().get() : nullptr;
    // A scene's first object is its controller, which lives as long as the scene: if the one
    // seen last time is gone, so is its scene, whatever the address of the new one.
    const bool same = seen_ && scene == scene_ && first == first_.address() && (first == nullptr || !first_.expired());
    seen_ = true;
    scene_ = scene;
    first_ = first;
    return !same;
}

bool anythingToPress(engine::World& world) {
    for (engine::Scene* s : {world.activeScene(), &world.keptObjects()}) {
        if (!s) continue;
        for (const auto& o : s->objects())
            if (!o->markedForRemoval() && o->activeInHierarchy() && pressable(*o)) return true;
    }
    return false;
}

ProgressWatch::ProgressWatch(engine::World& world) : last_(read(world.settings())) {}

ProgressWatch::Progress ProgressWatch::read(const engine::SettingsStore& store) {
    Progress p;
    for (std::size_t g = 0; g < p.guns.size(); ++g) p.guns[g] = store.readInt(keys::OwnedGun[g], 0);
    p.unlockedLevel = store.readInt(keys::UnlockedLevel, 0);
    p.fullUnlock = store.readInt(keys::FullUnlock, 0);
    p.lastRung = store.readInt(keys::counterValue5, 0);
    p.coins = store.readInt(keys::TotalEarning, 0);
    return p;
}

std::optional<std::string> ProgressWatch::check(engine::World& world) {
    if (spent_) return std::nullopt;
    Progress now = read(world.settings());
    std::optional<std::string> broken = checkProgress(world, now);
    if (!broken) {
        const double scale = world.time().timeScale();
        if (std::none_of(kTimeScales.begin(), kTimeScales.end(), [&](double s) { return std::fabs(scale - s) < 1e-9; }))
            broken = "the time scale is " + formatNumber(scale) + ", not 0, 0.001 or 1";
    }
    if (!broken) broken = checkStuck(world);
    last_ = now;
    if (broken) spent_ = true;
    return broken;
}

std::optional<std::string> ProgressWatch::checkProgress(engine::World& world, const Progress& now) const {
    for (std::size_t g = 0; g < now.guns.size(); ++g)
        if (last_.guns[g] == 1 && now.guns[g] != 1)
            return "gun " + std::to_string(g + 1) + " was owned and is lost: " + quoted(keys::OwnedGun[g]) +
                   " went from 1 to " + std::to_string(now.guns[g]);
    if (now.unlockedLevel < last_.unlockedLevel)
        return quoted(keys::UnlockedLevel) + " fell from " + std::to_string(last_.unlockedLevel) + " to " +
               std::to_string(now.unlockedLevel);
    const std::pair<std::string_view, std::pair<int, int>> flags[] = {
        {keys::FullUnlock, {last_.fullUnlock, now.fullUnlock}}, {keys::counterValue5, {last_.lastRung, now.lastRung}}};
    for (const auto& [key, values] : flags)
        if (values.first == 1 && values.second != 1)
            return quoted(key) + " was cleared: it went from 1 to " + std::to_string(values.second);
    if (now.coins != last_.coins) {
        const std::string change = " (from " + std::to_string(last_.coins) + " to " + std::to_string(now.coins) + ")";
        if (now.coins < 0) return "the coins went below zero" + change;
        if (!isGameAmount(world, last_.coins, now.coins))
            return "the coins changed by " +
                   std::to_string(static_cast<long long>(now.coins) - static_cast<long long>(last_.coins)) + change +
                   ", an amount the game never pays or charges";
    }
    return std::nullopt;
}

std::optional<std::string> ProgressWatch::checkStuck(engine::World& world) {
    const engine::Scene* scene = world.activeScene();
    const double now = world.time().unscaledTime;
    if (scene_.check(world)) {
        nothingSince_.reset();
        backAt_.reset();
        lastScan_ = -kScanInterval;
    }
    if (!scene) return std::nullopt;
    if (nothingSince_ && world.input().backPressed()) backAt_ = now;
    if (now - lastScan_ >= kScanInterval || nothingSince_) {
        lastScan_ = now;
        if (anythingToPress(world)) {
            nothingSince_.reset();
            backAt_.reset();
        } else if (!nothingSince_) {
            nothingSince_ = now;
        }
    }
    if (!nothingSince_ || !backAt_ || now - *nothingSince_ < kStuckSeconds || now - *backAt_ < kBackGraceSeconds)
        return std::nullopt;
    return "scene " + quoted(scene->name()) + " has had nothing to press for " + seconds(now - *nothingSince_) +
           ", and the back key pressed " + seconds(now - *backAt_) + " ago led nowhere";
}

}  // namespace runner
