// The commands that make the screen observable without a window: screen, tap, print rect,
// expect-scale, print gui, and screenshot's refusal when nothing is drawn.
#include <gtest/gtest.h>

#include "runner/script.h"
#include "tests/runner/parse_fixture.h"
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;
using runner_test::runScript;

// Passed to the runs below so that they start in "Board", the scene whose objects and sizes the
// expected numbers describe.
const std::vector<std::string> kBoard{"--scene", "Board"};

// The first script holds the accepted forms, including both ends of the screen range (1 and 16384)
// and a tap at a fractional and negative point. The table holds one mistake per script, with the
// exact message.
TEST_F(ScriptParse, InterfaceCommandsAreCheckedWhenTheScriptIsRead) {
    runner::Script s;
    std::string error;
    EXPECT_TRUE(
        runner::parseScript("screen 1280 720\nscreen 1 16384\ntap 10.5 -3\nprint rect A\nexpect-scale A 1\n"
                            "expect-scale A 1 2.5 -3\nprint gui\n",
                            "t.scn", table, s, error))
        << error;
    EXPECT_EQ(s.lines.size(), 7u);

    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"screen 0 720\n", "t.scn:1: screen: W must be a whole number from 1 to 16384, got \"0\""},
        {"screen 1280 -720\n", "t.scn:1: screen: H must be a whole number from 1 to 16384, got \"-720\""},
        {"screen 16385 720\n", "t.scn:1: screen: W must be a whole number from 1 to 16384, got \"16385\""},
        {"screen 1280.5 720\n", "t.scn:1: screen: W must be a whole number from 1 to 16384, got \"1280.5\""},
        {"screen 1280x720\n", "t.scn:1: screen takes 2 arguments (screen W H), got 1"},
        {"tap 10\n", "t.scn:1: tap takes 2 arguments (tap X Y), got 1"},
        {"tap left 3\n", "t.scn:1: tap: X must be a number, got \"left\""},
        {"print rect\n", "t.scn:1: print rect takes 1 argument (print rect OBJECT), got 0"},
        {"print gui all\n", "t.scn:1: print gui takes 0 arguments (print gui), got 1"},
        {"expect-scale A\n", "t.scn:1: expect-scale takes 2 to 4 arguments (expect-scale OBJECT X [Y] [Z]), got 1"},
        {"expect-scale A 1 2\n", "t.scn:1: expect-scale: give X alone (x and y) or X Y Z, got two numbers"},
        {"expect-scale A big\n", "t.scn:1: expect-scale: X must be a number, got \"big\""},
        {"frames 1\nscreenshot shot.png\n", "t.scn:2: screenshot: needs a window (run without --headless)"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.script), c.error);

    // Where frames are drawn, only an empty name is wrong.
    runner::ScriptState drawn;
    // This flag tells the parser that frames are drawn; the default state used by errorOf refuses
    // screenshot instead.
    drawn.draws = true;
    EXPECT_TRUE(runner::parseScript("screenshot shots/menu.png\n", "t.scn", table, s, error, drawn)) << error;
    EXPECT_FALSE(runner::parseScript("screenshot \"\"\n", "t.scn", table, s, error, drawn));
    EXPECT_EQ(error, "t.scn:1: screenshot: FILE must not be empty");
}

TEST(ScenarioInterface, AHeadlessScreenshotIsAScriptErrorBeforeAnythingRuns) {
    // The unusable command stands last on purpose. If scripts were checked line by line while
    // running, the first two lines would run before the refusal; exit code 2 and an empty output
    // show that the whole script is read first.
    runner_test::RunResult r = runScript("frames 1\nexpect-scene Board\nscreenshot board.png\n", kBoard);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "") << "the game must not have started";
    EXPECT_NE(r.err.find(".scenario:3: screenshot: needs a window (run without --headless)\n"), std::string::npos)
        << r.err;
}

TEST(ScenarioInterface, PrintRectFollowsTheLayoutRuleAtEveryScreenSize) {
    runner_test::RunResult r = runScript(
        "frames 1\nprint rect PlayButton\nprint rect Corner\n"
        // 2/3 of the reference canvas; the corner stays in the corner.
        "screen 1280 720\nprint rect PlayButton\nprint rect Corner\n"
        // 19.5:9 at full height: the canvas is 2340 wide, the button keeps its offset from the centre.
        "screen 2340 1080\nprint rect PlayButton\nprint rect Corner\n"
        "print rect PanelButton\nprint rect Plain\n",
        kBoard);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // The expected lines follow the script's order. At 1280 x 720 everything shrinks by 1.5: 1320
    // / 1.5 = 880 and 895 / 1.5 = 596.667. At 2340 x 1080 the size stays, but the centre moves
    // from 960 to 1170, so the button moves by 210, from 1320 to 1530. A hidden object and one
    // without a rectangle get a line of their own instead of failing.
    EXPECT_NE(r.out.find("rect \"PlayButton\": x 1320 y 895 w 280 h 90\n"
                         "rect \"Corner\": x 0 y 0 w 200 h 100\n"
                         "rect \"PlayButton\": x 880 y 596.667 w 186.667 h 60\n"
                         "rect \"Corner\": x 0 y 0 w 133.333 h 66.6667\n"
                         "rect \"PlayButton\": x 1530 y 895 w 280 h 90\n"
                         "rect \"Corner\": x 0 y 0 w 200 h 100\n"
                         "rect \"PanelButton\": hidden\n"
                         "rect \"Plain\": not an interface object\n"),
              std::string::npos)
        << r.out;
    // A name that matches nothing does fail the run, unlike the hidden and plain objects above.
    expectFail("frames 1\nprint rect Ghost\n",
               "FAIL line 2: print rect Ghost: no object named \"Ghost\" in scene \"Board\" or among the kept objects",
               kBoard);
}

// A tap waits for the next frame, so the log is still empty right after it and holds the line one
// frame later. The button's top edge is at 596.667, which puts 595 just outside. At 1920 x 1080
// the button starts at x 1320, so the tap at 973 misses until the screen is resized. The number
// after each script is how many checks it must pass.
TEST(ScenarioInterface, TapClicksWhatTheHitTestFindsAtTheNextInputStep) {
    // The PlayButton is centred at (973.3, 626.7) on a 1280 x 720 screen; its edge is 60 px tall.
    expectPass(
        "frames 1\nscreen 1280 720\ntap 973 627\nexpect-no-log \"board touched\"\nframes 1\n"
        "expect-log \"board touched\"\nexpect-int Touched 1\n"
        // Just above the button, and over the hidden panel's button: nothing is clicked.
        "tap 973 595\ntap 640 360\nframes 1\nexpect-int Touched 1\nexpect-no-log \"board picked 4\"\n",
        5, kBoard);
    // The same point on another screen size is another place on the canvas.
    expectPass(
        "frames 1\ntap 973 627\nframes 1\nexpect-int Touched 0\nscreen 1280 720\ntap 973 627\nframes 1\n"
        "expect-int Touched 1\n",
        2, kBoard);
}

// Three frames with the finger down leave the count at 0, so a click comes from the release and
// not from the press or the time held. In the second part the count stays at 1 because the finger
// comes up at (640, 100), away from the button.
TEST(ScenarioInterface, HoldKeepsTheFingerDownAndLetGoClicksOnlyOverTheSameButton) {
    // Held: nothing clicks until the finger comes up over the button it went down on.
    expectPass(
        "frames 1\nscreen 1280 720\nhold 973 627\nframes 3\nexpect-int Touched 0\nlet-go 973 627\nframes 1\n"
        "expect-int Touched 1\n"
        // Dragged off before it comes up: no click.
        "hold 973 627\nframes 1\nlet-go 640 100\nframes 1\nexpect-int Touched 1\n",
        3, kBoard);
}

TEST(ScenarioInterface, ExpectScaleReadsTheLocalScale) {
    // The match allows a small error: 1.2009 passes for a scale of 1.2, while 1.2015 below fails.
    // A single number is compared with x and y but not z, which is why "Pulse 1.2" passes although
    // its z is 1.
    expectPass(
        "frames 1\nexpect-scale Pulse 1.2\nexpect-scale Pulse 1.2009\nexpect-scale Pulse 1.2 1.2 1\n"
        "expect-scale Corner 1\n",
        4, kBoard);
    // The last two cases each get one axis wrong, z and then y, so a comparison that skipped
    // either would be caught.
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-scale Pulse 1\n", "FAIL line 2: expect-scale Pulse 1: the local scale is (1.2, 1.2, 1)"},
        {"frames 1\nexpect-scale Pulse 1.2015\n",
         "FAIL line 2: expect-scale Pulse 1.2015: the local scale is (1.2, 1.2, 1)"},
        {"frames 1\nexpect-scale Pulse 1.2 1.2 1.2\n",
         "FAIL line 2: expect-scale Pulse 1.2 1.2 1.2: the local scale is (1.2, 1.2, 1)"},
        {"frames 1\nexpect-scale Pulse 1.2 1 1\n",
         "FAIL line 2: expect-scale Pulse 1.2 1 1: the local scale is (1.2, 1.2, 1)"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine, kBoard);
}

TEST(ScenarioInterface, PrintGuiListsTheLastFramesDraws) {
    // Before a frame has run there is nothing to list, and the command still succeeds with a count
    // of zero.
    runner_test::RunResult before = runScript("print gui\n", kBoard);
    EXPECT_NE(before.out.find("gui: 0 draws\n"), std::string::npos) << before.out;
    // Two frames are run but one draw is expected: the list covers the last frame and does not add
    // up over the run.
    runner_test::RunResult after = runScript("frames 2\nprint gui\n", kBoard);
    EXPECT_NE(after.out.find("gui: 1 draw\n  1: \"needle\" x 84 y 84 w 32 h 32 tint FF000080 angle 90\n"),
              std::string::npos)
        << after.out;
}

}  // namespace
