// When commands act: writes at once, input in the next frame's input step, the first scene
// just before the first command that runs frames, and time measured on the unscaled clock.
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;

TEST(ScenarioTiming, SetBeforeTheFirstFramesReachesTheSceneCreation) {
    expectPass("set Level 3\nexpect-int Level 3\nframes 0\nexpect-scene Menu\nexpect-log \"menu created Level=3\"\n",
               3);
    // Checks before the first frame see no scene yet.
    expectFail("set Level 3\nexpect-scene Menu\nframes 1\n", "FAIL line 2: expect-scene Menu: no scene is active yet");
}

TEST(ScenarioTiming, SetAfterLoadReachesTheNewSceneCreatedAtTheEndOfTheNextFrame) {
    expectPass(
        "frames 2\n"
        "load Second\n"
        "set Level 7\n"
        "expect-scene Menu\n"
        "frames 1\n"
        "expect-scene Second\n"
        "expect-log \"second created Level=7\"\n"
        "expect-label Heading \"Level 7 of 30\"\n",
        4);
    // A load asked for by the game itself waits for the end of its frame too.
    expectPass("frames 1\ncall GoSecond\nframes 1\nexpect-scene Second\n", 1);
    expectFail("frames 1\nload Nowhere\nframes 1\n",
               "FAIL line 2: load Nowhere: no scene named \"Nowhere\" is registered");
}

TEST(ScenarioTiming, InputActsInTheNextFrameBeforeItsStartCallsInScriptOrder) {
    // The helper is enabled at the input step of frame 2, so its start runs in frame 2;
    // the two operations run in the order the script gives them.
    expectPass(
        "frames 1\n"
        "call WakeHelper\n"
        "call Probe.Pick 1\n"
        "press Touch\n"
        "expect-no-log \"menu touched\"\n"
        "frames 1\n"
        "expect-log \"menu picked 1\"\n"
        "expect-log \"menu touched\"\n"
        "expect-log \"helper started frame=2\"\n"
        "expect-int Touched 1\n",
        5);
    expectPass("frames 1\nback\nframes 2\nexpect-log \"menu back frame=2\"\nexpect-no-log \"menu back frame=3\"\n", 2);
}

TEST(ScenarioTiming, WaitCountsUnscaledSecondsAndScheduledCallsUseScaledOnes) {
    // Later is due 0.5 scaled seconds after the call ran at the input step of frame 2.
    expectPass(
        "frames 1\ncall ScheduleLater\nwait 0.48\nexpect-no-log \"menu later\"\nframes 1\nexpect-log \"menu later\"\n",
        2);
    expectPass("dt 0.25\nframes 1\ncall ScheduleLater\nwait 0.5\nexpect-log \"menu later\"\n", 1);
    expectPass(
        "frames 1\ncall Pause\ncall ScheduleLater\nwait 10\nexpect-timescale 0.001\nexpect-no-log \"menu later\"\n", 2);
}

TEST(ScenarioTiming, UntilSceneWaitsForTheSceneOrFailsAfterItsTime) {
    expectPass("frames 1\ncall GoSecond\nuntil-scene Second 0.1\nexpect-scene Second\n", 1);
    expectPass("until-scene Menu 0\n", 0);  // already there once the game starts
    const runner_test::FailCase cases[] = {
        {"frames 1\nuntil-scene Second 0.5\n",
         "FAIL line 2: until-scene Second 0.5: after 0.5 s the active scene is still \"Menu\""},
        {"frames 1\nuntil-scene second\n", "FAIL line 2: until-scene second: no scene named \"second\" is registered"},
        {"frames 1\nload Second\nframes 1\nuntil-scene Menu 1\n",
         "FAIL line 4: until-scene Menu 1: after 1 s the active scene is still \"Second\""},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine);
}

}  // namespace
