// Label patterns: stars match any run, an escaped star matches a star, the rest exactly.
#include "runner/label_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelPattern, MatchesWholeTextWithWildcards) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"$ 100", "$ 100", true},
        {"$ 100", "$ 1000", false},  // the whole text, not a prefix
        {"$ 100", "$ 10", false},
        {"Level", "level", false},  // case-sensitive
        {"", "", true},
        {"", "x", false},
        {"*", "", true},
        {"*", "anything at all", true},
        {"$ *", "$ 4500", true},
        {"$ *", "4500", false},
        {"*:*", "01:59", true},
        {"Kills * / 10", "Kills 3 / 10", true},
        {"Kills * / 10", "Kills 3 / 100", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"**x", "x", true},
        {R"(2 \* 3)", "2 * 3", true},
        {R"(2 \* 3)", "2 x 3", false},  // an escaped star is not a wildcard
        {R"(\**)", "*tail", true},
        {R"(C:\dir)", R"(C:\dir)", true},  // a lone backslash is itself
        {R"(ends\)", R"(ends\)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(runner::matchesLabelPattern(c.pattern, c.text), c.match);
    }
}

TEST(LabelPattern, ManyStarsStayFast) {
    // Naive backtracking takes exponential time on this; the matcher must answer at once.
    std::string pattern(40, '*');
    pattern += "b";
    EXPECT_FALSE(runner::matchesLabelPattern(pattern, std::string(5000, 'a')));
}

}  // namespace
