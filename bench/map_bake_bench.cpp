// map_bake_bench.cpp: the corner light baked over each map as its mission opens.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/map_occlusion.h"
#include "scenes/scene_builders.h"

namespace {

void BM_BakeCornerLight(benchmark::State& state) {
    engine::World world;
    scenes::registerGameScenes(world);
    world.settings().writeInt(progress::keys::Level, static_cast<int>(state.range(0)));
    world.loadSceneNow(progress::scenes::GamePlay);
    engine::GameObject* map = world.activeScene()->find("map");
    for (auto _ : state) scenes::game_play::bakeCornerLight(*map);
    state.counters["objects"] = static_cast<double>(world.activeScene()->objectCount());
}

}  // namespace

// A level of each map: the supply compound, the village street, the desert outpost.
BENCHMARK(BM_BakeCornerLight)->Arg(2)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
