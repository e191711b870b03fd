// save_sharing_test.cpp: one save for one running game, locks of other programs waited out, rows
// that break the table's rule skipped one by one, and progress that cannot be saved said so.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "progress/keys.h"
#include "tests/store/store_test_support.h"

namespace {

namespace keys = progress::keys;
using engine::SqliteSettingsStore;
using store_test::RawDb;

class SaveSharing : public ::testing::Test {
protected:
    std::unique_ptr<SqliteSettingsStore> open(std::ostream& to) {
        std::string why;
        auto store = SqliteSettingsStore::open(path, to, why);
        EXPECT_NE(store, nullptr) << why;
        return store;
    }
    // A save holding 777 coins and level 3, closed again.
    void writeProgress() {
        std::ostringstream quiet;
        auto store = open(quiet);
        store->writeInt(keys::TotalEarning, 777);
        store->writeInt(keys::UnlockedLevel, 3);
    }

    store_test::TempDir dir;
    std::string path = dir.file("progress.db");
    std::ostringstream err;
};

TEST_F(SaveSharing, ASecondGameOnTheSaveIsRefusedAndTouchesNothing) {
    writeProgress();
    auto first = open(err);
    first->writeInt(keys::TotalEarning, 800);
    first->flush();
    const std::string onDisk = store_test::readFile(path);

    std::ostringstream second;
    std::string inUse;
    EXPECT_EQ(engine::openSettingsStore(path, second, &inUse), nullptr);
    EXPECT_EQ(second.str(),
              "squadstrike: the save " + path + " is in use by another running copy of the game; close it first\n");
    EXPECT_EQ(inUse, "the save " + path + " is in use by another running copy of the game; close it first");
    EXPECT_EQ(store_test::readFile(path), onDisk);
    EXPECT_EQ(store_test::entriesOf(dir.path()), std::vector<std::string>{"progress.db"});

    // Once the first game has ended the save is free again, with the first game's progress.
    first.reset();
    auto again = engine::openSettingsStore(path, second);
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(again.get()), nullptr) << second.str();
    EXPECT_EQ(again->readInt(keys::TotalEarning), 800);
}

// Another program writing the file for a moment (a tool, a backup) is waited for.
TEST_F(SaveSharing, ABriefLockByAnotherProgramIsWaitedOut) {
    writeProgress();
    RawDb other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        other.exec("COMMIT");
    });
    auto store = engine::openSettingsStore(path, err);
    release.join();
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr) << err.str();
    EXPECT_EQ(store->readInt(keys::TotalEarning), 777);
    EXPECT_EQ(err.str(), "");
}

// A sound file whose rows break the table's rule (a value both an integer and a text) keeps
// every other row; a copy of the file as it was lies beside it, and the next start is clean.
TEST_F(SaveSharing, RowsThatBreakTheRuleAreSkippedAndTheRestIsKept) {
    writeProgress();
    {
        RawDb editor(path);
        ASSERT_EQ(editor.exec("PRAGMA ignore_check_constraints = ON;"
                              "INSERT INTO settings VALUES ('Hand', 1, 'yes'), ('Level', NULL, NULL)"),
                  SQLITE_OK);
    }
    const std::string original = store_test::readFile(path);
    auto store = open(err);
    EXPECT_EQ(store->readInt(keys::TotalEarning), 777);
    EXPECT_EQ(store->readInt(keys::UnlockedLevel), 3);
    EXPECT_FALSE(store->has(keys::Hand));
    EXPECT_FALSE(store->has(keys::Level));

    const auto entries = store_test::entriesOf(dir.path());
    ASSERT_EQ(entries.size(), 2U) << ::testing::PrintToString(entries);
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})"))) << entries[1];
    EXPECT_EQ(store_test::readFile(dir.file(entries[1])), original);
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 3U) << err.str();
    EXPECT_NE(reported[0].find("\"Hand\""), std::string::npos) << reported[0];
    EXPECT_NE(reported[1].find("\"Level\""), std::string::npos) << reported[1];
    EXPECT_NE(reported[2].find(dir.file(entries[1])), std::string::npos) << reported[2];

    store.reset();
    std::ostringstream again;
    EXPECT_EQ(open(again)->readInt(keys::TotalEarning), 777);
    EXPECT_EQ(again.str(), "") << "the save is sound again";
    EXPECT_EQ(store_test::entriesOf(dir.path()).size(), 2U);
}

// Saving that fails to the end: the last save waits out a lock, then one line says what is lost.
TEST_F(SaveSharing, ProgressThatCannotBeSavedAtTheEndIsSaidToBeLost) {
    auto store = open(err);
    store->writeInt(keys::TotalEarning, 10);
    store->flush();
    RawDb other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->writeInt(keys::TotalEarning, 20);
    store->writeInt(keys::Level, 4);
    store->flush();
    EXPECT_FALSE(store->saveAtExit());
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 2U) << err.str();
    EXPECT_NE(reported[0].find("keeping it in memory and trying again"), std::string::npos) << reported[0];
    EXPECT_EQ(reported[1], "settings store: 2 changes made in this run could not be saved to " + path +
                               " (database is locked) and are lost");
    store.reset();
    EXPECT_EQ(store_test::lines(err.str()).size(), 2U) << "said once";

    // Everything committed: the last save says nothing.
    other.exec("COMMIT");
    std::ostringstream quiet;
    auto fine = open(quiet);
    fine->writeInt(keys::Level, 5);
    EXPECT_TRUE(fine->saveAtExit());
    EXPECT_EQ(quiet.str(), "");
    EXPECT_TRUE(engine::MemorySettingsStore().saveAtExit());
}

}  // namespace
