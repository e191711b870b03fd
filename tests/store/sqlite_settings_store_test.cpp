// sqlite_settings_store_test.cpp: the SQLite save across runs, its per-frame transactions and flush failures.
#include "platform/store/sqlite_settings_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "progress/keys.h"
#include "tests/store/store_test_support.h"

namespace {

namespace keys = progress::keys;
using engine::SqliteSettingsStore;
using store_test::RawDb;

class SqliteStore : public ::testing::Test {
protected:
    // Opens the save at the current path, so a test may change path first. EXPECT is used because
    // ASSERT cannot leave a function that returns a value. Reports from every store opened in a
    // test collect in the same err.
    std::unique_ptr<SqliteSettingsStore> open() {
        std::string why;
        auto store = SqliteSettingsStore::open(path, err, why);
        EXPECT_NE(store, nullptr) << why;
        return store;
    }

    store_test::TempDir dir;
    std::string path = dir.file("progress.db");
    std::ostringstream err;
};

// The type held in the variant decides which write and which read the test uses for the key.
struct Saved {
    std::string key;
    std::variant<std::int32_t, std::string> value;
};

TEST_F(SqliteStore, EveryKindOfValueIsReadBackAfterReopening) {
    // The two strings with a NUL inside are given their lengths, 3 and 11, because a plain literal
    // would end at the NUL. "0042" must stay text and keep its zeros, and the entries with quotes
    // and SQL must be stored as data, not run.
    const std::vector<Saved> saved = {
        {std::string(keys::TotalEarning), 1234},
        {std::string(keys::UnlockedLevel), 31},
        {std::string(keys::FullUnlock), 1},
        {std::string(keys::Vehicle1), 1},
        {std::string(keys::Vehicle4), 1},
        {std::string(keys::soundoff), 1},
        {std::string(keys::Time), -1},
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"zero", 0},
        {std::string(keys::GameOver), std::string(progress::game_over::LevelCompleted)},
        {"emptyText", std::string()},
        {"digitsText", std::string("0042")},
        {"utf8", std::string("caf\xc3\xa9 \xe2\x82\xac")},
        {"withNul", std::string("a\0b", 3)},
        {std::string("key\0withNul", 11), 5},
        {"quotes", std::string("it's \"quoted\"")},
        {"'); DROP TABLE settings; --", std::string("'); DROP TABLE settings; --")},
        {"long", std::string(100000, 'x')},
    };
    {
        // The inner block closes this store, so the values checked below can come only from the
        // file.
        auto store = open();
        for (const auto& s : saved) {
            if (const auto* number = std::get_if<std::int32_t>(&s.value)) {
                store->writeInt(s.key, *number);
            } else {
                store->writeText(s.key, std::get<std::string>(s.value));
            }
        }
        store->flush();
    }
    auto store = open();
    for (const auto& s : saved) {
        ASSERT_TRUE(store->has(s.key)) << s.key;
        if (const auto* number = std::get_if<std::int32_t>(&s.value)) {
            // 99 is none of the saved integers, so a lost row cannot pass for a stored value, not
            // even for the saved 0. For text keys the same 99 has to come back.
            EXPECT_EQ(store->readInt(s.key, 99), *number) << s.key;
            EXPECT_EQ(store->readText(s.key), "") << s.key;
        } else {
            EXPECT_EQ(store->readText(s.key), std::get<std::string>(s.value)) << s.key;
            EXPECT_EQ(store->readInt(s.key, 99), 99) << s.key;
        }
    }
    EXPECT_FALSE(store->has(keys::Vehicle2));
    EXPECT_EQ(err.str(), "");
}

TEST_F(SqliteStore, ATypeChangeIsSavedToo) {
    {
        auto store = open();
        store->writeInt(keys::GameOver, 3);
        // Without this flush the later text would replace the 3 while it was still pending, and
        // the file would never see a change of type.
        store->flush();
        store->writeText(keys::GameOver, "Crash");
        store->writeText(keys::Earning, "150");
        store->flush();
        store->writeInt(keys::Earning, 150);
        store->flush();
    }
    auto store = open();
    EXPECT_EQ(store->readText(keys::GameOver), "Crash");
    EXPECT_EQ(store->readInt(keys::GameOver), 0);
    EXPECT_EQ(store->readInt(keys::Earning), 150);
    EXPECT_EQ(store->readText(keys::Earning), "");
}

TEST_F(SqliteStore, AFramesWritesReachTheFileTogetherAtFlush) {
    auto store = open();
    store->writeText(keys::GameOver, "TimeUp");
    store->writeInt(keys::Time, 0);
    store->writeInt(keys::Earning, 0);
    EXPECT_EQ(store->pendingWrites(), 3U);

    RawDb other(path);
    // A second connection sees only what has been committed. The answer is 0 and not -1, so the
    // table already exists after opening.
    EXPECT_EQ(other.count("settings"), 0);
    store->flush();
    EXPECT_EQ(other.count("settings"), 3);
    EXPECT_EQ(store->pendingWrites(), 0U);
}

TEST_F(SqliteStore, PendingWritesAreSavedWhenTheStoreIsClosed) {
    // The temporary store is destroyed at the end of this statement, and closing it is what saves
    // the write. The next line then opens the file anew.
    open()->writeInt(keys::TotalEarning, 600);
    EXPECT_EQ(open()->readInt(keys::TotalEarning), 600);
}

// A write that fails half way must not leave half a mission result on disk.
TEST_F(SqliteStore, AFailedFlushSavesNoneOfTheFrameAndIsRetried) {
    auto store = open();
    RawDb other(path);
    // Refuses the key Time only, so the other two rows would go in by themselves; finding none
    // shows that the flush is one transaction. The trigger is added after opening, because a save
    // that already holds one is moved aside.
    ASSERT_EQ(other.exec("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Time' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"),
              SQLITE_OK);
    store->writeText(keys::GameOver, "LevelCompleted");
    store->writeInt(keys::Earning, 450);
    store->writeInt(keys::Time, 17);
    store->flush();

    EXPECT_EQ(other.count("settings"), 0);
    // A failed flush keeps its writes pending, and reads go on returning the new values from
    // memory.
    EXPECT_EQ(store->pendingWrites(), 3U);
    EXPECT_EQ(store->readInt(keys::Time), 17);
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    EXPECT_NE(reported[0].find(path), std::string::npos);
    EXPECT_NE(reported[0].find("refused by test"), std::string::npos);

    store->flush();
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << "a lasting failure is reported once";

    ASSERT_EQ(other.exec("DROP TRIGGER refuse"), SQLITE_OK);
    // No value was written since the failure: the retry works from the pending writes alone.
    store->flush();
    EXPECT_EQ(other.count("settings"), 3);
    EXPECT_EQ(store->pendingWrites(), 0U);
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U);
}

// Another program may add to the file while the game runs; what it adds must not stop the
// frame. A statement that runs on past its budget fails like any other failed flush.
TEST_F(SqliteStore, AnEndlessTriggerAddedWhileTheGameRunsFailsTheFlushInsteadOfHangingIt) {
    auto store = open();
    RawDb other(path);
    // Added while the store is open, since opening a save with this trigger would set it aside
    // before any flush.
    ASSERT_EQ(other.exec("CREATE TRIGGER t AFTER INSERT ON settings BEGIN SELECT count(*) FROM "
                         "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c); END"),
              SQLITE_OK);
    store->writeInt(keys::TotalEarning, 40);
    store->flush();
    EXPECT_EQ(store->pendingWrites(), 1U);
    EXPECT_EQ(store->readInt(keys::TotalEarning), 40);
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    EXPECT_NE(reported[0].find("ran on past its budget"), std::string::npos) << reported[0];
    // The interrupted insert is rolled back as well, and the other connection can then drop the
    // trigger without meeting a lock.
    EXPECT_EQ(other.count("settings"), 0);

    ASSERT_EQ(other.exec("DROP TRIGGER t"), SQLITE_OK);
    store->flush();
    EXPECT_EQ(store->pendingWrites(), 0U);
    EXPECT_EQ(other.count("settings"), 1);
}

TEST_F(SqliteStore, AFlushWithNothingPendingDoesNotTouchTheFile) {
    auto store = open();
    store->writeInt(keys::Level, 3);
    store->flush();
    store->writeInt(keys::Level, 3);  // the screens rewrite unchanged values every frame
    // The value equals the one already held, so it is not queued at all.
    EXPECT_EQ(store->pendingWrites(), 0U);

    // With the file locked by someone else any write would fail and be reported.
    RawDb other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->flush();
    EXPECT_EQ(err.str(), "");

    // The counterpart to the silence above: a real change does need the file, meets the lock and
    // is reported once.
    store->writeInt(keys::Level, 4);
    store->flush();
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << err.str();
    EXPECT_EQ(store->readInt(keys::Level), 4);

    // Releases the lock, so the 4 that stayed pending can be written by the next flush.
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    store->flush();
    EXPECT_EQ(store->pendingWrites(), 0U);
    store.reset();
    EXPECT_EQ(open()->readInt(keys::Level), 4);
}

TEST_F(SqliteStore, HandEditedIntegersAreReturnedAsTheyAreAndHugeOnesClamped) {
    // Creates a valid, empty save and closes it, so that the editor below finds the table to
    // insert into.
    open().reset();
    {
        RawDb editor(path);
        // The values follow the column order key, integer, text. The last two lie outside the
        // 32-bit range, whose upper end is 2147483647.
        ASSERT_EQ(editor.exec("INSERT INTO settings VALUES ('TotalEarning', -999999, NULL),"
                              "('UnlockedLevel', 5000, NULL),"
                              "('Level', 99999999999, NULL),"
                              "('Time', -99999999999, NULL)"),
                  SQLITE_OK);
    }
    auto store = open();
    // Anything that fits into 32 bits is returned unchanged, however unlikely it is as a game
    // value.
    EXPECT_EQ(store->readInt(keys::TotalEarning), -999999);
    EXPECT_EQ(store->readInt(keys::UnlockedLevel), 5000);
    EXPECT_EQ(store->readInt(keys::Level), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->readInt(keys::Time), std::numeric_limits<std::int32_t>::min());
    const auto reported = store_test::lines(err.str());
    // One line for each clamped value and none for the two that fit.
    ASSERT_EQ(reported.size(), 2U) << err.str();
    EXPECT_NE(reported[0].find("\"Level\""), std::string::npos) << reported[0];
    EXPECT_NE(reported[1].find("\"Time\""), std::string::npos) << reported[1];
}

TEST_F(SqliteStore, AValueThatIsNeitherIntegerNorTextIsSkippedAndLeftInTheFile) {
    open().reset();
    {
        RawDb editor(path);
        // SQLite's column types only suggest a conversion: 2.5 cannot become an integer without
        // loss and 'yes' is no number, so both are stored as they are in the integer column.
        ASSERT_EQ(editor.exec("INSERT INTO settings VALUES ('Earning', 2.5, NULL), ('Hand', 'yes', NULL),"
                              "('BannerValue', 2, NULL)"),
                  SQLITE_OK);
    }
    auto store = open();
    // A skipped row counts as missing, so has() is false and reads give the default.
    EXPECT_FALSE(store->has(keys::Earning));
    EXPECT_EQ(store->readInt(keys::Earning), 0);
    EXPECT_EQ(store->readText(keys::Hand), "");
    EXPECT_EQ(store->readInt(keys::BannerValue), 2);
    EXPECT_EQ(store_test::lines(err.str()).size(), 2U) << err.str();

    store->writeInt(keys::BannerValue, 0);
    store->flush();
    // The changed key replaces its own row and the two skipped rows stay, which makes three. A
    // flush that rewrote the table from memory would lose them.
    EXPECT_EQ(RawDb(path).count("settings"), 3) << "nothing in the file is deleted";
}

TEST_F(SqliteStore, TheSaveFolderIsCreatedWhenMissing) {
    // Neither a nor b exists yet, so both levels have to be created.
    path = dir.file("a/b/progress.db");
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->writeInt(keys::Hand1, 1);
    store->flush();
    EXPECT_TRUE(store_test::exists(path));
}

TEST_F(SqliteStore, ASaveRemovedWhileRunningIsWrittenAgainInFull) {
    auto store = open();
    store->writeInt(keys::TotalEarning, 900);
    store->writeInt(keys::Vehicle3, 1);
    store->flush();
    // POSIX lets an open file be deleted. The store's connection would still point to the removed
    // file, so the flush has to notice the loss.
    ASSERT_EQ(std::remove(path.c_str()), 0);

    // Only this key is pending, yet all three must be found after reopening, so the store writes
    // back everything it holds in memory.
    store->writeInt(keys::Level, 12);
    store->flush();
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << err.str();
    store.reset();

    auto reopened = open();
    EXPECT_EQ(reopened->readInt(keys::TotalEarning), 900);
    EXPECT_EQ(reopened->readInt(keys::Vehicle3), 1);
    EXPECT_EQ(reopened->readInt(keys::Level), 12);
}

TEST_F(SqliteStore, ASaveFolderThatCannotBeRecreatedKeepsProgressInMemoryUntilItCan) {
    // The save gets a folder of its own, so the test can remove it and leave the scratch folder in
    // place.
    const std::string folder = dir.file("save");
    path = folder + "/progress.db";
    auto store = open();
    store->writeInt(keys::TotalEarning, 300);
    store->flush();

    std::filesystem::remove_all(folder);
    // A file with the folder's name keeps the store from making the folder again.
    store_test::writeFile(folder, "a file where the folder was");
    store->writeInt(keys::UnlockedLevel, 4);
    store->flush();
    // The second failure has the same cause and must not add a line.
    store->flush();
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    EXPECT_NE(reported[0].find(folder), std::string::npos) << reported[0];
    EXPECT_EQ(store->readInt(keys::TotalEarning), 300);
    EXPECT_EQ(store->readInt(keys::UnlockedLevel), 4);

    ASSERT_EQ(std::remove(folder.c_str()), 0);
    // With the blocker gone, this flush makes the folder again and saves the 300 from the earlier
    // flush along with the pending 4.
    store->flush();
    EXPECT_EQ(store->pendingWrites(), 0U);
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->readInt(keys::TotalEarning), 300);
    EXPECT_EQ(reopened->readInt(keys::UnlockedLevel), 4);
}

}  // namespace
