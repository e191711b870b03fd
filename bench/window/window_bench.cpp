// window_bench.cpp: the game's window as the player gets it, measured the way bare_window
// measures the bare SDL2 + OpenGL + Dear ImGui window: the time to the first presented frame
// (the splash) and frames per second in the main menu.
//
//   window_bench [--size WxH] [--frames N] [--since-ns NS]
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_scenes.h"
#include "app/window_session.h"
#include "bench/window/bench_clock.h"
#include "platform/store/memory_settings_store.h"

int main(int argc, char** argv) {
    bench::WindowBenchArgs args;
    if (!bench::parseWindowBenchArgs(argc, argv, args)) return 2;

    runner::Options options;
    options.width = args.width;
    options.height = args.height;
    // The menu, not the splash, is what the frame rate is measured in; the first frame is the
    // splash, as for a player.
    runner::RunSetup setup;
    setup.registerScenes = registerGameScenes;
    std::ostringstream log;  // the game's log lines are not part of the measure
    std::string error;
    // A fresh install's progress, and no save of the player's is touched.
    auto session = app::openWindowSession(options, setup, log, std::cerr, error,
                                          std::make_unique<engine::MemorySettingsStore>());
    if (!session) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 2;
    }
    session->backend->setFrameTime(1.0 / 60.0);
    bench::FrameClock clock(args);
    session->backend->runFrame();
    session->backend->presentNow();
    clock.presented();
    session->world->loadSceneNow("Gun Selection");
    for (int frame = 1; frame < args.frames; ++frame) {
        session->backend->runFrame();
        session->backend->presentNow();
        clock.presented();
    }
    clock.report("window_bench");
    return 0;
}
