// save_path_test.cpp: what a save path names: a link is followed to the file it points to, a
// dangling one is refused before anything is created, and a path is never read as a URI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "progress/keys.h"
#include "tests/store/store_test_support.h"

namespace {

namespace keys = progress::keys;
using engine::SqliteSettingsStore;

class SavePath : public ::testing::Test {
protected:
    // A save holding 777 coins at `file`, closed again.
    void writeProgress(const std::string& file) {
        std::ostringstream quiet;
        auto store = engine::openSettingsStore(file, quiet);
        ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr) << quiet.str();
        store->writeInt(keys::TotalEarning, 777);
    }
    void link(const std::string& target, const std::string& at) {
        ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
    }

    store_test::TempDir dir;
    std::ostringstream err;
};

TEST_F(SavePath, ALinkToASaveIsFollowedAndTheSaveItPointsToIsLocked) {
    writeProgress(dir.file("real.db"));
    link("real.db", dir.file("link.db"));

    auto store = engine::openSettingsStore(dir.file("link.db"), err);
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(store->readInt(keys::TotalEarning), 777);
    store->writeInt(keys::Level, 4);
    store->flush();

    // The save the link points to is the one in use, under either name.
    std::ostringstream second;
    EXPECT_EQ(engine::openSettingsStore(dir.file("real.db"), second), nullptr) << second.str();
    store.reset();
    EXPECT_EQ(store_test::entriesOf(dir.path()), (std::vector<std::string>{"link.db", "real.db"}));
    auto real = engine::openSettingsStore(dir.file("real.db"), err);
    EXPECT_EQ(real->readInt(keys::Level), 4);
    EXPECT_EQ(err.str(), "");
}

// The file the link points to is what is broken: it moves aside, a fresh save takes its place,
// and the link still leads to it.
TEST_F(SavePath, ABrokenSaveBehindALinkIsMovedAsideAndReplacedWhereItWas) {
    std::filesystem::create_directory(dir.file("saves"));
    store_test::writeFile(dir.file("saves/real.db"), "not a save at all, but long enough to be read as one");
    link("saves/real.db", dir.file("link.db"));

    auto store = engine::openSettingsStore(dir.file("link.db"), err);
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr) << err.str();
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << err.str();
    store->writeInt(keys::Level, 6);
    store.reset();

    EXPECT_EQ(store_test::entriesOf(dir.path()), (std::vector<std::string>{"link.db", "saves"}));
    const auto saves = store_test::entriesOf(dir.file("saves"));
    ASSERT_EQ(saves.size(), 2U) << ::testing::PrintToString(saves);
    EXPECT_EQ(saves[0], "real.db");
    EXPECT_TRUE(std::regex_match(saves[1], std::regex(R"(real\.db\.corrupt-\d{8}-\d{6})"))) << saves[1];
    std::ostringstream again;
    EXPECT_EQ(engine::openSettingsStore(dir.file("link.db"), again)->readInt(keys::Level), 6);
    EXPECT_EQ(again.str(), "");
}

TEST_F(SavePath, ADanglingLinkIsRefusedAndNothingIsCreatedWhereItPoints) {
    std::filesystem::create_directory(dir.file("saves"));
    link("saves/gone.db", dir.file("link.db"));

    auto store = engine::openSettingsStore(dir.file("link.db"), err);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    const auto reported = store_test::lines(err.str());
    ASSERT_EQ(reported.size(), 1U) << err.str();
    EXPECT_NE(reported[0].find(dir.file("link.db")), std::string::npos) << reported[0];
    EXPECT_EQ(store_test::entriesOf(dir.file("saves")), std::vector<std::string>{});
    EXPECT_EQ(store_test::entriesOf(dir.path()), (std::vector<std::string>{"link.db", "saves"}));
}

// Names SQLite would read as a URI or as its in-memory database: each is a file of that name.
class SavePathIsAPath : public ::testing::TestWithParam<const char*> {};

TEST_P(SavePathIsAPath, ANameSqliteWouldReadOtherwiseIsAFileOfThatName) {
    store_test::TempDir dir;
    const store_test::ScopedCurrentFolder here(dir.path());
    const std::string name = GetParam();
    std::ostringstream err;
    {
        auto store = engine::openSettingsStore(name, err);
        ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr) << err.str();
        store->writeInt(keys::TotalEarning, 55);
    }
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(store_test::entriesOf(dir.path()), std::vector<std::string>{name});
    EXPECT_EQ(engine::openSettingsStore(name, err)->readInt(keys::TotalEarning), 55);
}

INSTANTIATE_TEST_SUITE_P(Names, SavePathIsAPath,
                         ::testing::Values("file:progress.db", "file:progress.db?mode=memory", ":memory:"),
                         [](const ::testing::TestParamInfo<const char*>& name) {
                             return "Case" + std::to_string(name.index);
                         });

}  // namespace
