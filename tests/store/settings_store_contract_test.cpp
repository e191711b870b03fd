// settings_store_contract_test.cpp: what every settings store promises, run on both stores.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "platform/store/memory_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "progress/keys.h"
#include "tests/store/store_test_support.h"

namespace {

namespace keys = progress::keys;
using engine::SettingsStore;

// Each entry pairs a name, which ends up in the test names, with the factory that the fixture
// calls with its own folder and stream.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::string& folder, std::ostream& err)> make;
};

// GoogleTest finds this overload by its name and argument type, and uses it to show the parameter
// in messages instead of the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use store
        // without checking it for null.
        store = GetParam().make(dir.path(), err);
        ASSERT_NE(store, nullptr) << err.str();
    }

    // Members are destroyed in reverse order: the store closes first, while its stream and folder
    // still exist, and the folder is deleted last.
    store_test::TempDir dir;
    std::ostringstream err;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsStoreContract, FreshStoreReadsEveryGameKeyAsZeroOrEmpty) {
    for (const auto key : keys::All) {
        EXPECT_FALSE(store->has(key)) << key;
        EXPECT_EQ(store->readInt(key), 0) << key;
        // The fallback 77 differs from 0, so this proves that the caller's default comes back and
        // not a stored zero.
        EXPECT_EQ(store->readInt(key, 77), 77) << key;
        EXPECT_EQ(store->readText(key), "") << key;
    }
    EXPECT_EQ(store->toJson(), "{}");
    EXPECT_EQ(err.str(), "");
}

TEST_P(SettingsStoreContract, WritesAreReadBackAtOnceWithoutAFlush) {
    store->writeInt(keys::TotalEarning, 150);
    EXPECT_EQ(store->readInt(keys::TotalEarning), 150);
    // A read and a write in one step, with no flush between them: 150 - 500 must give -350, so a
    // total may go below zero.
    store->writeInt(keys::TotalEarning, store->readInt(keys::TotalEarning) - 500);
    EXPECT_EQ(store->readInt(keys::TotalEarning), -350);
    store->writeText(keys::GameOver, progress::game_over::Crash);
    EXPECT_EQ(store->readText(keys::GameOver), "Crash");
    EXPECT_TRUE(store->has(keys::GameOver));
}

TEST_P(SettingsStoreContract, KeyOfTheOtherTypeReadsTheDefault) {
    store->writeText(keys::Time, "45");
    store->writeInt(keys::GameOver, 1);
    // Text made of digits is not parsed: the "45" stored above reads as 0 here, and as the
    // caller's -9 below.
    EXPECT_EQ(store->readInt(keys::Time), 0);
    EXPECT_EQ(store->readInt(keys::Time, -9), -9);
    EXPECT_EQ(store->readText(keys::GameOver), "");
    // has() asks only whether the key exists, whichever type its value has.
    EXPECT_TRUE(store->has(keys::Time));
    EXPECT_TRUE(store->has(keys::GameOver));
}

TEST_P(SettingsStoreContract, WritingTheOtherTypeReplacesTheValue) {
    store->writeInt(keys::Earning, 420);
    store->writeText(keys::Earning, "lots");
    // The earlier 420 must be gone, since a key holds one value of one type at a time.
    EXPECT_EQ(store->readInt(keys::Earning), 0);
    EXPECT_EQ(store->readText(keys::Earning), "lots");
    store->writeInt(keys::Earning, 440);
    EXPECT_EQ(store->readInt(keys::Earning), 440);
    EXPECT_EQ(store->readText(keys::Earning), "");
}

TEST_P(SettingsStoreContract, AnyIntegerComesBackUnclamped) {
    for (const std::int32_t value :
         {std::numeric_limits<std::int32_t>::min(), -1, 0, 31, std::numeric_limits<std::int32_t>::max()}) {
        store->writeInt(keys::UnlockedLevel, value);
        EXPECT_EQ(store->readInt(keys::UnlockedLevel), value);
    }
}

TEST_P(SettingsStoreContract, SoundOffAndSoundOnAreKeptApart) {
    store->writeInt(keys::soundoff, 1);
    store->writeInt(keys::soundon, 1);
    EXPECT_EQ(store->readInt(keys::soundoff), 1);
    EXPECT_EQ(store->readInt(keys::soundon), 1);
}

TEST_P(SettingsStoreContract, KeysDifferingOnlyInCaseAreDifferentKeys) {
    store->writeInt("Hand", 1);
    // A store that compared keys without regard to case would return 1 here.
    EXPECT_EQ(store->readInt("hand"), 0);
    EXPECT_FALSE(store->has("hand"));
}

TEST_P(SettingsStoreContract, FlushKeepsValuesReadable) {
    store->writeInt(keys::Level, 7);
    store->flush();
    // The second flush has nothing new to write and must neither fail nor report.
    store->flush();
    EXPECT_EQ(store->readInt(keys::Level), 7);
    EXPECT_EQ(store->toJson(), R"({"Level":7})");
    EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::string&, std::ostream&) -> std::unique_ptr<SettingsStore> {
                                    return std::make_unique<engine::MemorySettingsStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::string& folder, std::ostream& err) -> std::unique_ptr<SettingsStore> {
                                    std::string why;
                                    auto store = engine::SqliteSettingsStore::open(folder + "/progress.db", err, why);
                                    if (store == nullptr) {
                                        // SetUp prints only err when it gets a null store, so the
                                        // reason has to be copied there.
                                        err << why;
                                    }
                                    return store;
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& kind) { return std::string(kind.param.name); });

}  // namespace
