// The screen checks: widgets, colours, animators, web links, quitting, positions and rotations.
#include "tests/runner/game_fixture.h"
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;

// Runs scripts in the Shop scene, picked by these arguments, and checks widgets, opened links,
// quitting and transforms. Each kind is tried with values just inside and just outside its
// tolerance, and a failure must name the value or the missing part that was found. Links are
// matched like log lines: each match moves a position forward, so the order of the checks counts.
const std::vector<std::string> kShop{"--scene", "Shop"};

TEST(ScenarioScreens, WidgetChecksPassWithinTheirTolerances) {
    // The slider is at 0.25 and accepts 0.001 either way; the fill is at 0.5 and accepts 0.5009.
    // Colour digits may be in either case.
    expectPass(
        "frames 1\n"
        "expect-slider Volume 0.25\nexpect-slider Volume 0.251\nexpect-slider Volume 0.249\n"
        "expect-fill Bar 0.5\nexpect-fill Bar 0.5009\n"
        "expect-color Banner FF8000FF\nexpect-color Banner ff8000ff\n"
        "expect-animator Door Open true\nexpect-animator Door Closed false\n",
        9, kShop);
}

TEST(ScenarioScreens, WidgetFailuresSayWhatWasFound) {
    // The numbers lie just past the tolerance: 0.2515 is 0.0015 from the slider's value and 0.502
    // is 0.002 from the fill. An object lacking the widget gets a message of its own, apart from
    // one that does not exist.
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-slider Volume 0.2515\n",
         "FAIL line 2: expect-slider Volume 0.2515: the slider's value is 0.25"},
        {"frames 1\nexpect-slider Bar 0.5\n", "FAIL line 2: expect-slider Bar 0.5: \"Bar\" has no slider"},
        {"frames 1\nexpect-fill Bar 0.502\n", "FAIL line 2: expect-fill Bar 0.502: the fill amount is 0.5"},
        {"frames 1\nexpect-fill Banner 1\n", "FAIL line 2: expect-fill Banner 1: \"Banner\" has no image"},
        {"frames 1\nexpect-fill Ghost 1\n",
         "FAIL line 2: expect-fill Ghost 1: no object named \"Ghost\" in scene \"Shop\" or among the kept objects"},
        // 0.5 rounds up to 0x80; 7F would be a truncation.
        {"frames 1\nexpect-color Banner FF7F00FF\n",
         "FAIL line 2: expect-color Banner FF7F00FF: the label's colour is FF8000FF"},
        {"frames 1\nexpect-color Door FFFFFFFF\n",
         "FAIL line 2: expect-color Door FFFFFFFF: \"Door\" has no text label"},
        {"frames 1\nexpect-animator Door Open false\n",
         "FAIL line 2: expect-animator Door Open false: \"Open\" is true"},
        {"frames 1\nexpect-animator Volume Open true\n",
         "FAIL line 2: expect-animator Volume Open true: \"Volume\" has no animator"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine, kShop);
}

TEST(ScenarioScreens, UrlsMatchInOrderAndQuitIsSeen) {
    const std::string site = runner_test::kSiteUrl, other = runner_test::kOtherUrl;
    const std::string opened = "frames 1\ncall OpenSite\ncall OpenOther\ncall OpenSite\nframes 1\n";
    // The first link is expected twice and passes because it was opened twice; each match uses up
    // one opening.
    expectPass(opened + "expect-url " + site + "\nexpect-url " + other + "\nexpect-url " + site + "\n", 3, kShop);
    expectPass("frames 1\ncall Quit\nframes 1\nexpect-quit\n", 1, kShop);
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-url https://example.com/rate\n",
         "FAIL line 2: expect-url https://example.com/rate: not opened after the previous match (no URL was opened "
         "since)"},
        {"frames 1\nexpect-quit\n", "FAIL line 2: expect-quit: the game has not asked to quit"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine, kShop);
    // After the match on the second link only the third remains, which is the one URL the message
    // lists.
    expectFail(
        opened + "expect-url " + other + "\nexpect-url " + other + "\n",
        "FAIL line 7: expect-url " + other + ": not opened after the previous match (1 URL since: \"" + site + "\")",
        kShop);
    // A capital R is enough to miss. Nothing has been matched before, so all three openings are
    // listed in order.
    expectFail(
        opened + "expect-url https://example.com/Rate\n",
        "FAIL line 6: expect-url https://example.com/Rate: not opened after the previous match (3 URLs since: \"" +
            site + "\", \"" + other + "\", \"" + site + "\")",
        kShop);
}

TEST(ScenarioTransforms, PositionsAreInWorldSpaceWithinTheTolerance) {
    // A fourth number replaces the default tolerance: 13.4 is 0.4 away and passes with 0.5.
    // Without it 0.009 passes, and with 0 the Frame must match exactly.
    expectPass(
        "frames 1\nexpect-position Gate 13 2 -1\nexpect-position Gate 13.009 1.991 -1\n"
        "expect-position Gate 13.4 2 -1 0.5\nexpect-position Frame 10 0 0 0\n",
        4, kShop);
    // 0.02 on one axis is beyond the default, and 0.4 is beyond the given 0.3.
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-position Gate 13 2 -1.02\n",
         "FAIL line 2: expect-position Gate 13 2 -1.02: the position is (13, 2, -1)"},
        {"frames 1\nexpect-position Gate 1 2 3\n",
         "FAIL line 2: expect-position Gate 1 2 3: the position is (13, 2, -1)"},
        {"frames 1\nexpect-position Gate 13.4 2 -1 0.3\n",
         "FAIL line 2: expect-position Gate 13.4 2 -1 0.3: the position is (13, 2, -1)"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine, kShop);
}

TEST(ScenarioTransforms, RotationsMatchWhateverEulerAnglesNameThem) {
    struct Case {
        const char* object;
        const char* angles;
    };
    // Different angles can name one orientation. -450 is -90 after a full turn, which is 270. Half
    // turns about x and z together equal a half turn about y, so 180 90 180 is also 270. With x at
    // 90 the y and z turns share an axis and only their difference counts: 30-0, 40-10 and 0+30
    // are all 30.
    const Case same[] = {
        {"Gate", "0 270 0"},      {"Gate", "0 -90 0"},      {"Gate", "360 -450 -720"}, {"Gate", "0 270.09 -0.09"},
        {"Gate", "180 90 180"},   {"Gate", "-180 450 180"}, {"Tumbler", "0 180 0"},    {"Tumbler", "0 -180 0"},
        {"Tumbler", "180 0 180"}, {"Nose", "90 30 0"},      {"Nose", "90 40 10"},      {"Nose", "90 0 -30"},
    };
    for (const auto& c : same)
        expectPass("frames 1\nexpect-rotation " + std::string(c.object) + " " + c.angles + "\n", 1, kShop);
    // Gate fails at 0.2 degrees on one axis, though 0.09 on two axes passed above. Nose with 90 40
    // 0 has a difference of 40, not 30. The message gives the found rotation in one form, whatever
    // angles the script used.
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-rotation Gate 0 90 0\n",
         "FAIL line 2: expect-rotation Gate 0 90 0: the rotation is (0, 270, 0)"},
        {"frames 1\nexpect-rotation Gate 0 270.2 0\n",
         "FAIL line 2: expect-rotation Gate 0 270.2 0: the rotation is (0, 270, 0)"},
        {"frames 1\nexpect-rotation Tumbler 180 0 0\n",
         "FAIL line 2: expect-rotation Tumbler 180 0 0: the rotation is (0, 180, 0)"},
        {"frames 1\nexpect-rotation Nose 90 40 0\n",
         "FAIL line 2: expect-rotation Nose 90 40 0: the rotation is (90, 30, 0)"},
    };
    for (const auto& c : cases) expectFail(c.script, c.failLine, kShop);
}

}  // namespace
