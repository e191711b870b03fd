// The game's window session in an offscreen window: one call is one frame, whoever calls it (the
// desktop's loop or a browser's animation callback), and it ends the same way for both; the
// player leaving the window pauses a mission, quiets the sound and stops the game until they
// are back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/exit_codes.h"
#include "app/stop_signals.h"
#include "app/window_session.h"
#include "app/windowed.h"
#include "mission/ui_manager.h"
#include "platform/engine/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "progress/keys.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kStop = 15;  // SIGTERM's number

void offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A scene that writes the frame it is in to the save, every frame.
struct FrameCounter : engine::Behaviour<FrameCounter> {
    static constexpr std::string_view kClassName = "FrameCounter";
    void onUpdate() override {
        world().settings().writeInt("framesPlayed", static_cast<int>(world().time().frameCount));
    }
};

// Writes the screen and the device the game was started on, on its first frame.
struct StartProbe : engine::Behaviour<StartProbe> {
    static constexpr std::string_view kClassName = "StartProbe";
    void onStart() override {
        world().log().write(
            "screen " + std::to_string(world().screenWidth()) + "x" + std::to_string(world().screenHeight()) + " on " +
            engine::toString(world().device().platform) + ", net " + engine::toString(world().device().reachability));
    }
};

struct TempSave {
    fs::path dir = fs::temp_directory_path() / ("squad_window_session_" + std::to_string(::getpid()));
    TempSave() { fs::create_directories(dir); }
    ~TempSave() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    TempSave(const TempSave&) = delete;
    TempSave& operator=(const TempSave&) = delete;
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

int framesSaved(const std::string& path) {
    std::ostringstream err;
    auto store = engine::openSettingsStore(path, err);
    return store ? store->readInt("framesPlayed", -1) : -2;
}

// The setup of a run of the counting scene that a stop signal ends after `frames` frames;
// `seen` gets the world's frame count each time the signal is asked.
app::RunSetup countingRun(int frames, engine::World*& world, long& seen) {
    app::RunSetup setup;
    setup.registerScenes = [&world](engine::World& w) {
        world = &w;
        w.registerScene("Counter", 0,
                        [](engine::Scene& scene) { scene.create("counter").addComponent<FrameCounter>(); });
    };
    // Once given, the signal stays given; the world may be gone by the time it is asked again.
    setup.stopSignal = [&world, &seen, frames] {
        if (seen >= frames) return kStop;
        seen = world ? static_cast<long>(world->time().frameCount) : -1;
        return seen >= frames ? kStop : 0;
    };
    return setup;
}

SDL_Event windowEvent(const app::WindowSession& session, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(session.backend->window());
    e.window.event = what;
    return e;
}

// The real game, opened at `scene` on a fresh save with level 2 chosen.
std::unique_ptr<app::WindowSession> openGame(const std::string& scene, std::string& error) {
    offscreen();
    app::Options options;
    options.width = 640;
    options.height = 360;
    options.scene = scene;
    // A desktop, where the pause button shows no advert: the sound on return is the game's own.
    options.platform = engine::PlatformKind::Desktop;
    app::RunSetup setup;
    setup.registerScenes = scenes::registerGameScenes;
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->writeInt(progress::keys::UnlockedLevel, 2);
    store->writeInt(progress::keys::Level, 2);
    store->writeInt(progress::keys::Vehicle, 1);
    std::ostringstream out, err;
    auto session = app::openWindowSession(options, setup, out, err, error, std::move(store));
    if (session) session->world->log().sink = nullptr;
    return session;
}

void steps(app::WindowSession& session, int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session.step());
}

}  // namespace

// A script in the window plays on a window of the options' size and on the options' phone:
// the runner is handed a window made from them.
TEST(WindowSession, AScriptedWindowIsOpenedFromTheOptions) {
    offscreen();
    TempSave save;
    app::Options options;
    options.width = 480;
    options.height = 270;
    options.platform = engine::PlatformKind::Ios;
    options.reachability = engine::Reachability::None;
    options.script = save.path("probe.scenario");
    std::ofstream(*options.script) << "frames 1\nexpect-log \"screen 480x270 on ios, net none\"\n";
    app::RunSetup setup;
    setup.registerScenes = [](engine::World& w) {
        w.registerScene("Probe", 0, [](engine::Scene& scene) { scene.create("probe").addComponent<StartProbe>(); });
    };
    std::ostringstream out, err;
    EXPECT_EQ(app::runWindowed(options, setup, out, err), app::kExitPassed) << out.str() << err.str();
    EXPECT_NE(out.str().find("scenario passed: 1 checks"), std::string::npos) << out.str();
}

// The desktop's loop and a caller that steps the session itself run the same frames and end
// the same way: a stop signal is seen after the frame in progress, the save holds that frame's
// writes and the exit status names the signal.
TEST(WindowSession, SteppedByHandEndsAsTheDesktopLoopDoes) {
    offscreen();
    TempSave save;
    constexpr int kFrames = 12;

    engine::World* loopWorld = nullptr;
    long loopSeen = 0;
    app::Options options;
    options.width = 320;
    options.height = 180;
    options.savePath = save.path("loop.db");
    std::ostringstream out, err;
    const int loopStatus = app::runWindowed(options, countingRun(kFrames, loopWorld, loopSeen), out, err);
    ASSERT_EQ(loopStatus, app::kExitSignalBase + kStop) << err.str();
    EXPECT_EQ(loopSeen, kFrames);

    engine::World* world = nullptr;
    long seen = 0;
    options.savePath = save.path("stepped.db");
    app::RunSetup setup = countingRun(kFrames, world, seen);
    std::string error;
    auto session = app::openWindowSession(options, setup, out, err, error);
    ASSERT_TRUE(session) << error;
    session->stopSignal = setup.stopSignal;
    int calls = 0;
    while (session->step()) ++calls;
    EXPECT_EQ(calls + 1, kFrames) << "the last call runs its frame and then says stop";
    EXPECT_EQ(seen, kFrames);
    EXPECT_EQ(session->finish(), loopStatus);
    EXPECT_FALSE(session->backend);
    EXPECT_FALSE(session->world);

    EXPECT_EQ(framesSaved(save.path("loop.db")), kFrames);
    EXPECT_EQ(framesSaved(save.path("stepped.db")), kFrames);
}

// Closing the window ends the session after the frame that saw it, with the save written.
TEST(WindowSession, ClosingTheWindowEndsItWithTheSaveWritten) {
    offscreen();
    TempSave save;
    app::Options options;
    options.width = 320;
    options.height = 180;
    options.savePath = save.path("closed.db");
    engine::World* world = nullptr;
    long seen = 0;
    app::RunSetup setup = countingRun(1000000, world, seen);
    std::ostringstream out, err;
    std::string error;
    auto session = app::openWindowSession(options, setup, out, err, error);
    ASSERT_TRUE(session) << error;
    steps(*session, 5);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(session->step());
    EXPECT_FALSE(session->step()) << "no frame runs after the close";
    EXPECT_EQ(session->finish(), app::kExitPassed);
    EXPECT_EQ(framesSaved(save.path("closed.db")), 6);
}

// Each way of leaving the window (focus lost, minimised, hidden) during play pauses the mission
// in the frame that sees it, turns the sound off and flushes; no frame runs while the player is
// away; coming back runs frames again with the pause menu still up.
TEST(WindowSession, LeavingTheWindowPausesTheMissionAndStopsTheGameUntilBack) {
    struct Way {
        const char* name;
        Uint8 leave, back;
    };
    for (Way way : {Way{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                    Way{"minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                    Way{"hide", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        SCOPED_TRACE(way.name);
        std::string error;
        auto session = openGame("Game Play", error);
        ASSERT_TRUE(session) << error;
        engine::World& world = *session->world;
        session->backend->setFrameTime(kFrame);
        steps(*session, 150);  // the briefing, until START can be pressed
        ASSERT_TRUE(test_support::pressButton(world, "startbtn"));
        steps(*session, 30);
        mission::UIManager& ui = *mission::UIManager::instance(world);
        ASSERT_FALSE(ui.isPause);
        ASSERT_EQ(session->backend->mixer().duck(), 1.0f);

        SDL_Event leave = windowEvent(*session, way.leave);
        SDL_PushEvent(&leave);
        const auto before = world.time().frameCount;
        ASSERT_TRUE(session->step());
        EXPECT_EQ(world.time().frameCount, before + 1) << "the frame that sees the player go runs";
        EXPECT_TRUE(world.device().inBackground());
        EXPECT_TRUE(ui.isPause);
        EXPECT_TRUE(test_support::onlyObject(world, "pauseMenu").activeInHierarchy());
        EXPECT_EQ(session->backend->mixer().duck(), 0.0f);

        const double clock = world.time().unscaledTime;
        steps(*session, 20);
        EXPECT_EQ(world.time().frameCount, before + 1) << "no frame runs while away";
        EXPECT_EQ(world.time().unscaledTime, clock);

        SDL_Event back = windowEvent(*session, way.back);
        SDL_PushEvent(&back);
        ASSERT_TRUE(session->step());
        EXPECT_EQ(world.time().frameCount, before + 2);
        EXPECT_FALSE(world.device().inBackground());
        EXPECT_EQ(session->backend->mixer().duck(), 1.0f);
        EXPECT_TRUE(ui.isPause) << "the player resumes from the pause menu";
        EXPECT_EQ(session->finish(), app::kExitPassed);
    }
}

// In the menus leaving only quiets the game and stops it; the menu is as it was on return, and
// the first frame back is an ordinary frame, not the time spent away.
TEST(WindowSession, LeavingAMenuOnlyQuietsAndStopsIt) {
    std::string error;
    auto session = openGame("Gun Selection", error);
    ASSERT_TRUE(session) << error;
    engine::World& world = *session->world;
    steps(*session, 30);
    const std::string scene = world.activeScene()->name();
    const double scale = world.time().timeScale();

    SDL_Event leave = windowEvent(*session, SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&leave);
    ASSERT_TRUE(session->step());
    EXPECT_EQ(session->backend->mixer().duck(), 0.0f);
    const auto frames = world.time().frameCount;
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ASSERT_TRUE(session->step());
    }
    EXPECT_EQ(world.time().frameCount, frames);

    SDL_Event back = windowEvent(*session, SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&back);
    ASSERT_TRUE(session->step());
    EXPECT_EQ(world.time().frameCount, frames + 1);
    EXPECT_LE(session->backend->frameTime(), kFrame) << "the time away is not one long frame";
    EXPECT_EQ(world.activeScene()->name(), scene);
    EXPECT_EQ(world.time().timeScale(), scale);
    EXPECT_EQ(session->backend->mixer().duck(), 1.0f);
    EXPECT_EQ(session->finish(), app::kExitPassed);
}

// A browser runs no frame while its page is hidden: gone and back between two frames still
// pauses the mission, in the one frame that follows, and the game then runs on.
TEST(WindowSession, ATripAwayBetweenTwoFramesStillPausesTheMission) {
    std::string error;
    auto session = openGame("Game Play", error);
    ASSERT_TRUE(session) << error;
    engine::World& world = *session->world;
    session->backend->setFrameTime(kFrame);
    steps(*session, 150);
    ASSERT_TRUE(test_support::pressButton(world, "startbtn"));
    steps(*session, 30);
    mission::UIManager& ui = *mission::UIManager::instance(world);
    ASSERT_FALSE(ui.isPause);

    SDL_Event hidden = windowEvent(*session, SDL_WINDOWEVENT_HIDDEN);
    SDL_Event shown = windowEvent(*session, SDL_WINDOWEVENT_SHOWN);
    SDL_PushEvent(&hidden);
    SDL_PushEvent(&shown);
    const auto before = world.time().frameCount;
    ASSERT_TRUE(session->step());
    EXPECT_TRUE(ui.isPause);
    EXPECT_TRUE(world.device().inBackground());
    EXPECT_EQ(session->backend->mixer().duck(), 0.0f);
    ASSERT_TRUE(session->step());
    EXPECT_EQ(world.time().frameCount, before + 2);
    EXPECT_FALSE(world.device().inBackground());
    EXPECT_EQ(session->backend->mixer().duck(), 1.0f);
    EXPECT_TRUE(ui.isPause);
    EXPECT_EQ(session->finish(), app::kExitPassed);
}

// A second copy of the game finds the save held by the first: its dialog says so in a sentence
// of its own.
TEST(SaveInUse, TheDialogSaysWhichSaveIsHeldInOneSentence) {
    TempSave dir;
    const std::string path = dir.path("held.db");
    std::ostringstream err;
    auto first = engine::openSettingsStore(path, err);
    ASSERT_TRUE(first);
    std::string inUse;
    EXPECT_FALSE(engine::openSettingsStore(path, err, &inUse));
    EXPECT_EQ(app::saveInUseMessage(inUse),
              "The save " + path + " is in use by another running copy of the game; close it first.");
    EXPECT_EQ(app::saveInUseMessage("the save x.db is held."), "The save x.db is held.");
}

namespace {

// Runs `child` in a forked process and gives its exit status, or -1 when it did not end within
// five seconds of `poke` (it is then killed). `child` writes one byte to the pipe when ready.
int exitOfChild(const std::function<void(int ready)>& child, const std::function<void(pid_t)>& poke) {
    int ready[2];
    if (::pipe(ready) != 0) return -2;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        child(ready[1]);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) poke(pid);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void signalReady(int fd) {
    const char byte = 1;
    if (::write(fd, &byte, 1) != 1) ::_exit(99);
}

}  // namespace

// The dialog waits in its own loop for OK and never asks for the stop signals: while it shows, a
// stop signal ends the game at once with the signal's status. Before and after, the signals only
// ask the game to stop, as they do in play.
TEST(SaveInUse, AStopSignalEndsTheGameAtOnceWhileTheDialogWaits) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const int status = exitOfChild(
            [](int ready) {
                app::installStopSignals();
                app::runEndingAtOnceOnStop([ready] {
                    signalReady(ready);
                    for (;;) ::sleep(1);  // a dialog that waits for OK, whatever interrupts it
                });
            },
            [signal](pid_t pid) { ::kill(pid, signal); });
        EXPECT_EQ(status, 128 + signal);
    }

    // A signal that came before the dialog: it is not shown, the stop is still there to be seen.
    EXPECT_EQ(exitOfChild(
                  [](int ready) {
                      app::installStopSignals();
                      ::raise(SIGTERM);
                      const bool shown = app::runEndingAtOnceOnStop([] {});
                      signalReady(ready);
                      ::_exit(!shown && app::stopSignal() == SIGTERM ? 7 : 1);
                  },
                  [](pid_t) {}),
              7);
    // Once the dialog is closed, a signal asks again instead of ending the process.
    EXPECT_EQ(exitOfChild(
                  [](int ready) {
                      app::installStopSignals();
                      const bool shown = app::runEndingAtOnceOnStop([] {});
                      ::raise(SIGTERM);
                      signalReady(ready);
                      ::_exit(shown && app::stopSignal() == SIGTERM ? 8 : 1);
                  },
                  [](pid_t) {}),
              8);
}
