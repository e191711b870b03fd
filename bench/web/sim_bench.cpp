// sim_bench.cpp: the simulation step alone, the same code natively and in a browser page: a
// headless world playing the level-30 mission (past its briefing, every soldier acting), N frames
// at a fixed 1/60 s, timed in batches. Prints one line per batch and the median:
//   sim_bench level=30 frames=N batch_ms_per_frame=... median_ms_per_frame=... scene="Game Play"
//
//   sim_bench [--frames N] [--batches B]
// In the page (bench/web/sim.html) the line goes to the console, where bench/web/bench.js reads it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mission/ui_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/squad/squad_settings.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"

namespace {

constexpr int kLevel = 30;
constexpr double kFrameTime = 1.0 / 60;

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 5000, batches = 5;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (a == "--frames" && value > 0) {
            frames = value;
        } else if (a == "--batches" && value > 0) {
            batches = value;
        } else {
            std::fprintf(stderr, "sim_bench: bad argument \"%s\" (expected --frames N, --batches B, N and B > 0)\n",
                         a.c_str());
            return 2;
        }
    }

    // As bench/mission_frame_bench.cpp sets up the mission: the last gun, past the briefing.
    engine::World world;
    scenes::registerGameScenes(world);
    world.settings().writeInt(progress::keys::UnlockedLevel, kLevel);
    world.settings().writeInt(progress::keys::Level, kLevel);
    world.settings().writeInt(progress::keys::Vehicle, 6);
    world.loadSceneNow(progress::scenes::GamePlay);
    for (int i = 0; i < 140; ++i) world.runFrame(kFrameTime);
    world.time().setTimeScale(1);
    squad::setAiEnabled(world, true);
    mission::UIManager* ui = mission::UIManager::instance(world);
    if (ui == nullptr) {
        std::fprintf(stderr, "sim_bench: the mission scene has no UIManager\n");
        return 2;
    }

    std::vector<double> perFrame;
    for (int b = 0; b < batches; ++b) {
        const double start = nowMs();
        for (int f = 0; f < frames; ++f) {
            // The clock never runs out, however long the batches take.
            if (ui->mytime < 60) ui->mytime = 300;
            world.runFrame(kFrameTime);
        }
        perFrame.push_back((nowMs() - start) / frames);
    }
    std::string each;
    for (double ms : perFrame) each += (each.empty() ? "" : ",") + std::to_string(ms);
    std::vector<double> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const engine::Scene* scene = world.activeScene();
    std::printf("sim_bench level=%d frames=%d batch_ms_per_frame=%s median_ms_per_frame=%.5f scene=\"%s\"\n", kLevel,
                frames, each.c_str(), median, scene ? scene->name().c_str() : "");
    std::fflush(stdout);
    return 0;
}
