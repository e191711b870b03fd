// The squadstrike binary itself: main hands its arguments and streams to the runner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_settings_store.h"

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

    // --map reaches the mission the script opens: level 2 is briefed on the outpost.
    std::ofstream(script) << "set Level 2\nload \"Game Play\"\nframes 2\n"
                             "expect-label objectivepanelKicker \"MISSION BRIEFING - DESERT OUTPOST\"\n";
    Ran pinned = runExe("--headless --map outpost --script " + script);
    EXPECT_EQ(pinned.code, 0) << pinned.out;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path of its own for this run: what an earlier run of the tests left there is removed.
std::string freshPath(const std::string& name) {
    const std::string path = runner_test::tempPath(name);
    std::remove(path.c_str());
    return path;
}

// Starts the game with its standard output and error in `outFile`, made empty first; the
// child's pid.
pid_t startGame(const std::vector<std::string>& args, const std::string& outFile, bool windowed) {
    std::ofstream(outFile, std::ios::trunc).flush();
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int fd = ::open(outFile.c_str(), O_WRONLY | O_APPEND);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    if (windowed) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
    }
    std::vector<char*> argv{const_cast<char*>(SQUADSTRIKE_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SQUADSTRIKE_EXE, argv.data());
    ::_exit(127);
}

// The integer stored under `key`, read straight from the file; -1 when there is none yet.
long long savedInt(const std::string& save, const std::string& key) {
    sqlite3* db = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM settings WHERE key = ?", -1, &row, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW)
            value = sqlite3_column_int64(row, 0);
        sqlite3_finalize(row);
    }
    sqlite3_close_v2(db);
    return value;
}

// The save opens again as the game would open it, and holds `value` under `key`.
void expectReopensWith(const std::string& save, const std::string& key, int value) {
    std::ostringstream quiet;
    std::string why;
    auto reopened = engine::SqliteSettingsStore::open(save, quiet, why);
    ASSERT_NE(reopened, nullptr) << why;
    EXPECT_EQ(reopened->readInt(key), value);
}

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// SIGTERM, SIGINT and SIGHUP end a run as its end would: the frame finishes, the save is
// committed, the log already written is in the file (written as it came), the last line says
// what stopped the run, and the status is 128 + the signal.
TEST(Executable, StopSignalsEndTheRunLikeItsEndAndSaveTheProgress) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string script = runner_test::tempPath("long.scenario");
        std::ofstream(script) << "until-scene \"Gun Selection\" 5\nframes 1\npress playMainMenu\nframes 1\n"
                                 "press Play\nframes 1\nset TotalEarning 123\ndt 1\nwait 9000000\n";
        const std::string save = freshPath("save.db");
        const std::string out = freshPath("out.txt");
        const pid_t game = startGame({"--headless", "--save", save, "--script", script}, out, false);
        const bool logged = waitFor([&] { return fileText(out).find("play--\n") != std::string::npos; });
        ::kill(game, signal);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(logged) << fileText(out);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << fileText(out);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
        EXPECT_NE(
            fileText(out).find("\nscenario stopped by " + name + " at line 9: wait 9000000 (0 checks had passed)\n"),
            std::string::npos)
            << fileText(out);
        expectReopensWith(save, "TotalEarning", 123);
    }
}

// The windowed game takes the same way out, and leaves its save free and sound.
TEST(Executable, TheWindowedGameStopsOnSIGTERMWithItsSaveCommitted) {
    const std::string save = freshPath("save.db");
    const std::string out = freshPath("out.txt");
    const pid_t game = startGame({"--save", save, "--size", "320x180"}, out, true);
    // The menu marks the first gun owned once the splash has handed over to it; the file can be
    // read beside the running game, as any tool may.
    const bool inMenu = waitFor([&] { return savedInt(save, "Vehicle1") == 1; });
    ::kill(game, SIGTERM);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(inMenu) << fileText(out);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << fileText(out);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << fileText(out);
    expectReopensWith(save, "Vehicle1", 1);
}

// kill -9 at random moments while the game writes, fifty times over one save: every start after
// a kill finds a whole save (no damage, nothing moved aside), holding one frame's writes or the
// next's, never half of them. Each frame of the script writes one record of three keys.
TEST(Executable, KilledAtRandomMomentsTheSaveHoldsWholeFrames) {
    const std::string script = freshPath("writes.scenario");
    {
        std::ofstream out(script);
        out << "until-scene \"Gun Selection\" 5\n";
        for (int i = 1; i <= 4000; ++i)
            out << "set Record " << i << "\nset-text RecordText \"" << i << "\"\nset RecordCheck " << -i
                << "\nframes 1\n";
    }
    const std::string folder = runner_test::tempPath("killed");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string save = folder + "/progress.db";
    const std::string out = freshPath("out.txt");
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> moment(0, 120);
    int killedWhileRunning = 0;
    long long lastRecord = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        const pid_t game = startGame({"--headless", "--save", save, "--script", script}, out, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        killedWhileRunning += WIFSIGNALED(status) ? 1 : 0;

        std::ostringstream said;
        std::string why;
        auto reopened = engine::SqliteSettingsStore::open(save, said, why);
        ASSERT_NE(reopened, nullptr) << why;
        EXPECT_EQ(said.str(), "") << "the save needed no repair";
        const std::int32_t record = reopened->readInt("Record");
        EXPECT_EQ(reopened->readText("RecordText"), record == 0 ? "" : std::to_string(record));
        EXPECT_EQ(reopened->readInt("RecordCheck"), -record);
        lastRecord = std::max<long long>(lastRecord, record);
    }
    // A journal a kill left behind may stay (SQLite plays back only one that holds a transaction).
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "moved aside: " << entry.path();
    EXPECT_GE(killedWhileRunning, 40) << "most kills must land while the game runs";
    EXPECT_GT(lastRecord, 0) << "the game wrote before it was killed";
}

}  // namespace
