// The player and enemy commands against a player and soldiers built by the two kits.
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;

// Arguments that start a run in scene "Arena". A script run without them starts in "Menu", which
// some cases below use on purpose.
const std::vector<std::string> kArena{"--scene", "Arena"};

// The number after each script is how many checks must have passed. Here it is 8, one for each
// expect- line, so adding or removing such a line means changing the number too.
TEST(ScenarioKill, KillsTheFirstLivingSoldiersInCreationOrderInTheNextFrame) {
    // The second expect-soldiers 2 comes straight after kill 1 and still holds, because the kill
    // only takes effect in the frame that follows. The second kill 1 then hits SoldierB, as the
    // dead SoldierA is no longer counted.
    expectPass(
        "ai off\nframes 1\nexpect-soldiers 2\n"
        "kill 1\nexpect-soldiers 2\nframes 1\n"
        "expect-soldiers 1\nexpect-disabled SoldierA Health\nexpect-enabled SoldierB Health\n"
        "expect-disabled SoldierA SoldierAI\n"
        "kill 1\nframes 1\nexpect-soldiers 0\nexpect-disabled SoldierB Health\n",
        8, kArena);
    expectPass("ai off\nframes 1\nkill 2\nframes 1\nexpect-soldiers 0\n", 1, kArena);
}

TEST(ScenarioKill, FailsWhenTooFewSoldiersAreAliveAndExpectSoldiersSaysHowMany) {
    const runner_test::FailCase cases[] = {
        {"ai off\nframes 1\nkill 3\nframes 1\n",
         "FAIL line 3: kill 3: there are only 2 living soldiers in scene \"Arena\""},
        {"ai off\nframes 1\nkill 1\nframes 1\nkill 2\nframes 1\n",
         "FAIL line 5: kill 2: there is only 1 living soldier in scene \"Arena\""},
        {"ai off\nframes 1\nkill 2\nframes 1\nkill 1\nframes 1\n",
         "FAIL line 5: kill 1: there is no living soldier in scene \"Arena\""},
        {"frames 1\nexpect-soldiers 3\n",
         "FAIL line 2: expect-soldiers 3: there are 2 living soldiers in scene \"Arena\""},
        {"expect-soldiers 0\n", "FAIL line 1: expect-soldiers 0: no scene is active yet"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine, kArena);
    // No scene argument here, so the count is taken in "Menu", which has no soldiers.
    expectFail("frames 1\nexpect-soldiers 1\n",
               "FAIL line 2: expect-soldiers 1: there is no living soldier in scene \"Menu\"");
}

// The distance runs along the player's view: 4 ahead on +Z is 0 0 4, and the soldier turns 180
// degrees to look back. After the quarter turn, 2.5 ahead is 2.5 0 0 with a yaw of -90. SoldierA
// staying at 0 0 8 shows that only the chosen soldier moves.
TEST(ScenarioPlaceSoldier, PutsTheNthLivingSoldierInFrontOfThePlayerFacingIt) {
    // The player stands at the origin looking along +Z; after a quarter turn right it looks along +X.
    expectPass(
        "ai off\nframes 1\nplace-soldier 2 4\nframes 1\nexpect-position SoldierB 0 0 4\n"
        "expect-rotation SoldierB 0 180 0\nexpect-position SoldierA 0 0 8\n"
        "look 90 0\nframes 1\nplace-soldier 1 2.5\nframes 1\nexpect-position SoldierA 2.5 0 0\n"
        "expect-rotation SoldierA 0 -90 0\n",
        5, kArena);
    // The dead no longer count: soldier 1 is then the one that was second.
    expectPass("ai off\nframes 1\nkill 1\nframes 1\nplace-soldier 1 3\nframes 1\nexpect-position SoldierB 0 0 3\n", 1,
               kArena);
    expectFail("ai off\nframes 1\nplace-soldier 3 5\nframes 1\n",
               "FAIL line 3: place-soldier 3 5: there are 2 living soldiers in scene \"Arena\", wanted soldier 3",
               kArena);
}

// The readout still says 100 right after damage-player 30 and says 70 one frame later. The next
// 70.5 is more than what is left, and the readout then stops at 0 instead of going negative.
TEST(ScenarioPlayer, DamageAndDeathGoThroughTheDamageHandlerInTheNextFrame) {
    expectPass(
        "ai off\nframes 1\ndamage-player 30\nexpect-label Readout \"HP 100 whole\"\nframes 1\n"
        "expect-label Readout \"HP 70 wounded\"\nexpect-log \"player hurt frame=2\"\n"
        "damage-player 70.5\nframes 1\nexpect-log \"player dead frame=3\"\nexpect-label Readout \"HP 0 wounded\"\n",
        5, kArena);
    // Death switches the player's gameplay input off, as the kit's die routine does.
    expectPass(
        "ai off\nframes 1\ndie\nframes 1\nexpect-log \"player dead frame=2\"\nexpect-label Readout \"HP 0 wounded\"\n"
        "expect-disabled Player MobileInputHandler\nexpect-disabled Player Weapons\n",
        4, kArena);
}

// The first script runs in "Menu", where no player carries the handler, and the second in "Twins",
// where two do. Both are errors, so damage never lands on an arbitrary player.
TEST(ScenarioPlayer, NeedsExactlyOnePlayerWhenTheDamageLands) {
    expectFail("frames 1\ndie\nframes 1\n",
               "FAIL line 2: die: no active object tagged \"Player\" carries a PlayerDamageHandler");
    expectFail("frames 1\ndamage-player 5\nframes 1\n",
               "FAIL line 2: damage-player 5: 2 active objects tagged \"Player\" carry a PlayerDamageHandler: "
               "\"PlayerA\", \"PlayerB\"",
               {"--scene", "Twins"});
}

// Input given after frame 1 is seen in frame 2. Touches and the stick hold their state until
// changed, so frame 3 logs neither "Zoom up" nor axes of 0 0, while the look is spent after one
// frame.
TEST(ScenarioControls, TouchMoveAndLookReachTheNextFrameAndLookOnlyThatOne) {
    expectPass(
        "ai off\nframes 1\n"
        "touch Fire down\nmove 0.5 -1\nlook 90 -10\ntouch Zoom down\n"
        "expect-no-log \"Fire down frame=1\"\n"
        "frames 1\n"
        "expect-log \"Zoom down frame=2\"\nexpect-log \"Fire down frame=2\"\n"
        "expect-log \"axes 0.5 -1 frame=2\"\nexpect-log \"look 90 -10 frame=2\"\n"
        "touch Fire up\nframes 2\n"
        "expect-log \"Fire up frame=3\"\nexpect-no-log \"look 90 -10 frame=3\"\nexpect-no-log \"Zoom up frame=3\"\n"
        "expect-no-log \"axes 0 0 frame=3\"\n",
        9, kArena);
}

// Half a second at 4 m/s is 2 m, checked with a tolerance of 0.05. The five frames after the stick
// is released would expose a player that keeps moving.
TEST(ScenarioControls, TheKitsPlayerWalksTurnsAndShoots) {
    // 30 frames at walking pace, 4 m/s, then the stick is let go.
    expectPass("ai off\nframes 1\nmove 0 1\nwait 0.5\nmove 0 0\nframes 5\nexpect-position Player 0 0 2 0.05\n", 1,
               kArena);
    // Yaw turns the player and pitch tilts the camera. Looking up by 30 reads as -30 about X, and
    // the yaw of 90 from the earlier look remains.
    expectPass(
        "ai off\nframes 1\nlook 90 0\nframes 1\nexpect-rotation Player 0 90 0\n"
        "look 0 30\nframes 1\nexpect-rotation camera -30 90 0\n",
        2, kArena);
    // The marksman rifle drops the soldier straight ahead with one shot.
    expectPass(
        "ai off\nframes 1\ntouch Fire down\nframes 1\ntouch Fire up\nframes 1\n"
        "expect-soldiers 1\nexpect-disabled SoldierA Health\n",
        2, kArena);
}

TEST(ScenarioAi, OffSoldiersHoldFireOnTheyShoot) {
    expectPass("ai off\nwait 3\nexpect-label Readout \"HP 100 whole\"\nexpect-animator SoldierA Shoot false\n", 2,
               kArena);
    // The star stands for whatever health is left after three seconds of fire, so the test does
    // not depend on how many shots hit. One frame must pass after ai off before the Shoot flag is
    // checked.
    expectPass(
        "wait 3\nexpect-label Readout \"HP * wounded\"\nexpect-animator SoldierA Shoot true\n"
        "ai off\nframes 1\nexpect-animator SoldierA Shoot false\n",
        3, kArena);
}

}  // namespace
