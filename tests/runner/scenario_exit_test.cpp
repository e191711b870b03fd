// What a run prints and how it ends: the verdict, the log as it is written, script errors,
// and the command-line options that shape the world (save, seed, first scene).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/run_mode.h"
#include "platform/store/sqlite_settings_store.h"
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;
using runner_test::runScript;

// The script's empty quoted argument stands for an empty string, which is what GameOver holds when
// nothing has set it, just as Level reads 0. The verdict counts the three expect commands and
// leaves out the frames command, hence 3 checks.
TEST(ScenarioExit, PassingRunEchoesTheLogThenTheVerdict) {
    runner_test::RunResult r = runScript("frames 1\nexpect-scene Menu\nexpect-int Level 0\nexpect-str GameOver \"\"\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "menu created Level=0\nmenu started frame=1\nscenario passed: 3 checks\n");
    EXPECT_EQ(r.err, "");
}

TEST(ScenarioExit, TheFirstFailureStopsTheRun) {
    runner_test::RunResult r = runScript("frames 1\nexpect-scene Second\ncall Probe.Touch\nframes 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(runner_test::lastLine(r.out), "FAIL line 2: expect-scene Second: the active scene is \"Menu\"");
    EXPECT_EQ(r.out.find("menu touched"), std::string::npos) << "nothing after the failed check may run";
}

TEST(ScenarioExit, ScriptErrorsAreFoundBeforeAnythingRuns) {
    // Each bad line follows a valid "frames 3". If the script were parsed while it ran, those
    // frames would already have printed to the log, so the empty output checked below shows that
    // the whole script is read first.
    const char* scripts[] = {"frames 3\nexpect-scene Menu\nfly away\n", "frames 3\nset Level high\n",
                             "frames 3\nset-text Name \"Bob\n"};
    // Columns count from 1 too: in the third script "set-text" fills columns 1 to 8 and "Name" 10
    // to 13, so the opening quote is at 15.
    const char* messages[] = {":3: unknown command \"fly\"\n", ":2: set: INT must be a whole number",
                              ":2: unterminated quote starting at column 15\n"};
    for (int i = 0; i < 3; ++i) {
        runner_test::RunResult r = runScript(scripts[i]);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "") << "the game must not have started";
        EXPECT_NE(r.err.find(messages[i]), std::string::npos) << r.err;
        // The first and last match coincide only if the script's path is not repeated, so the
        // error is reported once and not again by an outer layer.
        EXPECT_EQ(r.err.find(".scenario:"), r.err.rfind(".scenario:")) << "one line: " << r.err;
    }
}

TEST(ScenarioExit, EmptyScriptAndPendingLoadAtTheEndPass) {
    expectPass("# nothing to do\n", 0);
    // A load takes effect at the end of the next frame. Here no frame follows it, and "frames 0"
    // in the next script runs none either, so both runs end with the load still pending.
    expectPass("frames 1\nload Second\n", 0);
    expectPass("frames 1\nload Second\nframes 0\n", 0);
}

TEST(ScenarioExit, AnErrorThrownByTheGameFailsTheLineThatCausedIt) {
    expectFail("frames 1\ncall Probe.Throw\nframes 3\n",
               "FAIL line 2: call Probe.Throw: an error escaped the game: boom");
}

TEST(ScenarioExit, WithoutAFirstSceneTheRunnerStopsWithOneLine) {
    // The second script has no frames command, yet it must stop with the same message. The run is
    // made with an empty RunSetup, so that no scene is registered.
    for (const char* script : {"frames 1\n", "set Level 1\n"}) {
        std::string path = runner_test::tempPath("noscene");
        std::ofstream(path) << script;
        std::ostringstream out, err;
        int code = app::runCommandLine({"--headless", "--script", path}, out, err, app::RunSetup{});
        EXPECT_EQ(code, 2);
        EXPECT_EQ(err.str(),
                  "squadstrike: cannot start: no scene is registered at build index 0, so the game has no first "
                  "scene\n");
    }
}

TEST(ScenarioExit, SceneOptionPicksTheFirstScene) {
    expectPass("set Level 4\nframes 1\nexpect-scene Second\nexpect-label Heading \"Level 4 of 30\"\n", 2,
               {"--scene", "Second"});
    // Only the case of the first letter differs from the registered name, so this pins scene names
    // as case-sensitive.
    runner_test::RunResult r = runScript("frames 1\n", {"--scene", "second"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "squadstrike: --scene: no scene named \"second\" is registered\n");
}

TEST(ScenarioExit, SeedMakesRandomNumbersRepeat) {
    // Returns the log text from "random " up to the end of that line, or an empty string if the
    // scene logged none.
    auto randomLine = [](const std::string& seed) {
        runner_test::RunResult r = runScript("frames 1\n", {"--seed", seed, "--scene", "Second"});
        auto at = r.out.find("random ");
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find('\n', at) - at);
    };
    std::string a = randomLine("7");
    // Two missing lines would compare equal, so the repeat check below means something only once a
    // line is known to exist.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, randomLine("7"));
    EXPECT_NE(a, randomLine("8"));
}

TEST(ScenarioExit, SaveKeepsProgressBetweenRuns) {
    std::string save = runner_test::tempPath("save.db");
    expectPass("set Level 5\nset-text GameOver Crash\nframes 1\n", 0, {"--save", save});
    // No frames run here, so the values can only come from the file the first run left behind.
    expectPass("expect-int Level 5\nexpect-str GameOver Crash\n", 2, {"--save", save});
    expectPass("expect-int Level 0\n", 1);  // without --save nothing is read from disk
}

TEST(ScenarioExit, AnUnusableSavePathFallsBackToMemoryWithOneLine) {
    // A regular file in the middle of the path makes the folder impossible to create even for a
    // superuser, whom permission bits would not stop.
    std::string blocker = runner_test::tempPath("blocker");
    std::ofstream(blocker) << "a file where a folder should be";
    runner_test::RunResult r =
        runScript("set Level 3\nframes 1\nexpect-int Level 3\n", {"--save", blocker + "/sub/save.db"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(runner_test::lastLine(r.out), "scenario passed: 1 checks");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(blocker), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("in memory"), std::string::npos) << r.err;
}

// The save at `save` holding "Level" 3, made read-only; the script runs on it as a player who
// may read it but not write it. A superuser could write it all the same, so then the run is
// made in a child process as "nobody".
runner_test::RunResult runOnReadOnlySave(const std::string& script, const std::string& save) {
    std::remove(save.c_str());  // an earlier run of the tests may have left one
    {
        // The inner block ends the store's life before the script runs, because a save that is
        // still open elsewhere is refused as in use.
        std::ostringstream quiet;
        std::string why;
        auto store = engine::SqliteSettingsStore::open(save, quiet, why);
        // The fatal ASSERT macros need a function returning void, so the failure is recorded here
        // and the write below is skipped on a null store.
        if (!store) ADD_FAILURE() << why;
        if (store) store->writeInt("Level", 3);
    }
    ::chmod(save.c_str(), 0444);
    if (::geteuid() != 0) return runScript(script, {"--save", save});
    int fds[2];
    if (::pipe(fds) != 0) return {};
    // Giving up superuser rights cannot be undone, so it happens in a child and the test process
    // keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The group must change first, since after setuid the process no longer has the right to
        // change it. _exit leaves without running the test program's exit handlers in the child.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        runner_test::RunResult r = runScript(script, {"--save", save});
        // Both texts may contain newlines, so the size marks where one ends. Code 0, output "ab\n"
        // and error "x\n" travel as "0\n3\nab\nx\n".
        std::string message = std::to_string(r.code) + '\n' + std::to_string(r.out.size()) + '\n' + r.out + r.err;
        // A write to a pipe may take fewer bytes than offered, so the loop continues from where
        // the last one stopped.
        for (std::size_t at = 0; at < message.size();) {
            const ssize_t n = ::write(fds[1], message.data() + at, message.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[4096];
    // Reading ends only when every write end is closed, which is why the parent closes its own
    // first. It must also come before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    runner_test::RunResult r;
    std::istringstream in(message);
    std::size_t outSize = 0;
    in >> r.code >> outSize;
    // Extracting the size stops in front of its newline. Without this skip the output would begin
    // with that newline and lose its last byte to the error text.
    in.get();
    r.out.resize(outSize);
    in.read(r.out.data(), static_cast<std::streamsize>(outSize));
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// A read-only save shows the progress it holds and says once that nothing will be saved; a run
// that changes something then ends with that said too, and a status that is not success.
TEST(ScenarioExit, AReadOnlySaveShowsItsProgressAndAChangeToItIsReportedLost) {
    struct Case {
        const char* script;
        int code;
        std::size_t errLines;
    };
    // The first script only reads, so it gets the read-only notice alone and status 0. The second
    // makes the game change a value, which adds the line about the lost change and turns the
    // status into 3.
    const Case cases[] = {
        {"frames 1\nexpect-log \"menu created Level=3\"\n", 0, 1},
        {"frames 1\nexpect-int Level 3\ncall Probe.Touch\nframes 1\n", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string save = runner_test::tempPath("save.db");
        runner_test::RunResult r = runOnReadOnlySave(c.script, save);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        // The verdict is the same in both cases: status 3 reports lost progress, not a failed
        // check.
        EXPECT_EQ(runner_test::lastLine(r.out), "scenario passed: 1 checks");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), static_cast<long>(c.errLines)) << r.err;
        EXPECT_NE(r.err.find(save + " is read-only; showing the progress it holds"), std::string::npos) << r.err;
        if (c.code == 3) {
            EXPECT_NE(r.err.find("1 change made in this run could not be saved to " + save), std::string::npos)
                << r.err;
        }
    }
}

TEST(ScenarioExit, ASaveInUseByAnotherRunningGameStopsTheRunBeforeItStarts) {
    const std::string save = runner_test::tempPath("save.db");
    std::ostringstream quiet;
    std::string why;
    // This store stays open until the test ends and plays the part of the other running copy.
    auto running = engine::SqliteSettingsStore::open(save, quiet, why);
    ASSERT_NE(running, nullptr) << why;
    runner_test::RunResult r = runScript("frames 1\nset Level 9\nframes 1\n", {"--save", save});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "squadstrike: the save " + save + " is in use by another running copy of the game; close it first\n");
    // The value is read through the store that held the save all along; still 0, it shows that the
    // refused run's "set Level 9" never reached it.
    EXPECT_EQ(running->readInt("Level"), 0);
}

}  // namespace
