// game_fixture.cpp: the arena, the shop and the components that report what happens in them.
#include "tests/runner/game_fixture.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "advertising/ads.h"
#include "advertising/reward_request.h"
#include "advertising/screen_ads.h"
#include "platform/engine/control_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/squad/soldier_template.h"
#include "progress/keys.h"

namespace runner_test {
namespace {

// Builds four scenes for runner scripts: an arena with a player and two soldiers, a shop with ads
// and interface objects, a scene with two players, and one that swaps in an ad service that does
// nothing. Components in the arena and the shop turn what happens into log lines that end in the
// frame number, so a script can check both the event and its timing. Readout and Watch keep the
// last state they saw and compare it on each update. Shop passes its engine calls to the ad steps
// and then checks its own paid request. The scenes are only registered here, and each builder
// fills the scene it is handed.
std::string frameNote(engine::World& w) { return " frame=" + std::to_string(w.time().frameCount); }

// Prints a float without padding: to_string gives six decimals, so 0.25 arrives as "0.250000" and
// leaves as "0.25", and 3 goes through "3." to "3". The point stops the trimming, so the zeros of
// 100 survive. A tiny negative such as -0.0000001 ends as "-0" and is written as "0".
std::string number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The player's health on a label, and one log line for the first wound and for the death.
class Readout : public engine::Behaviour<Readout> {
public:
    static constexpr std::string_view kClassName = "Readout";

    void onUpdate() override {
        fps::PlayerDamageHandler* player = nullptr;
        // Looked up again on each update, so no pointer is kept from one frame to the next. If
        // several tagged objects have a handler, the last one found is used.
        for (engine::GameObject* o : world().findWithTag(fps::kPlayerTag))
            if (auto* h = o->getComponent<fps::PlayerDamageHandler>()) player = h;
        // Without a player the label keeps its text, which in the arena starts as "HP ?".
        if (!player) return;
        // The number is rounded but the word is not: with a maximum of 100, a health of 99.6 reads
        // "HP 100 wounded".
        if (auto* label = gameObject().getComponent<engine::Text>())
            label->text = "HP " + std::to_string(static_cast<int>(std::lround(player->currentHealth))) +
                          (player->currentHealth < player->maxHealth ? " wounded" : " whole");
        if (!hurt_ && player->currentHealth < player->maxHealth) {
            hurt_ = true;
            world().log().write("player hurt" + frameNote(world()));
        }
        // Not an else branch: a blow that kills from full health logs both lines in the same
        // frame, the wound first. Neither flag is ever reset, so healing does not bring a second
        // line.
        if (!dead_ && player->dead()) {
            dead_ = true;
            world().log().write("player dead" + frameNote(world()));
        }
    }

private:
    bool hurt_ = false;
    bool dead_ = false;
};

// Logs the input the frame sees, so a script can tell in which frame it arrived.
class Watch : public engine::Behaviour<Watch> {
public:
    static constexpr std::string_view kClassName = "Watch";

    void onUpdate() override {
        engine::Input& in = world().input();
        for (std::string_view c : {engine::controls::kJump, engine::controls::kRun, engine::controls::kZoom,
                                   engine::controls::kFire, engine::controls::kReload}) {
            bool held = in.controlHeld(c);
            // A control not seen before starts as false in the map, so one already held on the
            // first update logs "down" and an idle one logs nothing.
            bool& was = held_[std::string(c)];
            if (held != was) world().log().write(std::string(c) + (held ? " down" : " up") + frameNote(world()));
            was = held;
        }
        engine::Vec2 axes{in.axis(engine::controls::kHorizontal), in.axis(engine::controls::kVertical)};
        if (!(axes == axes_)) world().log().write("axes " + number(axes.x) + " " + number(axes.y) + frameNote(world()));
        axes_ = axes;
        // Unlike the axes, look is compared with zero and not with its last value, so equal
        // movement in two frames gives two lines.
        if (engine::Vec2 look = in.look(); !(look == engine::Vec2{}))
            world().log().write("look " + number(look.x) + " " + number(look.y) + frameNote(world()));
    }

private:
    std::map<std::string, bool> held_;
    engine::Vec2 axes_{};
};

// An advertising screen as the game's screens are: ad steps from its engine calls, a paid video
// on request and a frame check of that request.
class Shop final : public engine::Behaviour<Shop, advertising::ScreenAds> {
public:
    static constexpr std::string_view kClassName = "Shop";
    static constexpr int kPayout = 500;

    Shop() : Behaviour(advertising::AdScreen::LevelSelection) {}

    void onCreate() override { adsOnCreate(); }
    void onStart() override { adsOnStart(); }
    void onUpdate() override {
        adsOnUpdate();
        engine::SettingsStore& s = world().settings();
        // The key must be the one AskVideo passes below, or the request would not be found here.
        // Coins are added only in the callback: a missing total counts as 0, so the first payment
        // gives 500 and the second 1000.
        advertising::RewardOutcome outcome = advertising::checkRewardRequest(s, progress::keys::UnlockLevelAds, [&] {
            s.writeInt(progress::keys::TotalEarning, s.readInt(progress::keys::TotalEarning, 0) + kPayout);
            world().log().write("paid" + frameNote(world()));
        });
        if (outcome == advertising::RewardOutcome::Skipped) world().log().write("skipped" + frameNote(world()));
    }
    void listOperations(engine::Operations& ops) override {
        addAdOperations(ops);
        ops.add("AskVideo", [this] { requestRewardedVideo(progress::keys::UnlockLevelAds); });
        ops.add("OpenSite", [this] { world().device().openUrl(kSiteUrl); });
        ops.add("OpenOther", [this] { world().device().openUrl(kOtherUrl); });
        ops.add("Quit", [this] { world().device().quit(); });
    }
};

// Answers nothing and records nothing: a service the runner cannot read.
class SilentAds final : public ads::AdService {
public:
    bool isInitialised() const override { return false; }
    void initialise() override {}

private:
    void doShowBanner(ads::Network, ads::BannerPosition, ads::BannerSize) override {}
    void doHideBanner(ads::Network, const ads::Placement&) override {}
    void doDestroyBanner(ads::Network, const ads::Placement&) override {}
    bool doIsReady(ads::AdKind, ads::Network, const ads::Placement&) const override { return false; }
    bool doShow(ads::AdKind, ads::Network, const ads::Placement&) override { return false; }
    void doLoad(ads::AdKind, ads::Network, const ads::Placement&) override {}
    // The listener is dropped, so whoever registers with this service never hears how a video
    // ended.
    void doAddListener(ads::VideoOutcome, ads::VideoListener) override {}
};

void buildArena(engine::Scene& s) {
    auto& floor = s.create("Floor");
    // The box is 1 thick and centred at -0.5, which puts its top at height 0.
    floor.transform().setLocalPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().setSize({200, 1, 200});

    fps::buildPlayer(s, "Player", 5);

    squad::SoldierOptions options;
    options.difficulty = 1.0f;
    engine::GameObject& soldier = squad::buildSoldierTemplate(s, "Soldier", "Enemy", options);
    const engine::Quat facingPlayer = engine::Quat::euler(0, 180, 0);
    s.instantiate(soldier, {0, 0, 8}, facingPlayer).name = "SoldierA";
    // 3 to the side at the same depth: about 8.54 from the origin against 8 for SoldierA, so the
    // two have a definite order by distance.
    s.instantiate(soldier, {3, 0, 8}, facingPlayer).name = "SoldierB";

    auto& readout = s.createUi("Readout");
    readout.addComponent<engine::Text>().text = "HP ?";
    readout.addComponent<Readout>();
    s.create("Watch").addComponent<Watch>();
}

void buildShop(engine::Scene& s) {
    s.create("Shop").addComponent<Shop>();

    s.createUi("Volume").addComponent<engine::Slider>().setValue(0.25f);
    s.createUi("Bar").addComponent<engine::Image>().setFillAmount(0.5f);
    auto& banner = s.createUi("Banner").addComponent<engine::Text>();
    banner.text = "Sale";
    banner.color = {1.0f, 0.5f, 0.0f, 1.0f};  // 0.5 * 255 = 127.5 rounds to 128, 0x80
    s.create("Door").addComponent<engine::Animator>().setBool("Open", true);

    // Gate hangs under a parent that is both moved and turned, so its local and world values
    // differ: its heading in the world is 90 + 180 = 270 degrees, the same as -90.
    auto& frame = s.create("Frame");
    frame.transform().setLocalPosition({10, 0, 0});
    frame.transform().setLocalRotation(engine::Quat::euler(0, 90, 0));
    auto& gate = s.create("Gate", &frame);
    gate.transform().setLocalPosition({1, 2, 3});
    gate.transform().setLocalRotation(engine::Quat::euler(0, 180, 0));

    // A half turn about the vertical is also 180, 0, 180, so comparing angles one by one could
    // reject an equal pose. Nose, pitched to 90, likewise has many angle triples for one pose.
    s.create("Tumbler").transform().setLocalRotation(engine::Quat::euler(0, 180, 0));
    s.create("Nose").transform().setLocalRotation(engine::Quat::euler(90, 30, 0));
}

void buildTwins(engine::Scene& s) {
    fps::buildPlayer(s, "PlayerA", 0);
    fps::buildPlayer(s, "PlayerB", 0).transform().setLocalPosition({5, 0, 0});
}

void buildElsewhere(engine::Scene& s) {
    // The swap is made on the world's service, not on an object of this scene, and happens while
    // the scene is being built.
    s.world().service<advertising::Ads>().replace(std::unique_ptr<ads::AdService>(std::make_unique<SilentAds>()));
}

}  // namespace

// The indexes continue from the two scenes of fixture.h and stop before Board at 6, so a new scene
// here needs a number outside 0 to 6.
void registerGameFixtureScenes(engine::World& world) {
    world.registerScene("Arena", 2, buildArena);
    world.registerScene("Shop", 3, buildShop);
    world.registerScene("Elsewhere", 4, buildElsewhere);
    world.registerScene("Twins", 5, buildTwins);
}

}  // namespace runner_test
