// The squadstrike binary itself: main hands its arguments and streams to the runner.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/runner/fixture.h"

namespace {

struct Ran {
    int code = -1;
    std::string out;
};

Ran runExe(const std::string& args) {
    std::string command = std::string(SQUADSTRIKE_EXE) + " " + args + " 2>&1";
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) r.out += buf;
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Executable, RunsTheRunnerWithTheGamesScenes) {
    Ran help = runExe("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: squadstrike [--size WxH]", 0), 0u) << help.out;

    EXPECT_EQ(runExe("--headless --bogus").code, 2);

    std::string bad = runner_test::tempPath("bad.scenario");
    std::ofstream(bad) << "frames 1\nfly\n";
    Ran parse = runExe("--headless --script " + bad);
    EXPECT_EQ(parse.code, 2);
    EXPECT_EQ(parse.out, bad + ":2: unknown command \"fly\"\n");

    std::string script = runner_test::tempPath("exe.scenario");
    std::ofstream(script) << "set Level 2\nframes 1\nexpect-int Level 2\n";
    Ran run = runExe("--headless --script " + script);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("scenario passed: 1 checks\n"), std::string::npos) << run.out;
}

}  // namespace
