// eassy_ads_manager_test.cpp: the manager's steps over frames, its listeners, and a second manager.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "advertising/ads.h"
#include "progress/keys.h"
#include "tests/advertising/ad_fixture.h"

namespace advertising::testing {

namespace keys = progress::keys;
namespace {

using Calls = std::vector<std::string>;
// Loads scenes that hold an ads manager into an AdWorld, steps the world frame by frame and checks
// the service's call log. A mark taken from the log splits it, so a later check sees just what
// came after that point. Rewarded-video outcomes travel a longer way: a test reports one to the
// simulated service, the next frame hands it to the managers' listeners, and what they wrote is
// read from the settings. Frames therefore have to pass both before a report, so that listeners
// exist, and after it, so that they run.
constexpr std::string_view kManagerObject = "EassyAdsManager";

// Serves as the build step of a scene, so every load of that scene makes a new manager under the
// same object name.
void buildManager(engine::Scene& scene, bool shouldReward) {
    auto& manager = scene.create(std::string(kManagerObject)).addComponent<EassyAdsManager>();
    manager.shouldReward = shouldReward;
}

TEST(EassyAdsManager, FreshInstallShowsOneSmartBannerOnTheDefaultNetworkForTheWholeRun) {
    AdWorld env;
    env.world.registerScene("Splash", 0, [](engine::Scene& scene) { buildManager(scene, false); });
    env.addEmptyScene("Menu", 1);
    env.world.loadSceneNow("Splash");
    env.frames(3);
    // Start initialises, the first frame asks again and preloads; the banner waits one frame
    // for the service to report initialised.
    EXPECT_EQ(env.callsSince(0), (Calls{"initialise", "initialise", "load rewarded default", "load rewarded admob",
                                        "load rewarded engine", "show banner default top-left smart"}));
    EXPECT_TRUE(env.simulated().isBannerVisible(ads::Network::Default));

    // Calls logged so far belong to the first scene; an empty log from here on shows that the move
    // to another scene repeats neither the preload nor the banner.
    const std::size_t mark = env.mark();
    env.world.loadSceneNow("Menu");
    env.frames(5);
    EXPECT_TRUE(env.callsSince(mark).empty());
    EassyAdsManager* manager = env.find<EassyAdsManager>(kManagerObject);
    ASSERT_NE(manager, nullptr) << "kept across the load";
    EXPECT_EQ(manager->gameObject().tag, "EassyAds");
    EXPECT_TRUE(manager->execOnce);
    EXPECT_TRUE(manager->showOnce);
}

TEST(EassyAdsManager, AsksToInitialiseEveryFrameUntilInitialisedAndTheBannerWaits) {
    AdWorld env;
    ads::SimulatedAdConfig config = Ads::defaultConfig();
    config.initDelaySeconds = 0.35;
    env.world.service<Ads>().replace(std::make_unique<ads::SimulatedAdService>(config));
    env.world.registerScene("Splash", 0, [](engine::Scene& scene) { buildManager(scene, false); });
    env.world.loadSceneNow("Splash");
    // Start and the first frame ask once each, frames 2 to 4 ask again, and the banner goes out in
    // frame 5, when the service reports initialised. The remaining three frames show that nothing
    // follows.
    env.frames(8);
    EXPECT_EQ(env.callsSince(0),
              (Calls{"initialise", "initialise", "load rewarded default", "load rewarded admob", "load rewarded engine",
                     "initialise", "initialise", "initialise", "show banner default top-left smart"}));
}

TEST(EassyAdsManager, PresetShowOnceKeepsTheBannerAway) {
    AdWorld env;
    env.world.registerScene("Splash", 0, [](engine::Scene& scene) {
        scene.create(std::string(kManagerObject)).addComponent<EassyAdsManager>().showOnce = true;
    });
    env.world.loadSceneNow("Splash");
    // Without the preset the banner would go out in the second frame, so four frames are enough to
    // catch one. Initialise and load calls are still allowed.
    env.frames(4);
    for (const std::string& call : env.callsSince(0)) EXPECT_EQ(call.find("banner"), std::string::npos) << call;
}

struct HandlerCase {
    std::string name;
    bool shouldReward;
    ads::VideoOutcome outcome;
    std::optional<int> rewardvdo;  // nullopt: never written

    friend void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }
};

class ManagerHandlers : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(ManagerHandlers, WriteTheOutcomeTheFlagAllows) {
    const HandlerCase& c = GetParam();
    AdWorld env;
    env.world.registerScene("Splash", 0, [flag = c.shouldReward](engine::Scene& scene) { buildManager(scene, flag); });
    env.world.loadSceneNow("Splash");
    // Lets the manager register its listeners first; a report that finds no listener would write
    // nothing.
    env.frames(2);
    if (c.outcome == ads::VideoOutcome::Completed) {
        env.simulated().completeRewarded();
    } else {
        env.simulated().skipRewarded();
    }
    EXPECT_FALSE(env.world.settings().has(keys::rewardvdo)) << "delivered at the next input step, not before";
    env.frames(1);
    if (c.rewardvdo) {
        EXPECT_EQ(env.read(keys::rewardvdo), *c.rewardvdo);
    } else {
        // Asks for presence rather than value, so even a written 0 fails the case.
        EXPECT_FALSE(env.world.settings().has(keys::rewardvdo));
    }
}

// The flag matters for a completed video alone: up, it writes 1; down, the key stays missing. A
// skip writes 2 either way.
INSTANTIATE_TEST_SUITE_P(Flags, ManagerHandlers,
                         ::testing::Values(HandlerCase{"CompletedWithoutRewardWritesNothing", false,
                                                       ads::VideoOutcome::Completed, std::nullopt},
                                           HandlerCase{"CompletedWithReward", true, ads::VideoOutcome::Completed, 1},
                                           HandlerCase{"SkippedWithoutReward", false, ads::VideoOutcome::Skipped, 2},
                                           HandlerCase{"SkippedWithReward", true, ads::VideoOutcome::Skipped, 2}),
                         CaseName{});

// The first manager's flag is false and the second's true, so a completed video can pay only
// through the listener of the manager whose object is gone.
TEST(EassyAdsManager, SecondManagerGoesAtTheEndOfItsFirstFrameAndItsListenersStay) {
    AdWorld env;
    env.world.registerScene("First", 0, [](engine::Scene& scene) { buildManager(scene, false); });
    env.world.registerScene("Second", 1, [](engine::Scene& scene) { buildManager(scene, true); });
    env.world.loadSceneNow("First");
    env.frames(3);
    EassyAdsManager* first = env.find<EassyAdsManager>(kManagerObject);
    ASSERT_NE(first, nullptr);
    const std::size_t mark = env.mark();

    env.world.loadSceneNow("Second");
    // Right after the load both managers exist; the newcomer is gone by the end of the frame
    // stepped next.
    EXPECT_EQ(env.world.findWithTag("EassyAds").size(), 2U);
    env.frames(1);
    const std::vector<engine::GameObject*> managers = env.world.findWithTag("EassyAds");
    ASSERT_EQ(managers.size(), 1U);
    EXPECT_EQ(managers[0], &first->gameObject());
    EXPECT_EQ(env.find<EassyAdsManager>(kManagerObject), first);
    EXPECT_TRUE(env.callsSince(mark).empty()) << "no second preload, no second banner";
    // Two listeners per outcome with one manager left: removing the object does not unregister
    // them.
    EXPECT_EQ(env.simulated().listenerCount(ads::VideoOutcome::Completed), 2U);
    EXPECT_EQ(env.simulated().listenerCount(ads::VideoOutcome::Skipped), 2U);

    env.simulated().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 1);
    // Both listeners write 2 for a skip, so the result does not depend on which runs last.
    env.simulated().skipRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 2);

    env.addEmptyScene("Third", 2);
    env.world.loadSceneNow("Third");
    env.frames(2);
    EXPECT_EQ(env.find<EassyAdsManager>(kManagerObject), first) << "the first manager is still kept";
    EXPECT_TRUE(env.callsSince(mark).empty());
}

}  // namespace
}  // namespace advertising::testing
