// The gun table: a dearer gun is never the weaker one, and stale indices land on a real gun.
#include <gtest/gtest.h>

#include "platform/fps/gun_table.h"

// A quick gun may hit lighter than a heavy handgun, but a dearer gun never does less harm over
// time with the trigger held.
TEST(GunTable, DamagePerSecondRisesWithTheIndex) {
    for (int g = 1; g < fps::kGunCount; ++g) {
        SCOPED_TRACE(g);
        const auto& weaker = fps::gunSpec(g - 1);
        const auto& stronger = fps::gunSpec(g);
        EXPECT_GT(stronger.damage / stronger.fireInterval, weaker.damage / weaker.fireInterval);
    }
    for (int g = 0; g < fps::kGunCount; ++g) {
        const auto& s = fps::gunSpec(g);
        EXPECT_GT(s.magazine, 0);
        EXPECT_LE(s.reserve, s.maxReserve);
        EXPECT_GT(s.fireInterval, 0);
        EXPECT_LT(s.zoomFov, 60.0f);
    }
}

TEST(GunTable, OutOfRangeIndicesAreClamped) {
    EXPECT_EQ(fps::clampGunIndex(-4), 0);
    EXPECT_EQ(fps::clampGunIndex(6), 5);
    EXPECT_EQ(&fps::gunSpec(99), &fps::gunSpec(5));
    EXPECT_FALSE(fps::validGunIndex(6));
    EXPECT_TRUE(fps::validGunIndex(0));
}

TEST(GunTable, TheLastGunAloneIsScopedAndEveryGunHasAName) {
    for (int g = 0; g < fps::kGunCount; ++g) {
        EXPECT_EQ(fps::gunSpec(g).scoped, g == fps::kGunCount - 1) << g;
        EXPECT_FALSE(fps::gunSpec(g).name.empty()) << g;
        for (int other = 0; other < g; ++other) EXPECT_NE(fps::gunSpec(g).name, fps::gunSpec(other).name);
    }
}
