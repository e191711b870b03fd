// ad_fixture.cpp: a small world with advertising objects, and a screen that uses the hooks.
#include "tests/advertising/ad_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "advertising/ads.h"
#include "advertising/reward_request.h"
#include "progress/keys.h"
#include "tests/support/world_steps.h"

namespace advertising::testing {

namespace keys = progress::keys;

// A small screen and a small world for advert tests: the screen passes its creation, start and
// update steps to the shared advert steps, and its update also checks the reward request and pays
// coins into the settings. The world builds scenes, runs frames and reads the advert log, where a
// position marked before an action separates later calls from earlier ones.
void FixtureScreen::onCreate() { adsOnCreate(); }

void FixtureScreen::onStart() { adsOnStart(); }

void FixtureScreen::onUpdate() {
    adsOnUpdate();
    checkRewardRequest(world().settings(), requestKey_, [this] {
        engine::SettingsStore& settings = world().settings();
        settings.writeInt(keys::TotalEarning, settings.readInt(keys::TotalEarning, 0) + kPayout);
    });
}

void FixtureScreen::listOperations(engine::Operations& ops) {
    addAdOperations(ops);
    ops.add("Request", [this] { requestRewardedVideo(requestKey_); });
    ops.add("Unpaid", [this] {
        shouldReward = false;
        ShowRewarded();
    });
}

AdWorld::AdWorld() {
    world.errorSink = [](const std::string& line) { ADD_FAILURE() << line; };
}

ads::SimulatedAdService& AdWorld::simulated() { return *world.service<Ads>().simulated(); }

RecordingAdService& AdWorld::useRecording() {
    // The reference is taken before the move, since the unique_ptr is empty afterwards and the
    // world's Ads service owns the object.
    auto service = std::make_unique<RecordingAdService>();
    RecordingAdService& recording = *service;
    world.service<Ads>().replace(std::unique_ptr<ads::AdService>(std::move(service)));
    return recording;
}

void AdWorld::addEmptyScene(std::string name, int buildIndex) {
    world.registerScene(std::move(name), buildIndex, [](engine::Scene&) {});
}

void AdWorld::frames(int count) { test_support::runFrames(world, count, kFrame); }

std::size_t AdWorld::mark() { return simulated().calls().size(); }

std::vector<std::string> AdWorld::callsSince(std::size_t mark) {
    const auto& calls = simulated().calls();
    // A mark of 5 against a log of 2 entries, as after a clear, gives an empty list instead of an
    // iterator past the end.
    if (mark > calls.size()) return {};
    return {calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end()};
}

}  // namespace advertising::testing
