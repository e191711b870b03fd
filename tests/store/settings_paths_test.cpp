// settings_paths_test.cpp: the default save location and its private folder.
#include "platform/store/settings_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "platform/store/open_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/store/store_test_support.h"

namespace {

// Checks where the save goes by default and how its folders are made. The path rules are tested as
// pure functions on strings, the folder rules on a temporary directory under a fixed umask. The
// last tests join both by opening the default store with XDG_DATA_HOME and HOME replaced for the
// length of one test, then looking at which files and folders appeared and with which modes.
struct PathCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class StoreDefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(StoreDefaultPath, FollowsXdgDataHomeThenHome) {
    const PathCase& c = GetParam();
    EXPECT_EQ(engine::defaultSettingsPath(c.xdg, c.home), c.expected);
}

// An empty string stands for a variable that gives no folder. A trailing slash must not be
// doubled, so "/data/ann/" and "/data/ann" give the same path, and "/" gives
// "/squadstrike/progress.db". The case names become part of the test names, so they must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Environments, StoreDefaultPath,
    ::testing::Values(PathCase{"XdgWins", "/data/ann", "/home/ann", "/data/ann/squadstrike/progress.db"},
                      PathCase{"XdgTrailingSlash", "/data/ann/", "/home/ann", "/data/ann/squadstrike/progress.db"},
                      PathCase{"XdgIsRoot", "/", "", "/squadstrike/progress.db"},
                      PathCase{"NoXdgUsesHome", "", "/home/ann", "/home/ann/.local/share/squadstrike/progress.db"},
                      PathCase{"HomeTrailingSlash", "", "/home/ann/", "/home/ann/.local/share/squadstrike/progress.db"},
                      PathCase{"RelativeXdgIsIgnored", "data", "/home/ann",
                               "/home/ann/.local/share/squadstrike/progress.db"},
                      PathCase{"NothingSet", "", "", ""}, PathCase{"OnlyRelativeXdg", "data", "", ""}),
    [](const ::testing::TestParamInfo<PathCase>& c) { return std::string(c.param.name); });

TEST(StoreParentFolder, IsThePartBeforeTheLastSlash) {
    // Repeated slashes before the name are dropped as well, but the root keeps its slash:
    // "/progress.db" gives "/", which stays distinct from the empty result for a bare file name.
    EXPECT_EQ(engine::parentFolder("/a/b/progress.db"), "/a/b");
    EXPECT_EQ(engine::parentFolder("/progress.db"), "/");
    EXPECT_EQ(engine::parentFolder("progress.db"), "");
    EXPECT_EQ(engine::parentFolder("a//progress.db"), "a");
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky bits.
    // If stat failed, the zeroed struct makes this 0, which matches none of the expected modes.
    return info.st_mode & 07777;
}

// The folder modes below must not depend on the umask of whoever runs the tests.
class StorePrivateFolder : public ::testing::Test {
protected:
    // Under 022 a plain mkdir with 0777 would give 0755, so a result of 0700 has to come from the
    // code under test. The mask belongs to the whole process, which is why TearDown puts it back.
    void SetUp() override { oldMask = ::umask(022); }
    void TearDown() override { ::umask(oldMask); }

    mode_t oldMask{};
    store_test::TempDir dir;
};

TEST_F(StorePrivateFolder, EveryMissingFolderIsCreatedPrivate) {
    std::string why;
    ASSERT_TRUE(engine::createPrivateFolder(dir.file("share/squadstrike"), why)) << why;
    EXPECT_EQ(modeOf(dir.file("share")), 0700U);
    EXPECT_EQ(modeOf(dir.file("share/squadstrike")), 0700U);
}

TEST_F(StorePrivateFolder, AFolderThatExistsIsLeftAsItIs) {
    // 0755 has no bits that the 022 mask removes, so the folder really starts out as 0755 and any
    // tightening of it would show.
    ASSERT_EQ(::mkdir(dir.file("share").c_str(), 0755), 0);
    std::string why;
    ASSERT_TRUE(engine::createPrivateFolder(dir.file("share/squadstrike"), why)) << why;
    // The second call finds the whole path in place and must still succeed.
    ASSERT_TRUE(engine::createPrivateFolder(dir.file("share/squadstrike"), why)) << why;
    EXPECT_EQ(modeOf(dir.file("share")), 0755U);
    EXPECT_EQ(modeOf(dir.file("share/squadstrike")), 0700U);
}

TEST_F(StorePrivateFolder, AFileInTheWayIsNamedInTheReason) {
    // A regular file takes the name of the first folder needed, so nothing can be created below
    // it.
    store_test::writeFile(dir.file("share"), "");
    std::string why;
    EXPECT_FALSE(engine::createPrivateFolder(dir.file("share/squadstrike"), why));
    EXPECT_NE(why.find(dir.file("share")), std::string::npos) << why;
}

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable, which is not the same as setting it to an empty string.
    // Only the pointer to the name is kept, so the name must outlive this object; the tests pass
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the setenv or unsetenv below may invalidate the
            // pointer that getenv returned.
            old_ = old;
        }
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after a later change to it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    // Empty when the variable was not set at all, so the destructor removes it again instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

TEST_F(StorePrivateFolder, TheGameSavesUnderXdgDataHome) {
    // The temporary string lives until the end of this statement, which is enough because setenv
    // copies the value.
    const ScopedEnv xdg("XDG_DATA_HOME", dir.file("data").c_str());
    const ScopedEnv home("HOME", dir.file("home").c_str());
    std::ostringstream err;
    auto store = engine::openDefaultSettingsStore(err);
    EXPECT_NE(dynamic_cast<engine::SqliteSettingsStore*>(store.get()), nullptr) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(store_test::exists(dir.file("data/squadstrike/progress.db")));
    EXPECT_EQ(modeOf(dir.file("data")), 0700U);
    EXPECT_EQ(modeOf(dir.file("data/squadstrike")), 0700U);
    // HOME is set too, but with XDG_DATA_HOME usable its folder is not even created.
    EXPECT_FALSE(store_test::exists(dir.file("home")));
}

TEST_F(StorePrivateFolder, WithoutXdgDataHomeTheGameSavesUnderHome) {
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    const ScopedEnv home("HOME", dir.file("home").c_str());
    std::ostringstream err;
    auto store = engine::openDefaultSettingsStore(err);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(store_test::exists(dir.file("home/.local/share/squadstrike/progress.db")));
    // None of these existed before, so each level has to be private, not just the last one.
    for (const char* folder : {"home", "home/.local", "home/.local/share", "home/.local/share/squadstrike"}) {
        EXPECT_EQ(modeOf(dir.file(folder)), 0700U) << folder;
    }
}

TEST_F(StorePrivateFolder, ASystemFolderTakesTheSaveWhateverXdgSays) {
    const ScopedEnv xdg("XDG_DATA_HOME", dir.file("data").c_str());
    const ScopedEnv home("HOME", dir.file("home").c_str());
    // SDL names its folders with a trailing slash; a folder named without one is the same.
    const std::pair<std::string, std::string> folders[] = {{dir.file("system/a/"), dir.file("system/a/progress.db")},
                                                           {dir.file("system/b"), dir.file("system/b/progress.db")}};
    for (const auto& [folder, file] : folders) {
        SCOPED_TRACE(folder);
        std::ostringstream err;
        {
            // The inner block closes this store before the save is opened again below, so Level
            // has to be read back from the file and the first store no longer holds it.
            auto store = engine::openDefaultSettingsStore(err, nullptr, folder);
            EXPECT_NE(dynamic_cast<engine::SqliteSettingsStore*>(store.get()), nullptr) << err.str();
            store->writeInt("Level", 3);
            store->flush();
        }
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(store_test::exists(file));
        // parentFolder drops the trailing slash, so both spellings are checked the same way:
        // "system/a/" is looked up as "system/a".
        EXPECT_EQ(modeOf(engine::parentFolder(file)), 0700U);
        auto again = engine::openDefaultSettingsStore(err, nullptr, folder);
        EXPECT_EQ(again->readInt("Level"), 3) << "the save is found again in the same place";
    }
    EXPECT_FALSE(store_test::exists(dir.file("data")));
    EXPECT_FALSE(store_test::exists(dir.file("home")));
}

// With both variables unset there is no folder to build a path from, as in the NothingSet case
// above. The caller still gets a working store, so the game can run, and the single line on err is
// the only sign that nothing will be kept.
TEST(StoreDefaultLocation, NoHomeAndNoXdgFallsBackToMemoryWithOneLine) {
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    const ScopedEnv home("HOME", nullptr);
    std::ostringstream err;
    auto store = engine::openDefaultSettingsStore(err);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store_test::lines(err.str()).size(), 1U) << err.str();
    store->writeInt("Level", 1);
    EXPECT_EQ(store->readInt("Level"), 1);
}

}  // namespace
