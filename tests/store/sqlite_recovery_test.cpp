// sqlite_recovery_test.cpp: a save that cannot be read is moved aside, one that cannot be used falls back to memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "platform/store/settings_paths.h"
#include "platform/store/sqlite_settings_store.h"
#include "progress/keys.h"
#include "tests/store/store_test_support.h"

namespace {

namespace keys = progress::keys;
using engine::SqliteSettingsStore;
using store_test::RawDb;

// A real save with enough keys to span several pages, so cuts and damage hit stored rows.
void writeRealSave(const std::string& path) {
    std::ostringstream ignored;
    std::string why;
    auto store = SqliteSettingsStore::open(path, ignored, why);
    // ASSERT_NE returns from the function it stands in, which is why this helper returns void and
    // takes the path as a parameter.
    ASSERT_NE(store, nullptr) << why;
    for (int i = 0; i < 400; ++i) {
        store->writeInt("key" + std::to_string(i), i);
    }
    // 5000 marks the old save: a recovery test that reads 0 for this key knows it has a fresh
    // store. No flush is needed, because the store writes what is pending when it is closed at the
    // end of this function.
    store->writeInt(keys::TotalEarning, 5000);
}

// A linear congruential generator with a fixed seed, so equal sizes give equal bytes and a test
// can call it again to compare. The unsigned arithmetic wraps by definition. The first step turns
// 12345 into 3554416254, whose top eight bits give the byte 0xD3.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245U + 12345U;
        b = static_cast<char>(state >> 24U);
    }
    return bytes;
}

// A trigger whose recursive query never ends, run by any insert.
constexpr const char* kEndlessTrigger =
    "CREATE TRIGGER t AFTER INSERT ON settings BEGIN SELECT count(*) FROM "
    "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c); END";

struct BadSave {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const BadSave& bad, std::ostream* out) { *out << bad.name; }

// The first seven entries spoil the bytes of the file, and the later ones are readable SQLite
// databases that are not a save the store accepts. In the header case the length 16 is passed
// explicitly, so that the NUL that ends SQLite's signature is kept; 16 + 4080 bytes then make
// 4096.
const BadSave kBadSaves[] = {
    {"RandomBytes", [](const std::string& p) { store_test::writeFile(p, garbage(8192)); }},
    {"TextFile", [](const std::string& p) { store_test::writeFile(p, "TotalEarning=500\nLevel=3\n"); }},
    {"SqliteHeaderThenGarbage",
     [](const std::string& p) { store_test::writeFile(p, std::string("SQLite format 3\0", 16) + garbage(4080)); }},
    {"TruncatedInsideHeader",
     [](const std::string& p) {
         writeRealSave(p);
         // SQLite's file header takes 100 bytes, so a cut at 50 leaves the signature but not the
         // whole header.
         store_test::writeFile(p, store_test::readFile(p).substr(0, 50));
     }},
    {"TruncatedInsideFirstPage",
     [](const std::string& p) {
         writeRealSave(p);
         // Half of a 4096-byte page: the header is complete, but the page it belongs to is not.
         store_test::writeFile(p, store_test::readFile(p).substr(0, 2048));
     }},
    {"TruncatedAfterFirstPage",
     [](const std::string& p) {
         writeRealSave(p);
         // 6000 is 4096 + 1904, so the first page is whole and the file ends inside the second.
         store_test::writeFile(p, store_test::readFile(p).substr(0, 6000));
     }},
    {"DamagedDataPage",
     [](const std::string& p) {
         writeRealSave(p);
         std::string bytes = store_test::readFile(p);
         // Overwrites bytes 4104 to 4703, which lie in the second page. The length and the whole
         // first page stay as they were, so the damage does not show in the header or the file
         // size.
         bytes.replace(4096 + 8, 600, garbage(600));
         store_test::writeFile(p, bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const std::string& p) {
         // RawDb creates the file when it is missing. It is closed at the end of the lambda,
         // before the test reads the bytes it will compare.
         RawDb db(p);
         db.exec("CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('ann')");
     }},
    {"SameTableWithoutOurMarker",
     [](const std::string& p) {
         RawDb db(p);
         // The name and columns look right, but raw SQL made this file, not the store. Its 10 must
         // not be taken over: the test expects 0.
         db.exec(
             "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
             "INSERT INTO settings VALUES ('TotalEarning', 10, NULL)");
     }},
    {"UnknownSaveFormat",
     [](const std::string& p) {
         writeRealSave(p);
         // Only the version number changes and the rows stay intact, so a format number the store
         // does not know is enough to have the save set aside.
         RawDb(p).exec("PRAGMA user_version = 2");
     }},
    {"OurMarkerButNoTable",
     [](const std::string& p) {
         writeRealSave(p);
         // Dropping the table leaves the values in the database header as they were, so checking
         // those alone would accept this file.
         RawDb(p).exec("DROP TABLE settings");
     }},
    // Whatever else a save's schema holds would run, or be read, on the game's own statements: a
    // trigger like this one never returns from the first write.
    {"TriggerOnTheTable",
     [](const std::string& p) {
         writeRealSave(p);
         // The trigger is added after the rows, since it would run on the inserts that write them.
         RawDb(p).exec(kEndlessTrigger);
     }},
    {"TriggerThatGrowsTheFile",
     [](const std::string& p) {
         writeRealSave(p);
         // Every insert adds one 4096-byte blob for each row in settings. With the 401 rows of a
         // real save that is over 1.6 MB for a single write.
         RawDb(p).exec(
             "CREATE TABLE junk (x); CREATE TRIGGER grow AFTER INSERT ON settings BEGIN "
             "INSERT INTO junk SELECT randomblob(4096) FROM settings; END");
     }},
    {"ViewBesideTheTable",
     [](const std::string& p) {
         writeRealSave(p);
         // A view runs nothing until it is queried, yet the save is still refused because its
         // schema holds an object besides the game's table.
         RawDb(p).exec("CREATE VIEW everything AS SELECT * FROM settings");
     }},
    {"ViewInPlaceOfTheTable",
     [](const std::string& p) {
         writeRealSave(p);
         // The view has the table's name and columns, so a plain SELECT would work and return
         // 5000. Only a look at the kind of object tells them apart.
         RawDb(p).exec(
             "DROP TABLE settings; CREATE VIEW settings (key, int_value, text_value) AS "
             "SELECT 'TotalEarning', 5000, NULL");
     }},
    {"IndexOfItsOwn",
     [](const std::string& p) {
         writeRealSave(p);
         // SQLite evaluates the index expression whenever a row is inserted, so an index too would
         // run foreign code on the game's writes.
         RawDb(p).exec("CREATE INDEX by_value ON settings (int_value * 2)");
     }},
    {"TableChangedByHand",
     [](const std::string& p) {
         writeRealSave(p);
         // The known columns are all still there; the extra one alone makes the table differ from
         // the one the store creates.
         RawDb(p).exec("ALTER TABLE settings ADD COLUMN note TEXT DEFAULT 'x'");
     }},
};

class SqliteStoreRecovery : public ::testing::TestWithParam<BadSave> {
protected:
    // dir must be declared before path, whose initializer calls it.
    store_test::TempDir dir;
    std::string path = dir.file("progress.db");
    std::ostringstream err;
};

TEST_P(SqliteStoreRecovery, UnreadableSaveIsMovedAsideReportedOnceAndReplacedByAFreshOne) {
    GetParam().make(path);
    // Read before the store is opened, because opening moves the file away from this path.
    const std::string original = store_test::readFile(path);
    // readFile returns an empty string for a missing file, so this also catches a maker that wrote
    // nothing.
    ASSERT_FALSE(original.empty());

    std::string why;
    auto store = SqliteSettingsStore::open(path, err, why);
    ASSERT_NE(store, nullptr) << why;
    EXPECT_EQ(store->readInt(keys::TotalEarning), 0);
    // Stronger than the check above: none of the other old keys may leak into the fresh store
    // either.
    EXPECT_EQ(store->toJson(), "{}");

    const auto entries = store_test::entriesOf(dir.path());
    // Exactly two entries, so no journal or log may lie beside them at this point. The list is
    // sorted, and the shorter name comes first.
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0], "progress.db");
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})"))) << entries[1];
    const std::string aside = dir.file(entries[1]);
    EXPECT_EQ(store_test::readFile(aside), original) << "the moved file must be kept byte for byte";

    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    // The name of the moved file starts with path too, so a search for path alone would be
    // satisfied by it. The space after it makes sure that the save itself is named.
    EXPECT_NE(reported[0].find(path + " "), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find(aside), std::string::npos) << reported[0];

    store->writeInt(keys::TotalEarning, 100);
    // Closing the store writes the pending 100 and releases the file before it is opened again.
    store.reset();
    std::ostringstream again;
    auto reopened = SqliteSettingsStore::open(path, again, why);
    ASSERT_NE(reopened, nullptr) << why;
    EXPECT_EQ(reopened->readInt(keys::TotalEarning), 100);
    EXPECT_EQ(again.str(), "") << "the fresh save is a valid one";
}

INSTANTIATE_TEST_SUITE_P(Saves, SqliteStoreRecovery, ::testing::ValuesIn(kBadSaves),
                         [](const ::testing::TestParamInfo<BadSave>& bad) { return std::string(bad.param.name); });

class SqliteStoreOpening : public ::testing::Test {
protected:
    store_test::TempDir dir;
    std::string path = dir.file("progress.db");
    std::ostringstream err;
};

// SQLite treats a file of zero bytes as an empty database, so there is nothing to rescue and
// nothing to report.
TEST_F(SqliteStoreOpening, AnEmptyFileIsAFreshSaveAndIsNotMoved) {
    store_test::writeFile(path, "");
    std::string why;
    auto store = SqliteSettingsStore::open(path, err, why);
    ASSERT_NE(store, nullptr) << why;
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(store_test::entriesOf(dir.path()), std::vector<std::string>{"progress.db"});
    store->writeInt(keys::Level, 2);
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::open(path, err, why)->readInt(keys::Level), 2);
}

// ANALYZE (run by a curious player's tool) adds SQLite's own statistics, which run nothing: the
// save is still the game's own.
TEST_F(SqliteStoreOpening, SqlitesOwnStatisticsAreNoForeignObject) {
    writeRealSave(path);
    // The result is checked because a failed ANALYZE would leave an ordinary save, and the test
    // would then prove nothing.
    ASSERT_EQ(RawDb(path).exec("ANALYZE"), SQLITE_OK);
    std::string why;
    auto store = SqliteSettingsStore::open(path, err, why);
    ASSERT_NE(store, nullptr) << why;
    EXPECT_EQ(store->readInt(keys::TotalEarning), 5000);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(store_test::entriesOf(dir.path()), std::vector<std::string>{"progress.db"});
}

// A log left beside the file belongs to it: SQLite would replay it into the fresh save.
TEST_F(SqliteStoreOpening, TheLogOfAnUnreadableSaveMovesWithIt) {
    store_test::writeFile(path, garbage(4096));
    // These bytes are no valid log, which does not matter here: the test only follows where the
    // file goes.
    store_test::writeFile(path + "-wal", "log bytes");
    std::string why;
    auto store = SqliteSettingsStore::open(path, err, why);
    ASSERT_NE(store, nullptr) << why;
    store->writeInt(keys::Level, 5);
    // Forces a real write to the fresh save, so a log left at the old name would be in its way.
    store->flush();

    const auto entries = store_test::entriesOf(dir.path());
    // The fresh save, the moved file and its moved log. Sorting puts the log right after the file
    // whose name it extends.
    ASSERT_EQ(entries.size(), 3U) << ::testing::PrintToString(entries);
    EXPECT_EQ(entries[0], "progress.db");
    EXPECT_EQ(store_test::readFile(dir.file(entries[1])), garbage(4096));
    // SQLite finds a log by adding "-wal" to the database name, so both must get the same new name
    // to stay a pair.
    EXPECT_EQ(entries[2], entries[1] + "-wal");
    EXPECT_EQ(store_test::readFile(dir.file(entries[2])), "log bytes");
}

TEST_F(SqliteStoreOpening, ASaveLockedByAnotherProcessIsNeitherMovedNorOverwritten) {
    writeRealSave(path);
    // Read before the lock is taken: under POSIX rules, closing any descriptor of a file drops the
    // locks this process holds on it.
    const std::string original = store_test::readFile(path);
    RawDb other(path);
    // A second connection plays the other process. It keeps the exclusive lock until it is
    // destroyed at the end of the test.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    auto store = engine::openSettingsStore(path, err);
    // The factory returns the interface, so the cast is how the test learns which store it got.
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << err.str();
    EXPECT_EQ(store_test::entriesOf(dir.path()), std::vector<std::string>{"progress.db"});
    EXPECT_EQ(store_test::readFile(path), original);
}

TEST(SqliteStoreAsideName, IsTimestampedAndCountsUpWhenTaken) {
    // The expected name below is written in UTC, so the zone is fixed to keep the result
    // independent of the machine's setting.
    ASSERT_EQ(::setenv("TZ", "UTC", 1), 0);
    ::tzset();
    store_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    const std::time_t when = 1798022712;  // 2026-12-23 10:45:12 UTC
    const std::string base = path + ".corrupt-20261223-104512";

    EXPECT_EQ(engine::corruptAsidePath(path, when), base);
    store_test::writeFile(base, "x");
    EXPECT_EQ(engine::corruptAsidePath(path, when), base + "-1");
    // Only the journal name of "-1" is taken here, not "-1" itself. It must still be skipped, or
    // SQLite would take that journal for part of the moved save, so the answer is "-2".
    store_test::writeFile(base + "-1-journal", "x");
    EXPECT_EQ(engine::corruptAsidePath(path, when), base + "-2");
}

// The maker returns the path because the cases put the save in different places, some of them
// below folders that do not exist.
struct Unusable {
    const char* name;
    std::function<std::string(const std::string& dir)> make;  // returns the save path to open
    const char* named;                                        // what the line must name, relative to dir
};

void PrintTo(const Unusable& unusable, std::ostream* out) { *out << unusable.name; }

const Unusable kUnusable[] = {
    {"PathIsAFolder",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/progress.db");
         return d + "/progress.db";
     },
     "/progress.db"},
    {"FolderBlockedByAFile",
     [](const std::string& d) {
         // A plain file stands where a folder is needed, so no folder can be made below it. The
         // report must name this blocker.
         store_test::writeFile(d + "/blocker", "not a folder");
         return d + "/blocker/squadstrike/progress.db";
     },
     "/blocker"},
    // The folders are made before the file's name turns out too long; none of them stays behind.
    {"NameTooLong", [](const std::string& d) { return d + "/new/folders/" + std::string(300, 'x') + ".db"; },
     "/new/folders/"},
    {"FolderNameTooLong", [](const std::string& d) { return d + "/new/" + std::string(300, 'x') + "/progress.db"; },
     "/new/xxx"},
    // The line names the path with its newline written as an escape, so it stays one line.
    {"NewlineInThePath",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/two\nlines");
         store_test::writeFile(d + "/two\nlines/blocker", "not a folder");
         return d + "/two\nlines/blocker/progress.db";
     },
     "/two\\nlines/blocker"},
};

class SettingsStoreFallback : public ::testing::TestWithParam<Unusable> {};

TEST_P(SettingsStoreFallback, GameGoesOnInMemoryAfterOneLine) {
    store_test::TempDir dir;
    std::ostringstream err;
    const std::string path = GetParam().make(dir.path());
    // Listed after the maker has run, so that its own blockers and folders count as already there.
    const auto before = store_test::entriesOf(dir.path());

    auto store = engine::openSettingsStore(path, err);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    // This is a search for a part of the line, so "/new/xxx" matches the beginning of the folder
    // name made of 300 letters.
    EXPECT_NE(reported[0].find(dir.path() + GetParam().named), std::string::npos) << reported[0];
    // Only the top level is listed, which is enough: a folder left over from "new/folders" would
    // appear here as "new".
    EXPECT_EQ(store_test::entriesOf(dir.path()), before) << "nothing is moved or created";

    // The fallback must be a working store, and a flush on it must not lose the value.
    store->writeInt(keys::TotalEarning, 70);
    store->flush();
    EXPECT_EQ(store->readInt(keys::TotalEarning), 70);
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsStoreFallback, ::testing::ValuesIn(kUnusable),
                         [](const ::testing::TestParamInfo<Unusable>& unusable) {
                             return std::string(unusable.param.name);
                         });

// A full disk lets SQLite create the file but not write it: neither the empty file nor the
// folders made for it stay behind. The file-size limit stands in for the disk here (a write
// past it fails as one to a full disk does), so the test needs no file system of its own.
TEST(SettingsStoreFallbackOnAFullDisk, LeavesNoFileAndNoFolderBehind) {
    store_test::TempDir dir;
    std::ostringstream err;
    std::unique_ptr<engine::SettingsStore> store;
    {
        // A limit of zero lets no file grow. The inner block ends it before the checks, while the
        // store, declared outside, lives on.
        const store_test::ScopedFileSizeLimit full(0);
        store = engine::openSettingsStore(dir.file("made/for/it/progress.db"), err);
    }
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    EXPECT_NE(reported[0].find(dir.file("made/for/it/progress.db")), std::string::npos) << reported[0];
    // Covers the file and its three folders at once, since "made" would still be listed if
    // anything below it had stayed.
    EXPECT_EQ(store_test::entriesOf(dir.path()), std::vector<std::string>{});
}

TEST(SettingsStoreFactory, AUsablePathGivesThePersistentStoreSilently) {
    store_test::TempDir dir;
    std::ostringstream err;
    auto store = engine::openSettingsStore(dir.file("progress.db"), err);
    EXPECT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(err.str(), "");
}

TEST(SettingsStoreFactory, NoPathGivesMemoryWithOneLine) {
    std::ostringstream err;
    auto store = engine::openSettingsStore("", err);
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << err.str();
}

}  // namespace
