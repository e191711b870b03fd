// typing_test.cpp: Typing and Typing1 timelines: start delays, letter waits, clearing, overlaps.
#include <gtest/gtest.h>

#include "presentation/typing.h"
#include "presentation/typing1.h"
#include "tests/presentation/label_timeline.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::Typing;
using presentation::Typing1;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

// 1/8 s frames: every time below is exact, and a wait of 0.01 s lasts one frame.
constexpr double kFrame = 0.125;

// One label carrying both typing components; each case drives one of them.
struct TypingLabel {
    TestWorld t;
    engine::GameObject& object = t.scene().create("networkpb");
    // The label must be added before the typing components: Typing looks it up when it is created
    // and keeps that reference.
    engine::Text& label = object.addComponent<engine::Text>();
    Typing& typing = object.addComponent<Typing>();
    Typing1& typing1 = object.addComponent<Typing1>();
    // Neither component touches this text until a sequence is started, so timelines that begin
    // with "old" also prove that creation writes nothing.
    TypingLabel() { label.text = "old"; }
};

struct TypingCase {
    const char* name;
    // May set delays and messages directly before returning its actions; those settings are in
    // place before the first frame.
    std::function<std::vector<At>(TypingLabel&)> script;
    long untilMs;
    std::vector<Shown> expected;
};

class TypingTimeline : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingTimeline, LabelShowsTheseChanges) {
    const TypingCase& c = GetParam();
    TypingLabel l;
    EXPECT_EQ(recordLabel(l.t.world, l.label, c.script(l), c.untilMs, kFrame), c.expected);
}

const TypingCase kTypingCases[] = {
    {"TyperTypesAfterItsStartDelayAndClearsFourSecondsAfterTheLastWait",
     [](TypingLabel& l) {
         // The label empties at 1000, then gains a letter per frame up to 1375. One more letter
         // wait ends at 1500, and four seconds later, at 5500, the text is cleared.
         return std::vector<At>{{0, [&] { l.typing.Typer("abc", 1); }}};
     },
     8000,
     {{0, "old"}, {1000, ""}, {1125, "a"}, {1250, "ab"}, {1375, "abc"}, {5500, ""}}},
    {"TyperGunTextKeepsItsText",
     [](TypingLabel& l) {
         // The start delay of 0.1 s is rounded up to one frame, and the letter delay of zero still
         // costs a frame per letter. Nothing is cleared up to 8000.
         return std::vector<At>{{0, [&] { l.typing.TyperGunText("gun", 0.1f); }}};
     },
     8000,
     {{0, "old"}, {125, ""}, {250, "g"}, {375, "gu"}, {500, "gun"}}},
    {"TyperGunTextUsesItsOwnDelays",
     [](TypingLabel& l) {
         // These two values belong to Typer. If the gun text used them, nothing would appear
         // within the 3000 ms recorded.
         l.typing.startdelay = 5;
         l.typing.typingDelay = 10;
         l.typing.typingDelayGunText = 0.25f;
         return std::vector<At>{{0, [&] { l.typing.TyperGunText("ab", 0.5f); }}};
     },
     3000,
     {{0, "old"}, {500, ""}, {750, "a"}, {1000, "ab"}}},
    // The first sequence types the second message too; its clearing, the first to finish,
    // empties the label and ends the second clearing, which would otherwise empty "later".
    {"TwoTyperCallsOneSecondApartClearOnceFourSecondsAfterTheFirstTyping",
     [](TypingLabel& l) {
         l.typing.typingDelay = 0.25f;
         // At 2000 the first sequence finishes typing, but the second starts in that frame and
         // empties the label. The first clears at 2000 + 250 + 4000 = 6250; the second would have
         // cleared at 7250, after "later" was written at 7000.
         return std::vector<At>{{0, [&] { l.typing.Typer("abcd", 1); }},
                                {1000, [&] { l.typing.Typer("wxyz", 1); }},
                                {7000, [&] { l.label.text = "later"; }}};
     },
     9000,
     {{0, "old"},
      {1000, ""},
      {1250, "w"},
      {1500, "wx"},
      {1750, "wxy"},
      {2000, ""},
      {2250, "w"},
      {2500, "wx"},
      {2750, "wxy"},
      {3000, "wxyz"},
      {6250, ""},
      {7000, "later"}}},
    {"TwoTyperCallsInOneFrameBothTypeTheNewestMessage",
     [](TypingLabel& l) {
         // Both sequences share the message but keep the start delay of their own call: the second
         // begins at 125, the first at 1000. The second clears at 375 + 125 + 4000 = 4500, which
         // also cancels the clearing due at 5375.
         return std::vector<At>{{0, [&] { l.typing.Typer("first", 1); }},
                                {0, [&] { l.typing.Typer("ab", 0.1f); }},
                                {5000, [&] { l.label.text = "later"; }}};
     },
     7000,
     {{0, "old"},
      {125, ""},
      {250, "a"},
      {375, "ab"},
      {1000, ""},
      {1125, "a"},
      {1250, "ab"},
      {4500, ""},
      {5000, "later"}}},
    {"WaitsStandStillAtTimeScaleZero",
     [](TypingLabel& l) {
         auto& time = l.t.world.time();
         // Time stands still from 1125 to 2000, which is 875 ms, so the clearing moves from 5500
         // to 6375.
         return std::vector<At>{{0, [&] { l.typing.Typer("abc", 1); }},
                                {1125, [&] { time.setTimeScale(0); }},
                                {2000, [&] { time.setTimeScale(1); }}};
     },
     8000,
     {{0, "old"}, {1000, ""}, {1125, "a"}, {2125, "ab"}, {2250, "abc"}, {6375, ""}}},
    {"AShorterMessageEndsARunningSequenceAsIfComplete",
     [](TypingLabel& l) {
         l.typing.typingDelay = 0.25f;
         // At 1500 the first sequence would show a fourth letter, but the message now has two, so
         // typing ends and the clearing falls at 5500. The second sequence starts at 6250 on an
         // already empty label, so its first recorded change is "x" at 6500.
         return std::vector<At>{{0, [&] { l.typing.Typer("abcdef", 0.5f); }}, {1250, [&] { l.typing.Typer("xy", 5); }}};
     },
     8000,
     {{0, "old"}, {500, ""}, {750, "a"}, {1000, "ab"}, {1250, "abc"}, {5500, ""}, {6500, "x"}, {6750, "xy"}}},
    {"AnEmptyMessageShowsTheEmptyTextAndStillClears",
     [](TypingLabel& l) {
         // Even without letters one letter wait passes: 500 + 125 + 4000 = 4625. Writing "x" in
         // between shows that the clearing really happens.
         return std::vector<At>{{0, [&] { l.typing.Typer("", 0.5f); }}, {1000, [&] { l.label.text = "x"; }}};
     },
     6000,
     {{0, "old"}, {500, ""}, {1000, "x"}, {4625, ""}}},
    {"Typing1TypesAndKeepsItsText",
     [](TypingLabel& l) {
         return std::vector<At>{{0, [&] { l.typing1.Typer("ab", 0.1f); }}};
     },
     8000,
     {{0, "old"}, {125, ""}, {250, "a"}, {375, "ab"}}},
    {"TypeOffErasesLetterByLetter",
     [](TypingLabel& l) {
         l.typing.message = "ab";
         // Started directly as a sequence. It writes the whole message in its first step,
         // replacing "old" at time 0, then drops the last letter after a wait.
         return std::vector<At>{{0, [&] { l.typing.startSequence("TypeOff", l.typing.TypeOff()); }}};
     },
     2000,
     {{0, "ab"}, {125, "a"}, {250, ""}}},
    {"Typing1TypeOffErasesLetterByLetter",
     [](TypingLabel& l) {
         l.typing1.message = "ab";
         l.typing1.typingDelay = 0.25f;
         return std::vector<At>{{0, [&] { l.typing1.startSequence("TypeOff", l.typing1.TypeOff()); }}};
     },
     2000,
     {{0, "ab"}, {250, "a"}, {500, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Typing, TypingTimeline, testing::ValuesIn(kTypingCases), CaseName{});

TEST(TypingFields, DefaultsAndWhatTheCallsSet) {
    Typing typing;
    EXPECT_EQ(typing.message, "Hello World");
    EXPECT_FLOAT_EQ(typing.startdelay, 2);
    EXPECT_FLOAT_EQ(typing.startdelayGunText, 0.1f);
    EXPECT_FLOAT_EQ(typing.typingDelay, 0.01f);
    EXPECT_FLOAT_EQ(typing.typingDelayGunText, 0);
    Typing1 typing1;
    EXPECT_EQ(typing1.message, "Hello World");
    EXPECT_FLOAT_EQ(typing1.startdelay, 2);
    EXPECT_FLOAT_EQ(typing1.typingDelay, 0.01f);

    TypingLabel l;
    EXPECT_EQ(l.typing.textComp.get(), &l.label) << "looked up on creation";
    // No frame runs here, so the fields must be set by the calls themselves. The two calls share
    // the message, where the newer one wins, but store their start delays in separate fields.
    l.typing.Typer("one", 1.5f);
    l.typing.TyperGunText("two", 0.7f);
    EXPECT_EQ(l.typing.message, "two");
    EXPECT_FLOAT_EQ(l.typing.startdelay, 1.5f);
    EXPECT_FLOAT_EQ(l.typing.startdelayGunText, 0.7f);
    l.typing1.Typer("three", 0.3f);
    EXPECT_EQ(l.typing1.message, "three");
    EXPECT_FLOAT_EQ(l.typing1.startdelay, 0.3f);
}

TEST(TypingFields, WithoutALabelOnCreationTheStepsWriteNothingButTheClearingLooksAfresh) {
    TestWorld t;
    auto& object = t.scene().create("bare");
    auto& typing = object.addComponent<Typing>();
    typing.Typer("abc", 0);
    t.frames(8, kFrame);  // typed into no label; the clearing waits until 4.625 s
    // Added after typing has ended, at 1 s. At 2 s the text is untouched; the last 32 frames run
    // to 6 s, past the clearing.
    auto& late = object.addComponent<engine::Text>();
    late.text = "late";
    t.frames(8, kFrame);
    EXPECT_EQ(late.text, "late");
    t.frames(32, kFrame);
    EXPECT_EQ(late.text, "");
}

}  // namespace
}  // namespace presentation_test
