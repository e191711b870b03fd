// save_sync_test.cpp: the browser's save copies: only whole, changed commits are copied, never
// two at once, and no more often than the storage can take.
#include "platform/store/save_sync.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/store/memory_settings_store.h"

namespace {

using engine::CommitWatchingStore;
using engine::SyncSchedule;

// Checks the two halves of copying a save out: a store wrapper that calls back when a flush or the
// last save has committed writes, and a schedule that decides when the next copy may start. The
// schedule is driven by hand through committed, due, started and finished. Times are passed in as
// plain seconds, so no test has to wait.
TEST(CommitWatchingStore, ReportsOnlyFlushesThatCommittedWrites) {
    int commits = 0;
    CommitWatchingStore store(std::make_unique<engine::MemorySettingsStore>(), [&] { ++commits; });
    store.flush();
    EXPECT_EQ(commits, 0) << "a frame that wrote nothing copies nothing";

    store.writeInt("TotalEarning", 120);
    store.writeText("GameOver", "TimeUp");
    EXPECT_EQ(commits, 0) << "writes are only reported once they are committed";
    store.flush();
    EXPECT_EQ(commits, 1);
    store.flush();
    EXPECT_EQ(commits, 1);

    store.writeInt("Level", 3);
    // No flush precedes this, so the last save has to commit the Level write itself to bring the
    // count to 2.
    EXPECT_TRUE(store.saveAtExit());
    EXPECT_EQ(commits, 2) << "the last save is copied out too";
    EXPECT_EQ(store.readInt("TotalEarning"), 120);
    EXPECT_EQ(store.readText("GameOver"), "TimeUp");
    EXPECT_TRUE(store.has("Level"));
    EXPECT_EQ(store.toJson(), R"({"GameOver":"TimeUp","Level":3,"TotalEarning":120})");
}

TEST(SyncSchedule, CopiesAtMostEveryIntervalAndNeverTwoAtOnce) {
    SyncSchedule s(0.5, 5.0);
    EXPECT_FALSE(s.due(0.0)) << "nothing committed";
    EXPECT_FALSE(s.due(0.0, true)) << "not even when the page is left";

    s.committed();
    ASSERT_TRUE(s.due(0.0));
    s.started(0.0);
    s.committed();  // a frame during the copy
    EXPECT_FALSE(s.due(1.0)) << "a copy is still running";
    EXPECT_FALSE(s.due(1.0, true)) << "a second copy never overlaps the first";
    s.finished(true);
    EXPECT_TRUE(s.due(1.0)) << "the commit made during the copy is copied next";

    s.started(1.0);
    s.finished(true);
    s.committed();
    // finished() takes no time, so the interval runs from the start at 1.0: 1.4 is only 0.4 s
    // later, while 1.5 is exactly 0.5 s later and already due.
    EXPECT_FALSE(s.due(1.4)) << "within half a second of the last copy";
    EXPECT_TRUE(s.due(1.4, true)) << "leaving the page copies at once";
    EXPECT_TRUE(s.due(1.5));
}

TEST(SyncSchedule, AFailedCopyKeepsItsCommitsAndWaitsLongerBeforeTryingAgain) {
    SyncSchedule s(0.5, 5.0);
    s.committed();
    s.started(0.0);
    s.finished(false);
    EXPECT_TRUE(s.pending()) << "what failed to reach the storage is still to be copied";
    EXPECT_FALSE(s.due(1.0));
    EXPECT_TRUE(s.due(5.0));
    // Leaving the page skips the longer wait after a failure too.
    EXPECT_TRUE(s.due(1.0, true));
    s.started(5.0);
    s.finished(true);
    s.committed();
    // The copy started at 5.0, so 5.5 meets the 0.5 s interval; the 5 s wait would have lasted
    // until 10.0.
    EXPECT_TRUE(s.due(5.5)) << "after a success the short interval is back";
}

}  // namespace
