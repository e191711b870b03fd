// keys_test.cpp: the key constants and the owned-gun key helper.
#include "progress/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using progress::ownedGunKey;

// Checks the strings that name stored values. The first tests cover the helper that turns a gun
// index into its key, both at run time and in constant expressions; the later ones check the key
// lists against each other and compare single constants with literals.
TEST(StoreOwnedGunKey, NamesVehicleOneToSixForGunIndexZeroToFive) {
    const char* expected[] = {"Vehicle1", "Vehicle2", "Vehicle3", "Vehicle4", "Vehicle5", "Vehicle6"};
    for (int gun = 0; gun < 6; ++gun) {
        EXPECT_EQ(ownedGunKey(gun), expected[gun]) << "gun index " << gun;
    }
}

TEST(StoreOwnedGunKey, OutOfRangeIndexGivesNoKey) {
    // Takes both neighbours of the valid range 0 to 5 and both ends of int. The minimum is a
    // subtraction because 2147483648 does not fit a 32-bit int, and the braced list needs a single
    // element type.
    for (const int gun : {-1, 6, 7, -2147483647 - 1, 2147483647}) {
        EXPECT_TRUE(ownedGunKey(gun).empty()) << "gun index " << gun;
    }
}

TEST(StoreOwnedGunKey, IsUsableAtCompileTime) {
    static_assert(ownedGunKey(2) == "Vehicle3");
    static_assert(ownedGunKey(6).empty());
}

TEST(StoreKeys, EveryKeyIsListedOnceAndNoneIsEmpty) {
    std::set<std::string_view> seen;
    for (const auto key : progress::keys::All) {
        EXPECT_FALSE(key.empty());
        EXPECT_TRUE(seen.insert(key).second) << "listed twice: " << key;
    }
    // A set counts a key as 0 or 1, so 1 means the gun key is in All as well.
    for (const auto key : progress::keys::OwnedGun) {
        EXPECT_EQ(seen.count(key), 1U) << key;
    }
}

TEST(StoreKeys, MixedCaseKeysKeepTheirExactSpelling) {
    // Existing saves hold these exact bytes; a "tidied" spelling would lose the player's progress.
    EXPECT_EQ(progress::keys::rewardvdo, "rewardvdo");
    EXPECT_EQ(progress::keys::skiplevel, "skiplevel");
    EXPECT_EQ(progress::keys::soundoff, "soundoff");
    EXPECT_EQ(progress::keys::skipStartScene, "skipStartScene");
    EXPECT_EQ(progress::keys::counterValue5, "counterValue5");
    EXPECT_EQ(progress::keys::FreeCashLevelSelection, "FreeCashLevelSelection");
}

TEST(StoreGameOverTexts, AreTheThreeOutcomes) {
    EXPECT_EQ(progress::game_over::LevelCompleted, "LevelCompleted");
    EXPECT_EQ(progress::game_over::Crash, "Crash");
    EXPECT_EQ(progress::game_over::TimeUp, "TimeUp");
}

}  // namespace
