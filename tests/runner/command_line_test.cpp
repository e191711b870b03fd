// The command line of squadstrike: options, their values, help, and one clear line when wrong.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "tests/runner/fixture.h"

namespace {

using runner_test::runArgs;

TEST(CommandLine, ReadsEveryOption) {
    runner::Options o;
    std::string error;
    ASSERT_TRUE(app::parseOptions(
        {"--headless", "--script", "a.scn", "--save", "s.db", "--seed", "4294967295", "--scene", "Game Play"}, o,
        error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.scn");
    EXPECT_EQ(o.savePath, "s.db");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.scene, "Game Play");
}

TEST(CommandLine, BadCommandLinesGiveOneLineAndExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    const Case cases[] = {
        {{"--headless", "--script", "a", "--fast"}, "squadstrike: unknown option --fast (see squadstrike --help)\n"},
        {{"--headless", "--script"}, "squadstrike: --script needs a value (see squadstrike --help)\n"},
        {{"--headless", "--script", "a", "--seed"}, "squadstrike: --seed needs a value (see squadstrike --help)\n"},
        {{"--headless", "--script", "a", "--seed", "-1"},
         "squadstrike: --seed must be a whole number from 0 to 4294967295, got \"-1\" (see squadstrike --help)\n"},
        {{"--headless", "--script", "a", "--seed", "4294967296"},
         "squadstrike: --seed must be a whole number from 0 to 4294967295, got \"4294967296\" (see squadstrike "
         "--help)\n"},
        {{"--headless", "--script", "a", "--seed", "12x"},
         "squadstrike: --seed must be a whole number from 0 to 4294967295, got \"12x\" (see squadstrike --help)\n"},
        {{"--headless", "--script", "a", "--script", "b"},
         "squadstrike: --script is given twice (see squadstrike --help)\n"},
        {{"--headless", "extra.scn"}, "squadstrike: unexpected argument \"extra.scn\" (see squadstrike --help)\n"},
        {{"--headless"}, "squadstrike: --headless needs --script FILE (see squadstrike --help)\n"},
        {{"--script", "a.scn"},
         "squadstrike: the windowed player is not built yet; run squadstrike --headless --script FILE\n"},
        {{}, "squadstrike: the windowed player is not built yet; run squadstrike --headless --script FILE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        runner_test::RunResult r = runArgs(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CommandLine, HelpPrintsUsageAndExitsZeroWhateverFollows) {
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"--headless", "-h", "--x"}}) {
        runner_test::RunResult r = runArgs(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(
            r.out.rfind("usage: squadstrike --headless --script FILE [--save PATH] [--seed N] [--scene NAME]\n", 0),
            0u);
        EXPECT_NE(r.out.find("exit status: 0 the scenario passed, 1 a check failed, 2"), std::string::npos);
        EXPECT_NE(r.out.find("\n  until-scene NAME [SECONDS] "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\n  net none|carrier|wifi "), std::string::npos);
        // The game commands are listed too; a usage too long for the column has its help below it.
        EXPECT_NE(
            r.out.find("\n  ad ready interstitial|rewarded default|admob|ironsource|audience|engine yes|no\n    "),
            std::string::npos);
        EXPECT_NE(r.out.find("\n  expect-rotation OBJECT X Y Z "), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

}  // namespace
