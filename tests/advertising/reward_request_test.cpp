// reward_request_test.cpp: the frame check that consumes a rewarded-video outcome.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "advertising/reward_request.h"
#include "platform/store/memory_settings_store.h"
#include "progress/keys.h"
#include "tests/advertising/ad_fixture.h"

namespace advertising {

namespace keys = progress::keys;
namespace {

// Runs checkRewardRequest() on an in-memory store and looks at the two keys it works with, a
// screen's request and the video outcome. A table covers combinations of stored values, each with
// the expected result, the payout count and both keys afterwards. Separate tests cover what the
// payout callback itself can read and what happens when two requests compete for one outcome.
constexpr std::string_view kRequest = keys::skiplevel;

struct CheckCase {
    std::string name;
    std::optional<int> request;  // nullopt: the key is missing
    std::optional<int> outcome;
    RewardOutcome result;
    // In the two fields for afterwards, nullopt means that the check must not have created the
    // key.
    std::optional<int> requestAfter;
    std::optional<int> outcomeAfter;
    int payouts;

    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

std::optional<int> stored(const engine::SettingsStore& store, std::string_view key) {
    // A missing key and a stored 0 would both read as 0, so presence has to be tested first to
    // keep them apart.
    if (!store.has(key)) return std::nullopt;
    return store.readInt(key, 0);
}

class RewardRequestCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RewardRequestCheck, ConsumesOnlyWhatTheRulesSay) {
    const CheckCase& c = GetParam();
    engine::MemorySettingsStore store;
    if (c.request) store.writeInt(kRequest, *c.request);
    if (c.outcome) store.writeInt(keys::rewardvdo, *c.outcome);
    int payouts = 0;

    EXPECT_EQ(checkRewardRequest(store, kRequest, [&] { ++payouts; }), c.result);
    EXPECT_EQ(payouts, c.payouts);
    EXPECT_EQ(stored(store, kRequest), c.requestAfter);
    EXPECT_EQ(stored(store, keys::rewardvdo), c.outcomeAfter);
}

// A payout needs request exactly 1 and outcome exactly 1, after which both are 0. With request 1
// and outcome 2 the outcome alone goes to 0; request 2 with outcome 1 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardRequestCheck,
    ::testing::Values(
        CheckCase{"CompletedPays", 1, 1, RewardOutcome::Completed, 0, 0, 1},
        CheckCase{"SkippedIsConsumedAndTheRequestStays", 1, 2, RewardOutcome::Skipped, 1, 0, 0},
        CheckCase{"NoOutcomeYetWaits", 1, 0, RewardOutcome::None, 1, 0, 0},
        CheckCase{"MissingOutcomeWritesNothing", 1, std::nullopt, RewardOutcome::None, 1, std::nullopt, 0},
        CheckCase{"UnknownOutcomeIsLeftAlone", 1, 7, RewardOutcome::None, 1, 7, 0},
        CheckCase{"NoRequestLeavesACompletedVideoForItsOwner", 0, 1, RewardOutcome::None, 0, 1, 0},
        CheckCase{"MissingRequestLeavesASkipAlone", std::nullopt, 2, RewardOutcome::None, std::nullopt, 2, 0},
        CheckCase{"OnlyExactlyOneIsARequest", 2, 1, RewardOutcome::None, 2, 1, 0}),
    testing::CaseName{});

// The weapon shop pays before it clears its request; every other screen clears first. Either
// way the outcome is gone before the payout runs, so a payout cannot pay twice.
TEST(RewardRequestOrder, PayoutSeesTheKeysAsItsOrderSays) {
    for (RequestCleared cleared : {RequestCleared::BeforePayout, RequestCleared::AfterPayout}) {
        engine::MemorySettingsStore store;
        store.writeInt(kRequest, 1);
        store.writeInt(keys::rewardvdo, 1);
        // -1 is never stored here, so a payout that does not run fails the checks below.
        int requestDuringPayout = -1;
        int outcomeDuringPayout = -1;
        checkRewardRequest(
            store, kRequest,
            [&] {
                requestDuringPayout = store.readInt(kRequest, 0);
                outcomeDuringPayout = store.readInt(keys::rewardvdo, 0);
            },
            cleared);
        // Cleared before, the payout reads 0 for its request; cleared after, it still reads 1.
        // Both orders end with 0.
        EXPECT_EQ(requestDuringPayout, cleared == RequestCleared::BeforePayout ? 0 : 1);
        EXPECT_EQ(outcomeDuringPayout, 0);
        EXPECT_EQ(store.readInt(kRequest, 0), 0);
    }
}

// Two requests pending when one video completes: the first check takes the outcome.
TEST(RewardRequestOrder, OneCompletedVideoPaysOneRequest) {
    engine::MemorySettingsStore store;
    store.writeInt(keys::FreeCashLevelSelection, 1);
    store.writeInt(keys::UnlockLevelAds, 1);
    store.writeInt(keys::rewardvdo, 1);
    int coins = 0;
    int unlocks = 0;
    // Pays and sets the outcome from 1 to 0, so the second check finds request 1 with outcome 0
    // and waits with its request kept.
    checkRewardRequest(store, keys::FreeCashLevelSelection, [&] { ++coins; });
    checkRewardRequest(store, keys::UnlockLevelAds, [&] { ++unlocks; });
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(store.readInt(keys::UnlockLevelAds, 0), 1);
}

}  // namespace
}  // namespace advertising
