// ad_outcome_test.cpp: how rewarded-video outcomes reach the listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_names.h"
#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

// Each listener writes "<tag> <outcome> <network> <placement>" into one shared journal.
class AdOutcome : public testing::Test {
protected:
    // Forced on, so videos can be shown without stepping through an initialisation delay first.
    AdOutcome() { service.setInitialised(true); }

    // The returned closure keeps its own copy of the tag but reaches the journal through this, so
    // it may be called only while the fixture lives. The outcome is fixed at registration, which
    // lets the journal reveal a listener that was called for the wrong one.
    VideoListener listener(std::string tag, VideoOutcome outcome) {
        return [this, tag = std::move(tag), outcome](Network network, const Placement& placement) {
            heard.push_back(tag + " " + std::string(toString(outcome)) + " " + std::string(toString(network)) + " " +
                            placement.name);
        };
    }
    // Registers one listener for each outcome under the same tag, so a misrouted or doubled
    // delivery adds a wrong line to the journal.
    void listen(const std::string& tag) {
        ads.addCompletedListener(listener(tag, VideoOutcome::Completed));
        ads.addSkippedListener(listener(tag, VideoOutcome::Skipped));
    }

    SimulatedAdService service;
    AdService& ads = service;
    std::vector<std::string> heard;
};

TEST_F(AdOutcome, DeliveredOnlyInStepToEveryListenerInOrder) {
    listen("first");
    listen("second");
    service.setReady(AdKind::Rewarded, Network::AdMob, true);
    ASSERT_TRUE(ads.showRewarded(Network::AdMob, Placement{"FreeCash"}));
    EXPECT_TRUE(heard.empty());
    // Ending the video takes it off show at once but only queues the outcome; the listeners hear
    // of it in the next step().
    EXPECT_TRUE(service.completeRewarded());
    EXPECT_TRUE(heard.empty()) << "never inside the call that ends the video";
    EXPECT_FALSE(service.advertOnShow().has_value());

    service.step(0.016);
    // Registration order decides who hears first, and the network and placement are those given to
    // showRewarded().
    EXPECT_EQ(heard, (std::vector<std::string>{"first completed admob FreeCash", "second completed admob FreeCash"}));
    service.step(0.016);
    EXPECT_EQ(heard.size(), 2U) << "each outcome is delivered once";
}

TEST_F(AdOutcome, SkippedGoesToSkippedListenersOnly) {
    listen("screen");
    service.setReady(AdKind::Rewarded, Network::Default, true);
    ASSERT_TRUE(ads.showRewarded());
    EXPECT_TRUE(service.skipRewarded());
    // Even a step of zero seconds delivers what is queued.
    service.step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen skipped default " + defaultPlacement().name}));
}

TEST_F(AdOutcome, WithNoVideoOnShowTheDefaultNetworkIsReported) {
    SimulatedAdConfig config;
    // The outcome must name the resolved network, so Engine is expected below and not Default.
    config.defaultRewardedNetwork = Network::Engine;
    SimulatedAdService aliased(config);
    std::vector<Network> networks;
    aliased.addCompletedListener([&](Network network, const Placement& placement) {
        networks.push_back(network);
        EXPECT_EQ(placement, defaultPlacement());
    });
    // False says that no video was ended, yet an outcome is queued all the same, with the default
    // placement. A script can thus report a result without showing a video.
    EXPECT_FALSE(aliased.completeRewarded());
    aliased.step(0.0);
    EXPECT_EQ(networks, std::vector<Network>{Network::Engine});
}

TEST_F(AdOutcome, OutcomesKeepTheirOrderWithinAStep) {
    listen("screen");
    // No video is on show, so each of the three calls only queues an outcome. Alternating them
    // would expose a queue kept separately for each outcome, which would lose the order between
    // them.
    service.completeRewarded();
    service.skipRewarded();
    service.completeRewarded();
    service.step(0.0);
    const std::string video = " default " + defaultPlacement().name;
    EXPECT_EQ(heard, (std::vector<std::string>{"screen completed" + video, "screen skipped" + video,
                                               "screen completed" + video}));
}

TEST_F(AdOutcome, ListenerRegisteredDuringDeliveryHearsFromTheNextOutcome) {
    // Many registrations from inside a listener, enough to move any storage that could move.
    bool registered = false;
    ads.addCompletedListener([&](Network, const Placement&) {
        heard.push_back("registrar");
        // Registers just once; without this the second outcome would add another hundred listeners
        // and spoil the final count.
        if (registered) return;
        registered = true;
        for (int i = 0; i < 100; ++i) ads.addCompletedListener(listener("late", VideoOutcome::Completed));
    });
    // Two outcomes are queued for one step: the first triggers the registrations and the second
    // shows that the new listeners are already heard within that same step.
    service.completeRewarded();
    service.completeRewarded();
    service.step(0.0);
    // One line for the first outcome, then the registrar and its hundred late listeners for the
    // second: 102 in all.
    ASSERT_EQ(heard.size(), 1U + 1U + 100U);
    EXPECT_EQ(heard[0], "registrar");
    EXPECT_EQ(heard[1], "registrar") << "the late ones are not told of the outcome that registered them";
    EXPECT_EQ(heard[2], "late completed default " + defaultPlacement().name);
    EXPECT_EQ(service.listenerCount(VideoOutcome::Completed), 101U);
    EXPECT_EQ(service.listenerCount(VideoOutcome::Skipped), 0U);
}

TEST_F(AdOutcome, OutcomeCausedByAListenerWaitsForTheNextStep) {
    ads.addSkippedListener([&](Network, const Placement&) {
        heard.push_back("skipped");
        // Queues a new outcome from inside the delivery. If step() kept going until the queue was
        // empty, this listener would feed it for ever and the step would not return.
        service.skipRewarded();
    });
    service.skipRewarded();
    service.step(0.0);
    EXPECT_EQ(heard.size(), 1U);
    service.step(0.0);
    EXPECT_EQ(heard.size(), 2U);
}

TEST_F(AdOutcome, AutoClosedVideoEndsWithTheConfiguredOutcome) {
    for (const VideoOutcome outcome : {VideoOutcome::Completed, VideoOutcome::Skipped}) {
        SCOPED_TRACE(std::string(toString(outcome)));
        SimulatedAdConfig config;
        config.autoCloseSeconds = 0.5;
        // The configured outcome is what a timed close reports, so both values are tried and only
        // the matching listener may be called.
        config.autoCloseOutcome = outcome;
        SimulatedAdService timed(config);
        timed.setInitialised(true);
        std::vector<VideoOutcome> outcomes;
        timed.addCompletedListener([&](Network, const Placement&) { outcomes.push_back(VideoOutcome::Completed); });
        timed.addSkippedListener([&](Network, const Placement&) { outcomes.push_back(VideoOutcome::Skipped); });
        timed.setReady(AdKind::Rewarded, Network::AdMob, true);
        ASSERT_TRUE(timed.showRewarded(Network::AdMob, defaultPlacement()));
        timed.step(0.25);
        EXPECT_TRUE(outcomes.empty());
        // Two quarters make exactly 0.5. The step that reaches the limit closes the video and
        // delivers its outcome too, with no further step needed.
        timed.step(0.25);
        EXPECT_EQ(outcomes, std::vector<VideoOutcome>{outcome});
        EXPECT_FALSE(timed.advertOnShow().has_value());
    }
}

TEST_F(AdOutcome, EmptyListenerIsNotKept) {
    ads.addCompletedListener(VideoListener{});
    EXPECT_EQ(service.listenerCount(VideoOutcome::Completed), 0U);
    // Queues an outcome so that the step below has something to deliver to any listener that was
    // wrongly kept.
    service.completeRewarded();
    service.step(0.0);  // would throw if it had been kept
}

}  // namespace
}  // namespace ads
