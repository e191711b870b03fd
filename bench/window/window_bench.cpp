// window_bench.cpp: the game's window as the player gets it, measured the way bare_window
// measures the bare SDL2 + OpenGL + Dear ImGui window: the time to the first presented frame
// (the splash) and frames per second in the main menu; or, with --mission, frames per second and
// the process's CPU time per frame in a mission at that level with all its soldiers alive and
// acting, and the world's draw calls. --map fights the mission on another map than its level's,
// --graphics pins the setting it is drawn at (as the game's own --graphics pins it),
// --world-pixels holds the 3D world to that many pixels, as a browser on a phone does.
//
//   window_bench [--size WxH] [--frames N] [--since-ns NS] [--mission LEVEL] [--map NAME]
//                [--graphics low|medium|high] [--world-pixels N]
//
// A mission prints one line (the fields in this order, run.sh reads them by name):
//   window_bench_mission map=NAME graphics=SETTING level=N fps=FPS cpu_ms=MS
//                        draw_calls_mean=N draw_calls_max=N world=WxH frames=N
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_scenes.h"
#include "app/window_session.h"
#include "bench/window/bench_clock.h"
#include "mission/ui_manager.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/scene.h"
#include "platform/store/memory_settings_store.h"
#include "progress/keys.h"
#include "scenes/map_pin.h"

namespace {

struct OwnArgs {
    int level = 0;  // 0: the menu, not a mission
    std::int64_t worldPixels = 0;
    std::optional<scenes::MapId> map;
    std::optional<engine::GraphicsQuality> graphics;
};

std::optional<engine::GraphicsQuality> graphicsNamed(std::string_view name) {
    for (int q = 0; q < engine::kGraphicsQualityCount; ++q) {
        const auto quality = static_cast<engine::GraphicsQuality>(q);
        if (engine::graphicsQualityName(quality) == name) return quality;
    }
    return std::nullopt;
}

std::string_view shortNameOf(scenes::MapId id) {
    for (const auto& [name, map] : scenes::kMapShortNames)
        if (map == id) return name;
    return "?";
}

// Takes `--mission`, `--map`, `--graphics` and `--world-pixels` out of the arguments, leaving the
// shared ones for the shared parser.
bool takeOwnArgs(int& argc, char** argv, OwnArgs& own) {
    std::vector<char*> kept{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--world-pixels") {
            own.worldPixels = i + 1 < argc ? std::atoll(value) : -1;
            if (own.worldPixels < 0) {
                std::fprintf(stderr, "window_bench: --world-pixels needs a number of pixels, 0 for no limit\n");
                return false;
            }
        } else if (a == "--mission") {
            const int n = std::atoi(value);
            if (n < 1 || n > 30) {
                std::fprintf(stderr, "window_bench: --mission needs a level from 1 to 30\n");
                return false;
            }
            own.level = n;
        } else if (a == "--map") {
            own.map = scenes::mapNamed(value);
            if (!own.map) {
                std::fprintf(stderr, "window_bench: --map must be compound, village or outpost, got \"%s\"\n", value);
                return false;
            }
        } else if (a == "--graphics") {
            own.graphics = graphicsNamed(value);
            if (!own.graphics) {
                std::fprintf(stderr, "window_bench: --graphics must be low, medium or high, got \"%s\"\n", value);
                return false;
            }
        } else {
            kept.push_back(argv[i]);
            continue;
        }
        ++i;
    }
    if ((own.map || own.graphics) && own.level == 0) {
        std::fprintf(stderr, "window_bench: --map and --graphics belong to a mission: add --mission LEVEL\n");
        return false;
    }
    argc = static_cast<int>(kept.size());
    for (int i = 0; i < argc; ++i) argv[i] = kept[static_cast<std::size_t>(i)];
    return true;
}

// The CPU time of the whole process, every thread (llvmpipe's render threads draw the frame).
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    OwnArgs own;
    if (!takeOwnArgs(argc, argv, own)) return 2;
    const int mission = own.level;
    bench::WindowBenchArgs args;
    if (!bench::parseWindowBenchArgs(argc, argv, args)) return 2;

    app::Options options;
    options.width = args.width;
    options.height = args.height;
    options.worldPixelBudget = own.worldPixels;
    options.map = own.map;
    // Fixed for the run, as the game's own --graphics fixes it: no choice from frame times, no
    // lowering while the mission runs slow.
    options.graphics = own.graphics;
    // The menu, not the splash, is what the frame rate is measured in; the first frame is the
    // splash, as for a player.
    app::RunSetup game;
    game.registerScenes = registerGameScenes;
    const app::RunSetup setup = app::forOptions(game, options);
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
    double cpuFrom = processCpuSeconds(), cpuTo = cpuFrom;
    for (int frame = 0; frame < args.frames; ++frame) {
        backend.runFrame();
        backend.presentNow();
        play.presented();
        // Over the same frames as the frame rate: from the end of the warm-up's last frame.
        if (frame == args.warmup) cpuFrom = processCpuSeconds();
        const int calls = backend.worldDrawCalls();
        if (frame >= args.warmup) {
            drawCalls += calls;
            ++drawn;
        }
        most = calls > most ? calls : most;
    }
    cpuTo = processCpuSeconds();
    const int steadyFrames = args.frames - 1 - args.warmup;
    const auto [worldW, worldH] = backend.worldDrawnSize();
    const std::string_view mapName = shortNameOf(scenes::missionMap(world, mission).id);
    const std::string_view graphics = engine::graphicsQualityName(world.renderQuality().level);
    std::printf(
        "window_bench_mission map=%.*s graphics=%.*s level=%d fps=%.1f cpu_ms=%.2f "
        "draw_calls_mean=%.1f draw_calls_max=%d world=%dx%d frames=%d\n",
        static_cast<int>(mapName.size()), mapName.data(), static_cast<int>(graphics.size()), graphics.data(), mission,
        play.fps(), steadyFrames > 0 ? (cpuTo - cpuFrom) * 1000.0 / steadyFrames : 0.0,
        drawn ? static_cast<double>(drawCalls) / drawn : 0.0, most, worldW, worldH, args.frames);
    return 0;
}
