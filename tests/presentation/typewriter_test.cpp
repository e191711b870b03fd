// typewriter_test.cpp: a label that retypes its own text each time it is shown.
#include <gtest/gtest.h>

#include <memory>

#include "presentation/typewriter.h"
#include "tests/presentation/label_timeline.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::typewriter;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

// Runs a label with a typewriter component through simulated time and compares the recorded
// changes of its text and on/off state with a timeline. A case supplies the starting text, a delay
// and timed actions; the label gets its text first, then the component is attached, then recording
// starts. Frames of 0.1 s make one typed letter per frame, so overlapping sequences can be
// followed letter by letter.
constexpr double kFrame = 0.1;

struct TypewriterLabel {
    TestWorld t;
    engine::GameObject& object = t.scene().create("story");
    engine::Text& label = object.addComponent<engine::Text>();
    // Added by the case, after the label holds its text: adding it enables it at once.
    void addTypewriter(float delay) {
        auto tw = std::make_unique<typewriter>();
        // The delay is set before attaching, so it is already in place when enabling starts the
        // wait.
        tw->delay = delay;
        object.attach(std::move(tw));
    }
};

struct TypewriterCase {
    const char* name;
    std::string text;
    float delay;
    // Called once the label is complete; it returns actions that run later, during the recording.
    std::function<std::vector<At>(TypewriterLabel&)> script;
    std::vector<Shown> expected;
};

class TypewriterTimeline : public testing::TestWithParam<TypewriterCase> {};

TEST_P(TypewriterTimeline, LabelShowsTheseChanges) {
    const TypewriterCase& c = GetParam();
    TypewriterLabel l;
    l.label.text = c.text;
    l.addTypewriter(c.delay);
    // Recording to 2500 ms goes well past the last expected change, so a late extra change would
    // fail the case.
    EXPECT_EQ(recordLabel(l.t.world, l.label, c.script(l), 2500, kFrame), c.expected);
}

const TypewriterCase kTypewriterCases[] = {
    {"SevenLettersOneEveryTenthAfterTheDelay",
     "abcdefg",
     0.3f,
     [](TypewriterLabel&) { return std::vector<At>{}; },
     {{0, "abcdefg", false},
      {300, "a", true},
      {400, "ab", true},
      {500, "abc", true},
      {600, "abcd", true},
      {700, "abcde", true},
      {800, "abcdef", true},
      {900, "abcdefg", true}}},
    {"HiddenWhileTypingItRetypesWhatItHadTyped",
     "abcdefg",
     0.3f,
     [](TypewriterLabel& l) {
         // Hiding ends the sequence at "abc". Showing switches the label off and waits 0.3 s
         // again, then types only those three letters.
         return std::vector<At>{{500, [&] { l.object.hide(); }}, {1000, [&] { l.object.show(); }}};
     },
     {{0, "abcdefg", false},
      {300, "a", true},
      {400, "ab", true},
      {500, "abc", true},
      {1000, "abc", false},
      {1300, "a", true},
      {1400, "ab", true},
      {1500, "abc", true}}},
    // Switching the component off and on again while the object stays shown: the first
    // sequence types on with the text it began with, the second retypes what stood by then.
    {"ReEnabledWhileTypingBothSequencesRun",
     "abcdefg",
     0.3f,
     [](TypewriterLabel& l) {
         // At 800 the first sequence writes "f", then the second takes "abcdef", empties the label
         // and types "a". At 900 they append "g" and "b" in turn, giving "agb"; afterwards only
         // the second has letters left.
         return std::vector<At>{{500, [&] {
                                     auto* tw = l.object.getComponent<typewriter>();
                                     tw->setEnabled(false);
                                     tw->setEnabled(true);
                                 }}};
     },
     {{0, "abcdefg", false},
      {300, "a", true},
      {400, "ab", true},
      {500, "abc", false},
      {600, "abcd", false},
      {700, "abcde", false},
      {800, "a", true},
      {900, "agb", true},
      {1000, "agbc", true},
      {1100, "agbcd", true},
      {1200, "agbcde", true},
      {1300, "agbcdef", true}}},
    {"TheTextIsTakenWhenTypingBegins",
     "old",
     0.5f,
     [](TypewriterLabel& l) {
         // Changed during the 0.5 s wait, so "xy" is what gets typed and "old" never returns.
         return std::vector<At>{{200, [&] { l.label.text = "xy"; }}};
     },
     {{0, "old", false}, {200, "xy", false}, {500, "x", true}, {600, "xy", true}}},
    {"AnEmptyLabelIsSwitchedOnAndNothingIsTyped",
     "",
     1.0f,
     [](TypewriterLabel&) { return std::vector<At>{}; },
     {{0, "", false}, {1000, "", true}}},
};

INSTANTIATE_TEST_SUITE_P(typewriter, TypewriterTimeline, testing::ValuesIn(kTypewriterCases), CaseName{});

TEST(TypewriterFields, DelayDefaultsToThreeTenths) { EXPECT_FLOAT_EQ(typewriter{}.delay, 0.3f); }

}  // namespace
}  // namespace presentation_test
