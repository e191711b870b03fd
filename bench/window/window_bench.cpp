// window_bench.cpp: the game's window as the player gets it, measured the way bare_window
// measures the bare SDL2 + OpenGL + Dear ImGui window: the time to the first presented frame
// (the splash) and frames per second in the main menu; or, with --mission, frames per second in
// a mission at that level with all its soldiers alive and acting, and the world's draw calls.
// --world-pixels holds the 3D world to that many pixels, as a browser on a phone does.
//
//   window_bench [--size WxH] [--frames N] [--since-ns NS] [--mission LEVEL] [--world-pixels N]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/window_session.h"
#include "bench/window/bench_clock.h"
#include "mission/ui_manager.h"
#include "platform/engine/scene.h"
#include "platform/store/memory_settings_store.h"
#include "progress/keys.h"

namespace {

// Takes `--mission LEVEL` and `--world-pixels N` out of the arguments, leaving the shared ones
// for the shared parser.
bool takeOwnArgs(int& argc, char** argv, int& level, std::int64_t& worldPixels) {
    std::vector<char*> kept{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--world-pixels") {
            worldPixels = i + 1 < argc ? std::atoll(argv[i + 1]) : -1;
            if (worldPixels < 0) {
                std::fprintf(stderr, "window_bench: --world-pixels needs a number of pixels, 0 for no limit\n");
                return false;
            }
            ++i;
            continue;
        }
        if (a != "--mission") {
            kept.push_back(argv[i]);
            continue;
        }
        const int n = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (n < 1 || n > 30) {
            std::fprintf(stderr, "window_bench: --mission needs a level from 1 to 30\n");
            return false;
        }
        level = n;
        ++i;
    }
    argc = static_cast<int>(kept.size());
    for (int i = 0; i < argc; ++i) argv[i] = kept[static_cast<std::size_t>(i)];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int mission = 0;
    std::int64_t worldPixels = 0;
    if (!takeOwnArgs(argc, argv, mission, worldPixels)) return 2;
    bench::WindowBenchArgs args;
    if (!bench::parseWindowBenchArgs(argc, argv, args)) return 2;

    app::Options options;
    options.width = args.width;
    options.height = args.height;
    options.worldPixelBudget = worldPixels;
    // The menu, not the splash, is what the frame rate is measured in; the first frame is the
    // splash, as for a player.
    app::RunSetup setup;
    setup.registerScenes = registerGameScenes;
    std::ostringstream log;  // the game's log lines are not part of the measure
    std::string error;
    // A fresh install's progress, and no save of the player's is touched.
    auto session =
        app::openWindowSession(options, setup, log, std::cerr, error, std::make_unique<engine::MemorySettingsStore>());
    if (!session) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 2;
    }
    sdl::SdlBackend& backend = *session->backend;
    backend.setFrameTime(1.0 / 60.0);
    bench::FrameClock clock(args);
    backend.runFrame();
    backend.presentNow();
    clock.presented();
    if (mission == 0) {
        session->world->loadSceneNow("Gun Selection");
        for (int frame = 1; frame < args.frames; ++frame) {
            backend.runFrame();
            backend.presentNow();
            clock.presented();
        }
        clock.report("window_bench");
        return 0;
    }

    // The mission: past its briefing (which freezes the world) before anything is counted.
    engine::World& world = *session->world;
    world.settings().writeInt(progress::keys::UnlockedLevel, mission);
    world.settings().writeInt(progress::keys::Level, mission);
    world.loadSceneNow("Game Play");
    for (int frame = 0; frame < 150; ++frame) {
        backend.runFrame();
        backend.presentNow();
    }
    engine::GameObject* manager = world.activeScene() ? world.activeScene()->find("UIManager") : nullptr;
    auto* ui = manager ? manager->getComponent<mission::UIManager>() : nullptr;
    if (!ui) {
        std::fprintf(stderr, "window_bench: the mission has no UIManager to start it\n");
        return 2;
    }
    ui->skipbtn();
    bench::FrameClock play(args);
    long long drawCalls = 0;
    int drawn = 0, most = 0;
    for (int frame = 0; frame < args.frames; ++frame) {
        backend.runFrame();
        backend.presentNow();
        play.presented();
        const int calls = backend.worldDrawCalls();
        if (frame >= args.warmup) {
            drawCalls += calls;
            ++drawn;
        }
        most = calls > most ? calls : most;
    }
    play.report("window_bench_mission");
    const auto [worldW, worldH] = backend.worldDrawnSize();
    std::printf("window_bench_mission level=%d draw_calls_mean=%.1f draw_calls_max=%d world=%dx%d\n", mission,
                drawn ? static_cast<double>(drawCalls) / drawn : 0.0, most, worldW, worldH);
    return 0;
}
