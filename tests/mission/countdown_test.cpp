// The mission clock's label, the coin bands and the per-level seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mission/countdown.h"

using namespace mission;

// Time is cut to whole seconds, not rounded: 599.9 reads 9:59, and 59.5 already uses the seconds
// form. Labels begin with a space, and seconds below ten get a leading zero.
TEST(Countdown, LabelShowsMinutesAboveAMinuteAndSecondsBelow) {
    struct Case {
        float t;
        const char* label;
    };
    for (Case c :
         {Case{130, " 2:10"}, Case{70.4f, " 1:10"}, Case{60.5f, " 1:00"}, Case{59.5f, " 59 Sec"}, Case{9.5f, " 09 Sec"},
          Case{0.2f, " 00 Sec"}, Case{-0.4f, " 00 Sec"}, Case{500, " 8:20"}, Case{599.9f, " 9:59"}})
        EXPECT_EQ(countdownLabel(c.t), c.label) << c.t;
}

// Bands include both ends and are compared with the fraction kept. 349 pays 440 and 350 pays 450,
// but 349.5 lies between them and pays 0.
TEST(Countdown, RewardBandsLeaveTheirGaps) {
    struct Case {
        float t;
        int coins;
    };
    for (Case c : {Case{4800, 450}, Case{4800.5f, 0}, Case{350, 450}, Case{349.5f, 0}, Case{349, 440}, Case{151, 440},
                   Case{150.5f, 0}, Case{150, 420}, Case{100, 420}, Case{99.5f, 0}, Case{99, 150}, Case{10, 150},
                   Case{9.9f, 0}, Case{0, 0}, Case{-3, 0}})
        EXPECT_EQ(rewardForTime(c.t), c.coins) << c.t;
}

// The two lookups treat bad levels differently: levelSeconds returns no value, while levelIndex
// moves to the nearest end, so 0 gives index 0 and 31 gives 29.
TEST(Countdown, LevelSecondsOnlyForRealLevels) {
    EXPECT_EQ(levelSeconds(1), 130);
    EXPECT_EQ(levelSeconds(15), 500);
    EXPECT_EQ(levelSeconds(30), 400);
    for (int bad : {0, -1, 31, 1000}) EXPECT_FALSE(levelSeconds(bad).has_value()) << bad;
    EXPECT_EQ(levelIndex(0), 0);
    EXPECT_EQ(levelIndex(31), 29);
    EXPECT_EQ(levelIndex(7), 6);
}

// A clock run far past zero by a frame of hours, or set by hand, gives whole numbers at the end
// of their type's range and a label of a clock's shape, never an overflow.
TEST(Countdown, FiguresFarOutsideTheirRangeStopAtItsEnds) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    struct Case {
        float t;
        int seconds;
        long long ms;
        const char* label;
    };
    // The expected labels follow from the millisecond limit, not the int one. 9223372036854775807
    // ms is 153722867280912 minutes and 55 seconds, and the label keeps the last minute digit, 2.
    // Negative times lose their sign, so -5.5 reads 05, and NaN counts as 0.
    const Case cases[] = {
        {37.9f, 37, 37900, " 37 Sec"},
        {-5.5f, -5, -5500, " 05 Sec"},
        {-1e20f, std::numeric_limits<int>::min(), std::numeric_limits<long long>::min(), " 55 Sec"},
        {1e20f, std::numeric_limits<int>::max(), std::numeric_limits<long long>::max(), " 2:55"},
        {-inf, std::numeric_limits<int>::min(), std::numeric_limits<long long>::min(), " 55 Sec"},
        {inf, std::numeric_limits<int>::max(), std::numeric_limits<long long>::max(), " 2:55"},
        {nan, 0, 0, " 00 Sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(wholeSeconds(c.t), c.seconds);
        EXPECT_EQ(wholeMilliseconds(c.t), c.ms);
        EXPECT_EQ(countdownLabel(c.t), c.label);
    }
}
