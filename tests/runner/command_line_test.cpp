// The command line of squadstrike: options, their values, help, the mode they choose, and one
// clear line when wrong.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/run_mode.h"
#include "app/run_setup.h"
#include "tests/runner/fixture.h"

namespace {

using runner_test::runArgs;

// Feeds argument lists to the option parser and to the whole command-line runner, then checks the
// parsed fields, exit codes and printed text. Lines that must parse go through one helper that
// records any error and still returns the options. Bad lines and help go through runArgs, which
// captures both streams and the code, while the windowed cases hand runCommandLine a lambda in
// place of the player. The last tests take the help text apart and hold it against the parser.
// Messages are compared word for word, so rewording an error or a usage line means changing the
// expected text here too.
app::Options parsed(const std::vector<std::string>& args) {
    app::Options o;
    std::string error;
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. After a
    // failure the caller gets the options as far as they were filled.
    EXPECT_TRUE(app::parseOptions(args, o, error)) << error;
    // Success has to leave the error text empty as well as return true.
    EXPECT_EQ(error, "");
    return o;
}

TEST(CommandLine, ReadsEveryOption) {
    // Eight options share one line, so an option that swallowed its neighbour or left its value
    // behind would show up in the fields below. The scene name is a single argument with a space
    // inside.
    app::Options o = parsed({"--headless", "--script", "a.scn", "--save", "s.db", "--seed", "4294967295", "--scene",
                             "Game Play", "--size", "2340x1080", "--net", "carrier", "--platform", "editor-windows"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.scn");
    EXPECT_EQ(o.savePath, "s.db");
    // The largest 32-bit unsigned number, 2^32 - 1. A seed read through a signed 32-bit integer
    // would not come back as this.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.scene, "Game Play");
    EXPECT_EQ(o.width, 2340);
    EXPECT_EQ(o.height, 1080);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.reachability, engine::Reachability::Carrier);
    EXPECT_EQ(o.platform, engine::PlatformKind::EditorWindows);

    // Nothing given: the window at its own size, the phone game on wifi.
    app::Options none = parsed({});
    EXPECT_FALSE(none.headless);
    // One chain covers every field that must stay unset, so a failure here does not say which of
    // them was set.
    EXPECT_FALSE(none.script || none.savePath || none.seed || none.scene || none.width || none.height);
    EXPECT_EQ(none.reachability, engine::Reachability::Wifi);
    EXPECT_EQ(none.platform, engine::PlatformKind::Android);

    // The size joins both ends of the accepted range, 1 and 16384. The bad lines below hold the
    // first value past the top, 16385.
    app::Options window = parsed(
        {"--fullscreen", "--size", "1x16384", "--net", "none", "--platform", "desktop", "--world-pixels", "1400000"});
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(window.worldPixelBudget, 1400000);
    // Not given must stay apart from a given 0, which the next check accepts as an unlimited
    // budget. The largest accepted budget is 268435456, and the bad lines refuse 268435457.
    EXPECT_FALSE(none.worldPixelBudget);
    EXPECT_EQ(parsed({"--world-pixels", "0"}).worldPixelBudget, 0) << "no limit";
    EXPECT_EQ(parsed({"--world-pixels", "268435456"}).worldPixelBudget, 268435456);
    EXPECT_EQ(window.width, 1);
    EXPECT_EQ(window.height, 16384);
    EXPECT_EQ(window.reachability, engine::Reachability::None);
    EXPECT_EQ(window.platform, engine::PlatformKind::Desktop);

    // A fixed graphics setting reaches a script's start as it reaches the window's session.
    EXPECT_FALSE(none.graphics);
    EXPECT_FALSE(app::scenarioStart(none).graphics);
    // The word serves both as the option's value and as the message that tells which setting
    // failed.
    for (const auto& [word, quality] :
         {std::pair{"low", engine::GraphicsQuality::Low}, std::pair{"medium", engine::GraphicsQuality::Medium},
          std::pair{"high", engine::GraphicsQuality::High}}) {
        // The script is there because a command line with --headless alone is refused.
        const app::Options pinned = parsed({"--headless", "--script", "a", "--graphics", word});
        EXPECT_EQ(pinned.graphics, quality) << word;
        EXPECT_EQ(app::scenarioStart(pinned).graphics, quality) << word;
    }
}

// Every case goes through the whole runner, so this covers the parser's errors as well as options
// that do not go together. Lines with two faults also pin which is told: "--headless --headless"
// names no script either, yet the answer is "--headless is given twice".
TEST(CommandLine, BadCommandLinesGiveOneLineAndExitTwo) {
    // The line holds only the middle of the message. The program's name before it and the pointer
    // to --help after it are the same for all cases and are added in the loop.
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The shared beginnings of the two longest number messages. Each case adds what was typed, in
    // quotes, so a change of limit is made once here and in the boundary cases.
    const std::string size = "--size must be WIDTHxHEIGHT in pixels, each from 1 to 16384, such as 1280x720, got ";
    const std::string pixels = "--world-pixels must be a whole number of pixels from 0 to 268435456, got ";
    // A word that is itself an option is not taken as a value: "--script --save x.db" reports a
    // missing value and names --save. A negative number is taken as one, so "--seed -1" fails on
    // its range instead. A level list is split at its commas before its parts are read, which is
    // why "2,,3" complains about an empty level.
    const Case cases[] = {
        {{"--headless", "--script", "a", "--fast"}, "unknown option --fast"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless", "--script", "a", "--seed"}, "--seed needs a value"},
        {{"--headless", "--script", "--save", "x.db"}, "--script needs a value, and --save is an option"},
        {{"--save", "--headless", "--script", "a"}, "--save needs a value, and --headless is an option"},
        {{"--headless", "--script", "a", "--seed", "-1"},
         "--seed must be a whole number from 0 to 4294967295, got \"-1\""},
        {{"--seed", "4294967296"}, "--seed must be a whole number from 0 to 4294967295, got \"4294967296\""},
        {{"--seed", "12x"}, "--seed must be a whole number from 0 to 4294967295, got \"12x\""},
        {{"--headless", "--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--headless", "extra.scn"}, "unexpected argument \"extra.scn\""},
        {{"--headless"}, "--headless needs --script FILE, --monkey EVENTS or --playtest LEVELS"},
        {{"--headless", "--monkey", "0"}, "--monkey must be a whole number of events from 1 to 2147483647, got \"0\""},
        {{"--headless", "--monkey", "2147483648"},
         "--monkey must be a whole number of events from 1 to 2147483647, got \"2147483648\""},
        {{"--headless", "--monkey", "10", "--monkey", "10"}, "--monkey is given twice"},
        {{"--monkey", "10"}, "--monkey runs headless only: add --headless"},
        {{"--headless", "--monkey", "10", "--script", "a"}, "--monkey makes its own events, so it takes no --script"},
        {{"--size", "0x0"}, (size + "\"0x0\"")},
        {{"--size", "abc"}, (size + "\"abc\"")},
        {{"--size", "1280x"}, (size + "\"1280x\"")},
        {{"--size", "x720"}, (size + "\"x720\"")},
        {{"--size", "-1280x720"}, (size + "\"-1280x720\"")},
        {{"--size", "1280x720x2"}, (size + "\"1280x720x2\"")},
        {{"--size", "16385x720"}, (size + "\"16385x720\"")},
        {{"--size", "1280 x 720"}, (size + "\"1280 x 720\"")},
        {{"--size", "1280x720", "--size", "800x600"}, "--size is given twice"},
        {{"--size"}, "--size needs a value"},
        {{"--net", "lte"}, "--net must be none, carrier or wifi, got \"lte\""},
        {{"--net", "WIFI"}, "--net must be none, carrier or wifi, got \"WIFI\""},
        {{"--net", "wifi", "--net", "none"}, "--net is given twice"},
        // What was typed is shown with its control characters escaped: the error stays one line.
        {{"--net", "wi\nfi"}, "--net must be none, carrier or wifi, got \"wi\\nfi\""},
        {{"--x\x1b[2J\t"}, "unknown option --x\\x1b[2J\\t"},
        {{"stray\nline"}, "unexpected argument \"stray\\nline\""},
        {{"--platform", "windows"}, "--platform must be android, ios, editor-windows or desktop, got \"windows\""},
        {{"--platform"}, "--platform needs a value"},
        {{"--fullscreen", "--fullscreen"}, "--fullscreen is given twice"},
        {{"--headless", "--script", "a", "--fullscreen"},
         "--fullscreen needs a window, and --headless runs without one"},
        {{"--world-pixels", "-1"}, (pixels + "\"-1\"")},
        {{"--world-pixels", "268435457"}, (pixels + "\"268435457\"")},
        {{"--world-pixels", "1.5e6"}, (pixels + "\"1.5e6\"")},
        {{"--world-pixels", "1", "--world-pixels", "2"}, "--world-pixels is given twice"},
        {{"--world-pixels"}, "--world-pixels needs a value"},
        {{"--graphics", "ultra"}, "--graphics must be low, medium or high, got \"ultra\""},
        {{"--graphics", "HIGH"}, "--graphics must be low, medium or high, got \"HIGH\""},
        {{"--graphics", "2"}, "--graphics must be low, medium or high, got \"2\""},
        {{"--graphics", "low", "--graphics", "high"}, "--graphics is given twice"},
        {{"--graphics"}, "--graphics needs a value"},
        {{"--headless", "--script", "a", "--world-pixels", "1000"},
         "--world-pixels needs a window, and --headless runs without one"},
        {{"--headless", "--playtest", "31"},
         "--playtest takes levels from 1 to 30 such as 2, 1-10, 1,2,30 or all: \"31\" is outside 1 to 30"},
        {{"--headless", "--playtest", "0-3"},
         "--playtest takes levels from 1 to 30 such as 2, 1-10, 1,2,30 or all: \"0-3\" is outside 1 to 30"},
        {{"--headless", "--playtest", "5-2"},
         "--playtest takes levels from 1 to 30 such as 2, 1-10, 1,2,30 or all: \"5-2\" is not a range of levels"},
        {{"--headless", "--playtest", "2\n3"},
         "--playtest takes levels from 1 to 30 such as 2, 1-10, 1,2,30 or all: \"2\\n3\" is not a level"},
        {{"--headless", "--playtest", "2,,3"},
         "--playtest takes levels from 1 to 30 such as 2, 1-10, 1,2,30 or all: \"\" is not a level"},
        {{"--headless", "--playtest", "2", "--runs", "0"},
         "--runs must be a whole number of runs from 1 to 10000, got \"0\""},
        {{"--headless", "--playtest", "2", "--profile", "expert"},
         "--profile must be novice, average or skilled, got \"expert\""},
        {{"--headless", "--playtest", "2", "--dt", "0.5"},
         "--dt must be a frame time in seconds from 0.001 to 0.1, got \"0.5\""},
        {{"--headless", "--playtest", "2", "--dt", "nan"},
         "--dt must be a frame time in seconds from 0.001 to 0.1, got \"nan\""},
        {{"--headless", "--runs", "5"}, "--runs, --profile and --dt belong to a playtest: add --playtest LEVELS"},
        {{"--playtest", "2"}, "--playtest runs headless only: add --headless"},
        {{"--headless", "--playtest", "2", "--script", "a"},
         "--playtest plays on its own, so it takes no --script or --monkey"},
        // A player's window comes in by the splash: a jump to the results screen pays again.
        {{"--scene", "Game Over"},
         "--scene starts the window past the game's own way in, which is for scripts and "
         "developers: add --script FILE or --developer"},
        {{"--save", "player.db", "--scene", "Game Play", "--fullscreen"},
         "--scene starts the window past the game's own way in, which is for scripts and developers: add --script "
         "FILE or --developer"},
        {{"--developer", "--developer"}, "--developer is given twice"},
        {{"--headless", "--script", "a", "--developer"},
         "--developer is for the window's F1 overlay and --scene, and --headless runs without one"},
    };
    for (const auto& c : cases) {
        // Prints the whole argument list with a failure, since the loop gives no other hint of the
        // case.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        runner_test::RunResult r = runArgs(c.args);
        EXPECT_EQ(r.code, 2);
        // Comparing the full text also proves that nothing else was printed. For a lone --size it
        // is "squadstrike: --size needs a value (see squadstrike --help)" and one line end.
        EXPECT_EQ(r.err, "squadstrike: " + c.line + " (see squadstrike --help)\n");
        // Errors belong on the error stream alone, so a script reading the output never meets
        // them.
        EXPECT_EQ(r.out, "");
    }
}

// A lambda stands in for the window and records what it was handed, so the way from arguments to
// player is tested without opening one. Its return value has to come back as the exit code.
TEST(CommandLine, WithoutHeadlessTheWindowedPlayerRunsWithTheOptions) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> script;
    };
    // These pair with the refused lines above: --scene alone is an error, but with --script or
    // --developer it reaches the player.
    const Case cases[] = {{{}, std::nullopt},
                          {{"--script", "a.scn", "--size", "1280x720"}, "a.scn"},
                          {{"--fullscreen", "--net", "none"}, std::nullopt},
                          {{"--script", "a.scn", "--scene", "Game Play"}, "a.scn"},
                          {{"--developer", "--scene", "Game Over"}, std::nullopt},
                          {{"--developer"}, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Stays empty unless the player is called, which tells a call with default options from no
        // call at all.
        std::optional<app::Options> given;
        bool scenesCame = false;
        app::WindowedPlayer player = [&](const app::Options& o, const app::RunSetup& setup, std::ostream& out,
                                         std::ostream&) {
            given = o;
            // True only if the caller's scene registration is still set in the setup the player
            // receives.
            scenesCame = static_cast<bool>(setup.registerScenes);
            out << "window closed\n";
            return 0;
        };
        app::RunSetup setup;
        setup.registerScenes = runner_test::registerFixtureScenes;
        std::ostringstream out, err;
        EXPECT_EQ(app::runCommandLine(c.args, out, err, setup, player), 0);
        // ASSERT, because the checks below look inside the optional, and reading an empty one is
        // undefined behaviour.
        ASSERT_TRUE(given);
        EXPECT_EQ(given->script, c.script);
        // Only the option makes a developer's session: a script or a scene alone does not.
        EXPECT_EQ(given->developer, std::find(c.args.begin(), c.args.end(), "--developer") != c.args.end());
        EXPECT_TRUE(scenesCame);
        // The player's own output has to arrive unchanged, with nothing added before or after it.
        EXPECT_EQ(out.str(), "window closed\n");
        EXPECT_EQ(err.str(), "");
    }
    // A headless run never opens the window.
    bool opened = false;
    // Returns 0, so if it were wrongly called, both the flag and the exit code would give it away.
    app::WindowedPlayer player = [&](const app::Options&, const app::RunSetup&, std::ostream&, std::ostream&) {
        opened = true;
        return 0;
    };
    std::ostringstream out, err;
    // The missing file makes the run end at once with 2. What matters is the flag, which shows
    // that a failed headless run does not fall back to the window.
    EXPECT_EQ(app::runCommandLine({"--headless", "--script", "/no/such.scenario"}, out, err, {}, player), 2);
    EXPECT_FALSE(opened);
    // A build without the player says so in one line.
    runner_test::RunResult r = runArgs({"--script", "a.scn"});
    EXPECT_EQ(r.code, 2);
    // Unlike the errors above, this one carries no pointer to --help: the arguments are right, and
    // it is the player that is absent.
    EXPECT_EQ(r.err, "squadstrike: the windowed player is not built; run squadstrike --headless --script FILE\n");
}

// Help wins over every other complaint, wherever it stands. "--script --help" would otherwise lack
// a value, "--headless --headless -h" would be a repeat and "--bogus --help" an unknown option.
TEST(CommandLine, HelpPrintsUsageAndExitsZeroWhateverFollows) {
    for (const auto& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--headless", "-h", "--x"},
          std::vector<std::string>{"--size", "1x1", "--help", "--size", "0x0"},
          std::vector<std::string>{"--bogus", "--help"}, std::vector<std::string>{"--headless", "--headless", "-h"},
          std::vector<std::string>{"--script", "--help"}}) {
        // runArgs registers the game commands too, which is why their help can be looked for
        // below.
        runner_test::RunResult r = runArgs(args);
        EXPECT_EQ(r.code, 0);
        // A search backwards from position 0 can match only at the very start, so this asks
        // whether the output begins with the usage line.
        EXPECT_EQ(r.out.rfind("usage: squadstrike [--size WxH] [--fullscreen] [--save PATH]", 0), 0u) << r.out;
        // The line break and two spaces in front tie each name to the start of its own help line.
        // A mention of the option inside another one's description does not count.
        for (const char* option : {"\n  --size WxH ", "\n  --fullscreen ", "\n  --net KIND ", "\n  --platform KIND ",
                                   "\n  --script FILE ", "\n  --headless ", "\n  --world-pixels N ", "\n  --developer ",
                                   "\n  --scene NAME ", "\n  --graphics LEVEL "})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
        EXPECT_NE(r.out.find("exit status: 0 the scenario passed"), std::string::npos);
        // Script commands are laid out like the options, two spaces in, so the same kind of search
        // finds them.
        EXPECT_NE(r.out.find("\n  until-scene NAME [SECONDS] "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\n  net none|carrier|wifi "), std::string::npos);
        EXPECT_NE(r.out.find("\n  screen W H "), std::string::npos);
        // The game commands are listed too; a usage too long for the column has its help below it.
        EXPECT_NE(
            r.out.find("\n  ad ready interstitial|rewarded default|admob|ironsource|audience|engine yes|no\n    "),
            std::string::npos);
        EXPECT_NE(r.out.find("\n  expect-rotation OBJECT X Y Z "), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

// --help and the parser read the same options: every option --help lists is one the parser
// knows, taking a value exactly when --help shows one, and each help line fits the terminal.
TEST(CommandLine, HelpListsTheOptionsTheParserKnows) {
    const std::string help = app::usageText();
    std::istringstream lines(help);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // Checked before the lines are sorted out, so it holds for every line of the help and not
        // just for the options.
        EXPECT_LE(line.size(), 100u) << line;
        // Option lines are indented by exactly two spaces. Continuation lines and script commands
        // do not match and are passed over.
        if (!line.starts_with("  --")) continue;
        std::istringstream words(line);
        std::string name, next;
        // For "  --size WxH ..." these are "--size" and "WxH". For a plain switch the second word
        // is already the start of its description.
        words >> name >> next;
        // Help is answered ahead of other errors, so neither of the two probes below would fit it.
        if (name == "--help") continue;
        ++options;
        SCOPED_TRACE(name);
        // A value's placeholder starts with a capital, as in KIND or FILE. The description of a
        // switch must therefore start with a lower-case letter, or this test would take its first
        // word for a value.
        const bool takesValue = !next.empty() && next[0] >= 'A' && next[0] <= 'Z';
        app::Options o;
        std::string error;
        if (takesValue) {
            // Given alone, a known option with a value must ask for it. A name the parser does not
            // know would get "unknown option", and a switch would not ask for a value.
            EXPECT_FALSE(app::parseOptions({name}, o, error));
            EXPECT_EQ(error, name + " needs a value");
        } else {
            // A switch is recognised by its complaint on being repeated. An option with a value
            // would instead report that the value is missing and that the next word is an option.
            EXPECT_FALSE(app::parseOptions({name, name}, o, error));
            EXPECT_EQ(error, name + " is given twice");
        }
    }
    // Keeps the loop from passing without having checked anything, should the layout of the help
    // change. A new option in the help raises this number; --help itself is not counted.
    EXPECT_EQ(options, 17);
}

// Each mode's save where --save is not given: the window keeps the player's progress in the
// game's own save file, a browser page in the site's storage, a headless run in memory.
TEST(CommandLine, HelpTellsEachModesDefaultSave) {
    std::string help = app::usageText();
    const std::size_t start = help.find("\n  --save PATH ");
    // Must stop the test here: with nothing found, start + 1 would wrap round to 0 and the slice
    // would be taken from the top of the help.
    ASSERT_NE(start, std::string::npos);
    // Cuts out the --save entry, from just after its line break up to the next option line. The
    // second search begins past that break, or it would find the same entry again. If --save came
    // last, the length would be huge and substr would stop at the end of the text.
    std::string save = help.substr(start + 1, help.find("\n  --", start + 1) - start - 1);
    std::string joined;
    // Joins the words again with single spaces, so the phrases below match wherever the help
    // breaks its lines. The stream holds its own copy of the text, which leaves save free to take
    // each word in turn.
    for (std::istringstream words(save); words >> save;) joined += (joined.empty() ? "" : " ") + save;
    EXPECT_NE(joined.find("in a window, progress.db in $XDG_DATA_HOME/squadstrike, else in ~/.local/share/squadstrike"),
              std::string::npos)
        << joined;
    EXPECT_NE(joined.find("in a browser, the site's storage"), std::string::npos) << joined;
    EXPECT_NE(joined.find("headless, in memory"), std::string::npos) << joined;
}

}  // namespace
