// mission_frame_bench.cpp: one frame of the real mission scene in play, with its squad on the map.
#include <benchmark/benchmark.h>

#include "mission/ui_manager.h"
#include "platform/engine/world.h"
#include "platform/squad/squad_settings.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"

namespace {

void BM_MissionFrame(benchmark::State& state) {
    engine::World world;
    scenes::registerGameScenes(world);
    world.settings().writeInt(progress::keys::Level, static_cast<int>(state.range(0)));
    world.settings().writeInt(progress::keys::Vehicle, 6);
    world.loadSceneNow(progress::scenes::GamePlay);
    // Past the briefing and into play, with the soldiers thinking but not killing the player.
    for (int i = 0; i < 140; ++i) world.runFrame(1.0 / 60);
    world.time().setTimeScale(1);
    squad::setAiEnabled(world, state.range(1) != 0);
    mission::UIManager* ui = mission::UIManager::instance(world);
    for (auto _ : state) {
        // Keep the mission going however long the measurement runs: the clock never runs out.
        if (ui->mytime < 60) ui->mytime = 300;
        world.runFrame(1.0 / 60);
    }
    state.counters["objects"] = static_cast<double>(world.activeScene()->objectCount());
}

}  // namespace

// (level, AI on): level 2 has a small squad, level 30 the largest.
BENCHMARK(BM_MissionFrame)->Args({2, 1})->Args({2, 0})->Args({30, 1})->Args({30, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
