// The mission's hand-over to the results screen: what each ending stores, in the keys and forms
// old saves and scripts know, and what the results screen reads back.
#include <gtest/gtest.h>

#include "platform/store/memory_settings_store.h"
#include "progress/keys.h"
#include "progress/mission_result.h"

namespace {

using progress::MissionOutcome;
namespace keys = progress::keys;

TEST(MissionResult, EachEndingStoresItsTextAndTimeAndOnlyAWinItsEarning) {
    struct Case {
        MissionOutcome outcome;
        const char* text;
        int earningHandedOver;
    };
    for (Case c : {Case{MissionOutcome::LevelCompleted, "LevelCompleted", 420}, Case{MissionOutcome::Crash, "Crash", 0},
                   Case{MissionOutcome::TimeUp, "TimeUp", 0}}) {
        SCOPED_TRACE(c.text);
        engine::MemorySettingsStore store;
        store.writeInt(keys::Earning, 999);  // what the last mission left
        progress::startMissionRecord(store);
        progress::writeMissionEnd(store, c.outcome, 37, 420);
        EXPECT_EQ(store.readText(keys::GameOver), c.text);
        EXPECT_EQ(store.readInt(keys::Time, -1), 37);
        EXPECT_EQ(store.readInt(keys::Earning, -1), c.earningHandedOver);

        const progress::MissionResult back = progress::readMissionResult(store);
        EXPECT_EQ(back.outcome, c.outcome);
        EXPECT_EQ(back.secondsLeft, 37);
        EXPECT_EQ(back.earning, c.earningHandedOver);
    }
}

TEST(MissionResult, AnOutcomeTheGameNeverWritesReadsAsNone) {
    engine::MemorySettingsStore store;
    EXPECT_EQ(progress::readMissionResult(store).outcome, MissionOutcome::None) << "a fresh save";
    store.writeText(keys::GameOver, "levelcompleted");
    EXPECT_EQ(progress::readMissionResult(store).outcome, MissionOutcome::None) << "the texts are exact";
}

}  // namespace
