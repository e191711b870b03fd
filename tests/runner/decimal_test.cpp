// Script decimals read the same through from_chars and through the strtod path an older
// library uses, so a script means one thing in every build.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/text_format.h"

// Runs each text through both readers and asks for the same verdict and, where both accept it, the
// same number. The list mixes plain decimals with signs, stray spaces, hex, exponents, words and
// very long digits, where two parsers could easily differ.
TEST(FixedDecimal, BothWaysOfReadingAgreeOnEveryForm) {
    const char* cases[] = {"0",
                           "2",
                           "-0.5",
                           "12.25",
                           "0.1",
                           "1e3",
                           "+1",
                           ".5",
                           "5.",
                           "-",
                           "",
                           "1.2.3",
                           "0x10",
                           " 1",
                           "1 ",
                           "nan",
                           "inf",
                           "-INF",
                           "Infinity",
                           "NaN",
                           "nanx",
                           "00.010",
                           "123456789012345678901234567890",
                           "0.000000000000000000000000000000000000000000000000000000000000000001"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        double a = -1, b = -1;
        const bool readA = runner::parseFixedDecimal(c, a);
        const bool readB = runner::parseFixedDecimalByStrtod(c, b);
        EXPECT_EQ(readA, readB);
        if (readA && readB) {
            // NaN is not equal even to itself, so EXPECT_EQ would fail on two matching NaN
            // results.
            if (std::isnan(a))
                EXPECT_TRUE(std::isnan(b));
            else
                EXPECT_EQ(a, b);
        }
    }
    // Agreement alone would also hold if both readers refused everything, so one value is pinned.
    // -2.75 is exact in binary and can be compared directly.
    double v = 0;
    EXPECT_TRUE(runner::parseFixedDecimalByStrtod("-2.75", v));
    EXPECT_EQ(v, -2.75);
    // Plain strtod accepts an exponent, so the wrapper has to refuse it itself.
    EXPECT_FALSE(runner::parseFixedDecimalByStrtod("1e3", v)) << "fixed notation only";
}
