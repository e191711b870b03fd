// The game commands' arguments are checked when the script is read, before anything runs.
#include <gtest/gtest.h>

#include "runner/core_commands.h"
#include "runner/game_commands.h"
#include "runner/script.h"
#include "tests/runner/parse_fixture.h"

namespace {

// Feeds script text to the parser with the game commands registered and looks only at what reading
// it gives; no world is built and no command is run. One test passes a script of valid lines and
// expects them all to be kept, while the other passes faulty lines one at a time and compares the
// message. The fixture adds the game commands to the table that both tests parse against. The
// messages are matched as text, so rewording one in the runner means changing it here as well.
class GameCommandsParse : public ScriptParse {
protected:
    // The base class is fully built before this body runs, so its table is ready to take the
    // commands.
    GameCommandsParse() { runner::registerGameCommands(table); }
};

TEST_F(GameCommandsParse, AcceptsEveryCommandInItsDocumentedForms) {
    runner::Script s;
    std::string error;
    // Several lines sit on the edge of what is allowed: move takes -1, the lowest value, while
    // look takes -720 because it has no such range. expect-color accepts mixed upper and lower
    // case, expect-position works with and without its tolerance and accepts a tolerance of 0, and
    // the quoted URL stays one argument despite its space.
    EXPECT_TRUE(runner::parseScript(
        "ad init yes\nad ready interstitial audience no\nad autofill on\nad complete\nad skip\n"
        "expect-ad initialise\nexpect-ad \"show banner ironsource top-left standard\"\n"
        "expect-no-ad \"destroy banner engine\"\nexpect-ad \"load interstitial admob\"\nprint ads\n"
        "kill 1\ndamage-player 0.5\ndie\ntouch Reload up\nmove -1 0.25\nlook -720 15\nai off\nexpect-soldiers 0\n"
        "expect-slider S -0.5\nexpect-fill F 1\nexpect-color L 00aAfF80\nexpect-url \"https://a.b/c?d=e f\"\n"
        "expect-quit\nexpect-position O -1 2.5 3\nexpect-position O 1 2 3 0\nexpect-rotation O 0 -90 720\n"
        "expect-animator A Walk false\nplace-soldier 2 4.5\n",
        "t.scn", table, s, error))
        << error;
    // One entry for each line of the text above, so a command that was dropped or merged with its
    // neighbour would show. A line added to the script must be added to this count.
    EXPECT_EQ(s.lines.size(), 28u);
}

TEST_F(GameCommandsParse, ReportsTheFileLineAndWhatWasWrong) {
    struct Case {
        const char* script;
        // Only the beginning of the message has to match, so a long one may be cut short here, as
        // the one for a bare "ad" is.
        const char* error;
    };
    // Cases cover the number of arguments, then their values. A number can be well formed and
    // still be refused: 4e38 is beyond the largest float, about 3.4e38, and is reported as too
    // large instead of becoming infinite. Calls given to expect-ad and expect-no-ad must match the
    // recorded form exactly, down to single spaces; otherwise a mistyped expect-no-ad would pass
    // whatever the game did. The window probes show an order: expect-soldier-drawn 1 is refused
    // for lack of a window, but with 0 the complaint is about N, so arguments are judged first.
    const Case cases[] = {
        {"ad ready rewarded unity yes\n",
         "t.scn:1: ad ready: NETWORK must be default, admob, ironsource, audience or engine, got \"unity\""},
        {"ad ready banner default yes\n", "t.scn:1: ad ready: KIND must be interstitial or rewarded, got \"banner\""},
        {"ad ready rewarded default\n",
         "t.scn:1: ad ready takes 3 arguments (ad ready interstitial|rewarded "
         "default|admob|ironsource|audience|engine yes|no), got 2"},
        {"ad ready rewarded admob maybe\n", "t.scn:1: ad ready: ANSWER must be yes or no, got \"maybe\""},
        {"ad init\n", "t.scn:1: ad init takes 1 argument (ad init yes|no), got 0"},
        {"ad autofill yes\n", "t.scn:1: ad autofill: SWITCH must be on or off, got \"yes\""},
        {"ad complete now\n", "t.scn:1: ad complete takes 0 arguments (ad complete), got 1"},
        {"ad finish\n",
         "t.scn:1: unknown command \"ad finish\" (the ad commands are ad init, ad ready, ad autofill, ad complete, "
         "ad skip)"},
        {"ad\n", "t.scn:1: unknown command \"ad\" (the ad commands are "},
        {"expect-ad \"show rewarded unity\"\n", "t.scn:1: expect-ad: CALL must be a call as the ad service records it"},
        {"expect-no-ad \"show  rewarded admob\"\n", "t.scn:1: expect-no-ad: CALL must be a call as"},
        {"expect-no-ad \"show banner admob top-right smart\"\n", "t.scn:1: expect-no-ad: CALL must be a call as"},
        {"expect-ad \"hide rewarded admob\"\n", "t.scn:1: expect-ad: CALL must be a call as"},
        {"expect-ad\n", "t.scn:1: expect-ad takes 1 argument (expect-ad CALL), got 0"},
        {"print ads now\n", "t.scn:1: print ads takes 0 arguments"},
        {"kill 0\n", "t.scn:1: kill: N must be a whole number from 1 to 2147483647, got \"0\""},
        {"kill\n", "t.scn:1: kill takes 1 argument (kill N), got 0"},
        {"damage-player 0\n", "t.scn:1: damage-player: HP must be more than 0, got \"0\""},
        {"damage-player -5\n", "t.scn:1: damage-player: HP must be more than 0, got \"-5\""},
        {"damage-player 400000000000000000000000000000000000000\n", "t.scn:1: damage-player: HP is too large"},
        {"look 0 -400000000000000000000000000000000000000\n", "t.scn:1: look: DY is too large"},
        {"damage-player\n", "t.scn:1: damage-player takes 1 argument (damage-player HP), got 0"},
        {"die now\n", "t.scn:1: die takes 0 arguments"},
        {"touch Shoot down\n", "t.scn:1: touch: CONTROL must be Jump, Run, Zoom, Fire or Reload, got \"Shoot\""},
        {"touch fire down\n", "t.scn:1: touch: CONTROL must be Jump, Run, Zoom, Fire or Reload, got \"fire\""},
        {"touch Fire pressed\n", "t.scn:1: touch: STATE must be down or up, got \"pressed\""},
        {"touch Fire\n", "t.scn:1: touch takes 2 arguments (touch Jump|Run|Zoom|Fire|Reload down|up), got 1"},
        {"move 1.5 0\n", "t.scn:1: move: X must be a number from -1 to 1, got \"1.5\""},
        {"move 0\n", "t.scn:1: move takes 2 arguments (move X Y), got 1"},
        {"look 10\n", "t.scn:1: look takes 2 arguments (look DX DY), got 1"},
        {"look left 0\n", "t.scn:1: look: DX must be a number"},
        {"ai maybe\n", "t.scn:1: ai: SWITCH must be on or off, got \"maybe\""},
        {"expect-soldiers -1\n", "t.scn:1: expect-soldiers: N must be a whole number from 0 to 2147483647, got \"-1\""},
        {"expect-slider Volume\n", "t.scn:1: expect-slider takes 2 arguments (expect-slider OBJECT X), got 1"},
        {"expect-fill Bar full\n", "t.scn:1: expect-fill: X must be a number, got \"full\""},
        {"expect-color Banner FF8000\n",
         "t.scn:1: expect-color: RRGGBBAA must be eight hex digits such as FF8000FF, got \"FF8000\""},
        {"expect-color Banner GG8000FF\n", "t.scn:1: expect-color: RRGGBBAA must be eight hex digits"},
        {"expect-color Banner #F8000FF\n", "t.scn:1: expect-color: RRGGBBAA must be eight hex digits"},
        {"expect-url\n", "t.scn:1: expect-url takes 1 argument (expect-url URL), got 0"},
        {"expect-quit now\n", "t.scn:1: expect-quit takes 0 arguments"},
        {"expect-position Gate 1 2\n",
         "t.scn:1: expect-position takes 4 to 5 arguments (expect-position OBJECT X Y Z [TOL]), got 3"},
        {"expect-position Gate 1 2 3 -1\n", "t.scn:1: expect-position: TOL must be a number 0 or more, got \"-1\""},
        {"expect-rotation Gate 0 270\n", "t.scn:1: expect-rotation takes 4 arguments"},
        {"expect-animator Door Open yes\n", "t.scn:1: expect-animator: VALUE must be true or false, got \"yes\""},
        {"place-soldier 0 5\n", "t.scn:1: place-soldier: N must be a whole number from 1 to 2147483647, got \"0\""},
        {"place-soldier 1 -2\n", "t.scn:1: place-soldier: DISTANCE must be a number from 0 to 1000, got \"-2\""},
        {"place-soldier 1 near\n", "t.scn:1: place-soldier: DISTANCE must be a number"},
        {"place-soldier 1\n", "t.scn:1: place-soldier takes 2 arguments (place-soldier N DISTANCE), got 1"},
        // The probes on the soldier and the gun where the camera puts them read a drawn frame.
        {"expect-soldier-drawn 1\n", "t.scn:1: expect-soldier-drawn: needs a window (run without --headless)"},
        {"expect-gun-drawn 0.5\n", "t.scn:1: expect-gun-drawn: needs a window (run without --headless)"},
        {"expect-gun-color #222730\n", "t.scn:1: expect-gun-color: needs a window (run without --headless)"},
        {"expect-soldier-drawn 0\n",
         "t.scn:1: expect-soldier-drawn: N must be a whole number from 1 to 2147483647, got \"0\""},
        {"expect-gun-drawn 1.5\n", "t.scn:1: expect-gun-drawn: MIN_FRACTION must be a number from 0 to 1, got \"1.5\""},
    };
    for (const auto& c : cases) {
        // Names the script in any failure below, since all cases share the same check.
        SCOPED_TRACE(c.script);
        std::string error = errorOf(c.script);
        // rfind with a start of 0 can match only at the very beginning, so this is a prefix test.
        // A result of 0 means the message starts with the expected text; a script that parsed
        // without an error would not match.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
