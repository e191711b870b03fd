// The runner drives whatever frame driver the setup brings: its frames, its screen, its
// screenshots; and its checks read the runner's own record, whatever the driver drops.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "app/exit_codes.h"
#include "platform/backend/frame_driver.h"
#include "runner/game_commands.h"
#include "runner/scenario_runner.h"
#include "tests/runner/fixture.h"
#include "tests/runner/game_fixture.h"
#include "tests/runner/scenario_support.h"

namespace {

// What the test wants to know about the driver once the run is over (the driver is gone then).
struct Seen {
    // Counted only after the world's step has returned, so a frame that throws is not included.
    int frames = 0;
    // Paths the driver accepted, in the order it got them; a refused one is not recorded.
    std::vector<std::string> screenshots;
    std::optional<std::string> refusal;  // set: screenshots fail with this line
    // This start value and the platform's differ from the None and Ios that the options test
    // expects, so a match there proves that makeDriver ran and read the world's device.
    engine::Reachability reachabilityAtStart = engine::Reachability::Wifi;
    engine::PlatformKind platformAtStart = engine::PlatformKind::Android;
    bool sceneAtStart = false;
    int frameLimit = 1'000'000;  // a runaway loop fails the command instead of hanging the test
};

// Behaves as a window would towards the runner, and drops the engine's records after every
// frame, as a backend running for hours may.
class FakeWindow final : public backend::FrameDriver {
public:
    // Both references must outlive the driver: the runner supplies the world, and the test keeps
    // the Seen to read it after the driver is destroyed.
    FakeWindow(engine::World& world, Seen& seen) : world_(world), seen_(seen) {}
    engine::World& world() override { return world_; }
    double frameTime() const override { return dt_; }
    bool setFrameTime(double seconds) override {
        dt_ = seconds;
        return true;
    }
    void setScreenSize(int width, int height) override { world_.setScreenSize(width, height); }
    void runFrame() override {
        // The limit is checked before the step, so exactly frameLimit frames can run and the next
        // one throws.
        if (seen_.frames >= seen_.frameLimit) throw std::runtime_error("the frame limit is reached");
        world_.runFrame(dt_);
        ++seen_.frames;
        // Whatever a script command logged or opened since the last frame goes too. A check that
        // looked only at the world would therefore find nothing after a frame, and can pass only
        // on a copy the runner took earlier.
        world_.log().clearLines();
        world_.device().clearOpenedUrls();
    }
    const std::vector<engine::GuiDrawCommand>& guiCommands() const override { return none_; }
    bool canScreenshot() const override { return true; }
    bool screenshot(const std::string& path, std::string& error) override {
        // On refusal the caller gets the reason through error and false as the result, and the
        // path is left out of the record.
        if (seen_.refusal) {
            error = *seen_.refusal;
            return false;
        }
        seen_.screenshots.push_back(path);
        return true;
    }
    bool closeRequested() const override { return false; }

private:
    engine::World& world_;
    Seen& seen_;
    double dt_ = 1.0 / 60.0;
    std::vector<engine::GuiDrawCommand> none_;
};

struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs a script through the runner itself with a FakeWindow as its driver, and folds the result
// into an exit code and two strings. What the driver saw comes back through seen, which the caller
// must keep alive for the whole run.
Outcome runWithWindow(const std::string& script, const runner::ScenarioStart& start, Seen& seen, bool draws = true) {
    std::string path = runner_test::tempPath("scenario");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // runScriptFile opens the path.
    std::ofstream(path) << script;
    runner::ScenarioGame setup;
    setup.registerScenes = runner_test::registerFixtureScenes;
    setup.registerCommands = runner::registerGameCommands;
    // Separate from the driver's canScreenshot, which stays true here: this flag alone makes the
    // difference when a script with a screenshot is refused before its first frame.
    setup.driverDraws = draws;
    // The world is read at the moment the driver is made, which is what lets a test tell what was
    // set up before that point.
    setup.makeDriver = [&seen](engine::World& world, std::string&) {
        seen.reachabilityAtStart = world.device().reachability;
        seen.platformAtStart = world.device().platform;
        seen.sceneAtStart = world.activeScene() != nullptr;
        return std::make_unique<FakeWindow>(world, seen);
    };
    std::ostringstream out, err;
    Outcome r;
    r.code = app::exitStatus(runner::runScriptFile(path, start, out, err, setup));
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(FrameDriver, TheSetupsDriverRunsTheFramesAndTheChecksKeepTheirOwnRecord) {
    Seen seen;
    runner::ScenarioStart options;
    options.scene = "Shop";
    // Each URL is followed by at least one frame before it is checked, so the driver has already
    // cleared it from the device.
    Outcome r = runWithWindow(
        "frames 2\ncall OpenSite\nframes 1\ncall OpenOther\nwait 0.05\n"
        "expect-url https://example.com/rate\nexpect-url https://example.com/more\n",
        options, seen);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // 2 frames, then 1, then 3 for the wait: 0.05 s at 1/60 s a frame.
    EXPECT_EQ(seen.frames, 6);

    Seen menu;
    Outcome m = runWithWindow(
        "frames 1\ncall Probe.Touch\nframes 3\nexpect-log \"menu started frame=1\"\n"
        "expect-log \"menu touched\"\nprint log\n",
        {}, menu);
    EXPECT_EQ(m.code, 0) << m.out << m.err;
    EXPECT_EQ(menu.frames, 4);
    // The printed log still holds all three lines, numbered from 1, although the driver emptied
    // the world's log after each of the four frames.
    EXPECT_NE(m.out.find("log: 3 lines\n  1: menu created Level=0\n  2: menu started frame=1\n  3: menu touched\n"),
              std::string::npos)
        << m.out;
}

TEST(FrameDriver, ScreenshotsGoThroughADrawingDriver) {
    Seen seen;
    Outcome r = runWithWindow("frames 1\nscreenshot shots/menu.png\nframes 1\nscreenshot last.png\n", {}, seen);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(seen.screenshots, (std::vector<std::string>{"shots/menu.png", "last.png"}));

    Seen refused;
    refused.refusal = "cannot write /ro/menu.png: Permission denied";
    Outcome f = runWithWindow("frames 1\nscreenshot /ro/menu.png\nexpect-scene Menu\n", {}, refused);
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(runner_test::lastLine(f.out),
              "FAIL line 2: screenshot /ro/menu.png: cannot write /ro/menu.png: Permission denied");

    // A driver that draws nothing gets the script refused before it runs a frame.
    Seen blind;
    Outcome b = runWithWindow("frames 1\nscreenshot menu.png\n", {}, blind, false);
    EXPECT_EQ(b.code, 2);
    EXPECT_EQ(blind.frames, 0);
    EXPECT_NE(b.err.find(":2: screenshot: needs a window"), std::string::npos) << b.err;

    // Only a .png file, and never out of a folder through "..": found when the script is read.
    const std::pair<const char*, const char*> badNames[] = {
        {"notes.txt", "FILE must be a file name ending in .png, got \"notes.txt\""},
        {"menu", "FILE must be a file name ending in .png, got \"menu\""},
        {"shots/.png", "FILE must be a file name ending in .png, got \"shots/.png\""},
        {"menu.png/", "FILE must be a file name ending in .png, got \"menu.png/\""},
        {"../menu.png", "FILE must not climb out of a folder with \"..\", got \"../menu.png\""},
        {"shots/../../menu.png", "FILE must not climb out of a folder with \"..\", got \"shots/../../menu.png\""},
    };
    // Code 2 with no frames run shows that the name was judged on reading, although the screenshot
    // stands after a frames command.
    for (const auto& [name, line] : badNames) {
        SCOPED_TRACE(name);
        Seen bad;
        Outcome n = runWithWindow(std::string("frames 1\nscreenshot ") + name + "\n", {}, bad);
        EXPECT_EQ(n.code, 2);
        EXPECT_EQ(bad.frames, 0);
        EXPECT_NE(n.err.find(std::string(":2: screenshot: ") + line), std::string::npos) << n.err;
        EXPECT_TRUE(bad.screenshots.empty());
    }
    // Dots that do not climb are names like any other.
    Seen dotted;
    // Here the double dots sit inside longer names, "shots..old" and "menu..png", so no part of
    // the path is itself "..".
    EXPECT_EQ(runWithWindow("frames 1\nscreenshot ./shots..old/menu..png\n", {}, dotted).code, 0);
    EXPECT_EQ(dotted.screenshots, (std::vector<std::string>{"./shots..old/menu..png"}));
}

TEST(FrameDriver, TheDriverMeetsAWorldSetUpByTheOptionsBeforeTheFirstScene) {
    Seen seen;
    runner::ScenarioStart options;
    options.reachability = engine::Reachability::None;
    options.platform = engine::PlatformKind::Ios;
    Outcome r = runWithWindow("frames 1\ncall Probe.Report\nframes 1\nexpect-log \"menu net none platform ios\"\n",
                              options, seen);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(seen.reachabilityAtStart, engine::Reachability::None);
    EXPECT_EQ(seen.platformAtStart, engine::PlatformKind::Ios);
    EXPECT_FALSE(seen.sceneAtStart);
}

TEST(FrameDriver, ADriverThatCannotOpenStopsTheRunWithItsLine) {
    std::string path = runner_test::tempPath("scenario");
    std::ofstream(path) << "frames 1\n";
    runner::ScenarioGame setup;
    setup.registerScenes = runner_test::registerFixtureScenes;
    setup.makeDriver = [](engine::World&, std::string& error) {
        error = "cannot open a window: no display";
        // A null driver means that opening failed, and error carries the reason. The run then ends
        // as Refused, prints nothing to out and puts the reason on err behind the program's name.
        return std::unique_ptr<backend::FrameDriver>();
    };
    std::ostringstream out, err;
    EXPECT_EQ(runner::runScriptFile(path, {}, out, err, setup).verdict, runner::Verdict::Refused);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "squadstrike: cannot open a window: no display\n");
}

// On a clock of 1.7e7 s a frame of 1e-9 s leaves the reading unchanged; the waits must count
// the frames' own times all the same, and end.
TEST(FrameDriver, WaitsEndOnAClockTooLargeToShowTheirFrames) {
    // 200 frames of 86400 s bring the clock to 17,280,000 s, where neighbouring doubles lie about
    // 3.7e-9 apart. Adding 1e-9 is less than half that gap and rounds back to the same reading.
    const std::string late = "dt 86400\nframes 200\ndt 0.000000001\n";
    struct Case {
        std::string script;
        int frames;
        std::string lastLine;
    };
    // The 200 long frames come first, then 1e-7 / 1e-9 = 100 frames for the wait, or 5e-8 / 1e-9 =
    // 50 until the scene wait gives up: 300 and 250.
    const Case cases[] = {
        {late + "wait 0.0000001\nexpect-scene Menu\n", 300, "scenario passed: 1 checks"},
        {late + "until-scene Second 0.00000005\n", 250,
         "FAIL line 4: until-scene Second 0.00000005: after 5e-08 s the active scene is still \"Menu\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Seen seen;
        // Far above the 300 frames needed, yet low enough that a wait which never ends is stopped
        // quickly.
        seen.frameLimit = 10'000;
        Outcome r = runWithWindow(c.script, {}, seen);
        EXPECT_EQ(runner_test::lastLine(r.out), c.lastLine) << r.err;
        EXPECT_EQ(seen.frames, c.frames);
    }
}

TEST(FrameDriver, TheHeadlessScreenTakesTheSizeOption) {
    runner_test::RunResult r =
        runner_test::runScript("frames 1\nprint rect Corner\n", {"--scene", "Board", "--size", "1280x720"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Corner is 200 x 100, and both sides come out multiplied by 2/3 on this screen: 133.333 and
    // 66.6667. Its corner stays at 0, 0 because it is bound to the top left.
    EXPECT_NE(r.out.find("rect \"Corner\": x 0 y 0 w 133.333 h 66.6667\n"), std::string::npos) << r.out;
}

}  // namespace
