// The game's random numbers: a seed gives the same run with any standard library.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "platform/engine/random.h"

namespace {

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    // mt19937's output is fixed by the standard, and the distributions are the game's own, so
    // these are the numbers of seed 1 and seed 7 on any machine.
    engine::Random dice(1);
    std::vector<int> rolls;
    for (int i = 0; i < 6; ++i) rolls.push_back(dice.range(0, 100));
    EXPECT_EQ(rolls, (std::vector<int>{41, 99, 72, 93, 0, 12}));
    engine::Random share(7);
    EXPECT_FLOAT_EQ(share.value(), 0.0763082877f);
    EXPECT_FLOAT_EQ(share.value(), 0.227339074f);
}

TEST(Random, RangesStayInsideTheirBoundsAtTheirExtremes) {
    struct Case {
        int lo, hi;
    };
    engine::Random r(3);
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{1, 100}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX},
                   Case{INT_MIN, INT_MIN + 2}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
        }
    }
    EXPECT_EQ(r.range(4, 4), 4) << "an empty range gives its start";
    EXPECT_EQ(r.range(9, 2), 9);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

#ifdef __GLIBCXX__
// Runs recorded before the game had its own distributions used GCC's; they must replay as they did.
TEST(Random, DrawsWhatGccsDistributionsDrewForTheSameSeed) {
    for (std::uint32_t seed : {1u, 7u, 42u, 123456789u}) {
        engine::Random ours(seed);
        std::mt19937 theirs(seed);
        for (int i = 0; i < 500; ++i) {
            const int lo = (i * 37) % 50 - 25;
            const int hi = lo + 1 + (i * 7919) % 1000;
            ASSERT_EQ(ours.range(lo, hi), std::uniform_int_distribution<int>(lo, hi - 1)(theirs)) << seed << " " << i;
            ASSERT_EQ(ours.value(), std::uniform_real_distribution<float>(0.0f, 1.0f)(theirs)) << seed << " " << i;
        }
    }
}
#endif

}  // namespace
