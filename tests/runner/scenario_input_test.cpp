// press and call: which button or component an input command reaches, and why it may not.
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;

// Drives buttons and components through press and call and checks which one is reached. press
// needs exactly one shown, interactable button bound to the given operation and argument; call
// looks for a component with the operation in the active scene, then among the kept objects. Both
// act in the next frame, so a frames line has to follow before their effect can be checked. A
// target that is missing or not unique fails on the command's own line.
TEST(ScenarioPress, ClicksTheOneShownInteractableButton) {
    expectPass("frames 1\npress Pick 3\npress Touch\nframes 1\nexpect-log \"menu picked 3\"\nexpect-int Touched 1\n",
               2);
}

TEST(ScenarioPress, FailsOnTheLineOfThePressWhenNoButtonCanBeClicked) {
    // When a bound button exists but cannot be clicked, the message names it with the reason:
    // hidden, not interactable or switched off. With no bound button there is nothing to name. The
    // argument is part of the binding, so Pick 4 finds nothing although Pick 3 has a button, and
    // touch differs from Touch by case.
    const runner_test::FailCase cases[] = {
        {"frames 1\npress Pick 7\nframes 2\n",
         "FAIL line 2: press Pick 7: no shown, interactable button is bound to Pick 7 (\"HiddenButton\" is hidden)"},
        {"frames 1\npress Pick 8\nframes 2\n",
         "FAIL line 2: press Pick 8: no shown, interactable button is bound to Pick 8 (\"LockedButton\" is not "
         "interactable)"},
        {"frames 1\npress Pick 9\nframes 2\n",
         "FAIL line 2: press Pick 9: no shown, interactable button is bound to Pick 9 (\"OffButton\" is switched off)"},
        {"frames 1\npress Pick 4\nframes 1\n", "FAIL line 2: press Pick 4: no button is bound to Pick 4"},
        // Buttons bound with an argument are not pressed without one.
        {"frames 1\npress Pick\nframes 1\n", "FAIL line 2: press Pick: no button is bound to Pick"},
        {"frames 1\npress Pick 5\nframes 1\n",
         "FAIL line 2: press Pick 5: 2 shown, interactable buttons are bound to Pick 5: \"TwinButtonA\", "
         "\"TwinButtonB\""},
        {"frames 1\npress touch\nframes 1\n", "FAIL line 2: press touch: no button is bound to touch"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine);
}

TEST(ScenarioCall, ReachesTheSceneFirstAndTheKeptObjectsOnlyAsAFallback) {
    // In Menu both Probe and Keeper offer Touch, so the class name is needed to choose. The log
    // checks also fix that the calls run in script order.
    expectPass(
        "frames 1\ncall Probe.Touch\ncall Keeper.Touch\nframes 1\nexpect-log \"menu touched\"\n"
        "expect-log \"keeper touched\"\n",
        2);
    // In "Second" the kept Keeper still offers Touch, but the scene's Probe has it too.
    expectPass(
        "frames 1\nload Second\nframes 1\ncall Touch\ncall KeptOnly\nframes 1\n"
        "expect-log \"second touched\"\nexpect-log \"keeper reached\"\nexpect-no-log \"keeper touched\"\n",
        3);
}

TEST(ScenarioCall, FailsWhenNoneOrTwoCandidatesAreLeft) {
    // A plain Touch is ambiguous in Menu, unlike in Second above, where the scene's Probe wins
    // over the kept Keeper. Helper exists on Controller but has no Touch, so naming the class does
    // not help, and a surplus argument is an error rather than ignored.
    const runner_test::FailCase cases[] = {
        {"frames 1\ncall Touch\nframes 1\n",
         "FAIL line 2: call Touch: 2 components have an operation Touch: Probe on \"Controller\", Keeper on "
         "\"Services\" (name one as CLASS.Touch)"},
        {"frames 1\ncall Jump\nframes 1\n",
         "FAIL line 2: call Jump: no component in the active scene or among the kept objects has an operation Jump"},
        {"frames 1\ncall Helper.Touch\nframes 1\n",
         "FAIL line 2: call Helper.Touch: no Helper component in the active scene or among the kept objects has an "
         "operation Touch"},
        {"frames 1\ncall Probe.Touch 3\nframes 1\n",
         "FAIL line 2: call Probe.Touch 3: Probe.Touch takes no argument, but 3 was given"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine);
}

}  // namespace
