// The expect- checks and print commands: what passes, and what a failure says was found.
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;
using runner_test::runScript;

// Runs short scripts against the test game and compares what the runner prints. A passing script
// is judged by its exit status, its number of checks and a silent error stream; a failing one by
// status 1 and its exact last line. Most scripts begin with frames 1, since the first scene exists
// only once frames run, and a call needs one more frames before its effect can be checked. The log
// checks share a position in the log that each match moves forward, so their order in a script
// matters.
TEST(ScenarioChecks, PassWhenTheGameMatches) {
    // The 15 counts the expect- lines only; frames is not a check. A bare * in a label stands for
    // whatever follows, while \* is a literal star, so "Coins: $ 120 * 2" satisfies the first
    // three checks. Inner passes as hidden through its parent Panel, and a tag that no active
    // object carries is a valid count of 0.
    expectPass(
        "frames 1\n"
        "expect-label Title \"Coins: $ 120 \\* 2\"\n"
        "expect-label Title \"Coins: $ *\"\n"
        "expect-label Title *\n"
        "expect-shown Title\n"
        "expect-hidden Panel\n"
        "expect-hidden Inner\n"
        "expect-enabled PlayButton Button\n"
        "expect-disabled Controller Helper\n"
        "expect-interactable PlayButton yes\n"
        "expect-interactable LockedButton no\n"
        "expect-tagged Enemy 2\n"
        "expect-tagged Player 0\n"
        "expect-timescale 1\n"
        "expect-volume 1\n"
        "expect-shown Services\n",
        15);
}

TEST(ScenarioChecks, FailuresSayWhatWasFoundInstead) {
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-scene menu\n", "FAIL line 2: expect-scene menu: the active scene is \"Menu\""},
        {"frames 1\nexpect-label Title \"Coins: $ 12\"\n",
         "FAIL line 2: expect-label Title \"Coins: $ 12\": shows \"Coins: $ 120 * 2\""},
        {"frames 1\nexpect-label Title \"Coins: $ 120 \\* 3\"\n",
         "FAIL line 2: expect-label Title \"Coins: $ 120 \\* 3\": shows \"Coins: $ 120 * 2\""},
        {"frames 1\nexpect-label Controller x\n",
         "FAIL line 2: expect-label Controller x: \"Controller\" has no text label"},
        {"frames 1\nexpect-shown Ghost\n",
         "FAIL line 2: expect-shown Ghost: no object named \"Ghost\" in scene \"Menu\" or among the kept objects"},
        {"frames 1\nexpect-hidden Twin\n",
         "FAIL line 2: expect-hidden Twin: 2 objects are named \"Twin\": \"Twin\", \"Twin\""},
        {"frames 1\nexpect-shown Inner\n",
         "FAIL line 2: expect-shown Inner: \"Inner\" is hidden (its parent \"Panel\" is hidden)"},
        {"frames 1\nexpect-shown Panel\n", "FAIL line 2: expect-shown Panel: \"Panel\" is hidden"},
        {"frames 1\nexpect-hidden Title\n", "FAIL line 2: expect-hidden Title: \"Title\" is shown"},
        {"frames 1\nexpect-enabled Controller Helper\n",
         "FAIL line 2: expect-enabled Controller Helper: Helper on \"Controller\" is disabled"},
        {"frames 1\nexpect-disabled Controller Probe\n",
         "FAIL line 2: expect-disabled Controller Probe: Probe on \"Controller\" is enabled"},
        {"frames 1\nexpect-enabled Controller Text\n",
         "FAIL line 2: expect-enabled Controller Text: \"Controller\" has no Text component"},
        {"frames 1\nexpect-enabled Title engine::Text\n",
         "FAIL line 2: expect-enabled Title engine::Text: \"Title\" has no engine::Text component"},
        {"frames 1\nexpect-interactable LockedButton yes\n",
         "FAIL line 2: expect-interactable LockedButton yes: the button is not interactable"},
        {"frames 1\nexpect-interactable Title no\n",
         "FAIL line 2: expect-interactable Title no: \"Title\" has no button"},
        {"frames 1\nexpect-tagged Enemy 3\n", "FAIL line 2: expect-tagged Enemy 3: 2 active objects carry \"Enemy\""},
        {"frames 1\ncall Quiet\nframes 1\nexpect-volume 1\n",
         "FAIL line 4: expect-volume 1: the master volume is 0.25"},
        {"frames 1\nexpect-timescale 0.999998\n", "FAIL line 2: expect-timescale 0.999998: the time scale is 1"},
        {"set Level 2\nexpect-int Level 3\n", "FAIL line 2: expect-int Level 3: \"Level\" reads 2"},
        {"expect-int Coins 1\n", "FAIL line 1: expect-int Coins 1: \"Coins\" reads 0 (missing)"},
        {"set-text GameOver Crash\nexpect-str GameOver TimeUp\n",
         "FAIL line 2: expect-str GameOver TimeUp: \"GameOver\" reads \"Crash\""},
    };
    // The checks inside expectFail do not stop the test, so one wrong message does not hide the
    // cases after it; the script is put in the trace to tell them apart.
    for (const auto& c : cases) expectFail(c.script, c.failLine);
    // This is 0.0000005 away from 1 and passes; 0.999998 in the table above is 0.000002 away and
    // fails.
    expectPass("frames 1\nexpect-timescale 0.9999995\n", 1);  // within 1e-6
}

TEST(ScenarioChecks, ExpectLogMatchesTheEarliestLineAfterThePreviousMatch) {
    const std::string picks = "frames 1\ncall Probe.Pick 1\ncall Probe.Pick 2\ncall Probe.Pick 1\nframes 1\n";
    // line 6 on: the checks under test
    expectPass(picks + "expect-log \"menu picked 1\"\nexpect-log \"menu picked 2\"\nexpect-log \"menu picked 1\"\n", 3);
    expectPass(
        picks +
            "expect-log \"menu picked 2\"\nexpect-no-log \"menu picked 2\"\nexpect-no-log \"menu started frame=1\"\n",
        3);
    expectFail(picks + "expect-log \"menu picked 2\"\nexpect-log \"menu picked 2\"\n",
               "FAIL line 7: expect-log \"menu picked 2\": not written after the previous match (1 line since: "
               "\"menu picked 1\")");
    expectFail(picks + "expect-log \"menu picked 1\"\nexpect-no-log \"menu picked 1\"\n",
               "FAIL line 7: expect-no-log \"menu picked 1\": written as log line 5");
    // Matching respects upper and lower case. With no match made yet, the search covers the log
    // from its first line.
    expectFail("frames 1\nexpect-log \"menu Started frame=1\"\n",
               "FAIL line 2: expect-log \"menu Started frame=1\": not written after the previous match (2 lines "
               "since: \"menu created Level=0\", \"menu started frame=1\")");
    // Two start lines and four picks make six; the message quotes the last five, so "menu created
    // Level=0" is left out.
    expectFail(
        "frames 1\ncall Probe.Pick 1\ncall Probe.Pick 2\ncall Probe.Pick 3\ncall Probe.Pick 4\nframes 1\n"
        "expect-log \"menu picked 5\"\n",
        "FAIL line 7: expect-log \"menu picked 5\": not written after the previous match (6 lines since, the "
        "last 5: \"menu started frame=1\", \"menu picked 1\", \"menu picked 2\", \"menu picked 3\", \"menu "
        "picked 4\")");
    // The first match is on the last line written, so nothing remains to search, and the earlier
    // "menu created" line cannot be reached any more.
    expectFail("frames 1\nexpect-log \"menu started frame=1\"\nexpect-log \"menu created Level=0\"\n",
               "FAIL line 3: expect-log \"menu created Level=0\": not written after the previous match (nothing was "
               "written since)");
}

TEST(ScenarioChecks, DeviceCommandsAreSeenByTheGame) {
    // The frame between the first Report and net none is needed: a call waits for the next frame,
    // and this one has to run while the device still reads wifi and android.
    expectPass(
        "frames 1\ncall Probe.Report\nframes 1\nnet none\nplatform editor-windows\ncall Probe.Report\nframes 1\n"
        "expect-log \"menu net wifi platform android\"\nexpect-log \"menu net none platform editor-windows\"\n",
        2);
}

TEST(ScenarioPrint, ShowsKeysSceneLogAndLabels) {
    // After C++ unescaping the script holds \" inside a quoted value, and the quotes around Player
    // Name keep a key with a space in one piece.
    runner_test::RunResult r = runScript(
        "set-text \"Player Name\" \"say \\\"hi\\\"\"\nset Level 3\nframes 1\nprint keys\nprint label Title\n"
        "print scene\nprint log\n");
    // A run that failed would make the searches below meaningless, so the test stops here.
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // The newlines at both ends pin a whole output line. Level comes first although it was set
    // second, and the inner quotes are printed escaped.
    EXPECT_NE(r.out.find("\n{\"Level\":3,\"Player Name\":\"say \\\"hi\\\"\"}\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nlabel Title: Coins: $ 120 * 2\n"), std::string::npos);
    // One search text spans three lines, so it also fixes that Controller follows Title directly.
    EXPECT_NE(r.out.find("\nscene \"Menu\" (build index 0)\n  Title  shown  [Text \"Coins: $ 120 * 2\"]\n"
                         "  Controller  shown  [Probe, Helper (disabled)]\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n  LockedButton  shown  [Button (not interactable)]\n"), std::string::npos);
    // The deeper indent marks Inner as a child of Panel, and its wording differs from that of an
    // object hidden by itself.
    EXPECT_NE(r.out.find("\n  Panel  hidden\n    Inner  hidden by a parent\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n  EnemyA  shown  tag \"Enemy\"\n"), std::string::npos);
    // Level=3 shows that the set before the first frames reached the scene's creation.
    EXPECT_NE(r.out.find("\nkept objects\nlog: 2 lines\n  1: menu created Level=3\n"), std::string::npos) << r.out;
    // print is not counted as a check, but a name it cannot find still fails the run.
    expectFail("frames 1\nprint label Ghost\n",
               "FAIL line 2: print label Ghost: no object named \"Ghost\" in scene \"Menu\" or among the kept objects");
}

}  // namespace
