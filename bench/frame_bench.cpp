// frame_bench.cpp: the cost of one engine frame, empty and with 1,000 busy objects.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"

namespace {

class Tick : public engine::Behaviour<Tick> {
public:
    static constexpr std::string_view kClassName = "Tick";
    int ticks = 0;
    // A single increment, so the measured time is nearly all the engine's own cost per object.
    void onUpdate() override { ++ticks; }
};

// Scene building and the first frame come before the timed loop, so neither counts in the result.
void runFrames(benchmark::State& state, int objects) {
    engine::World world;
    world.registerScene("Bench", 0, [objects](engine::Scene& s) {
        for (int i = 0; i < objects; ++i) s.create("o" + std::to_string(i)).addComponent<Tick>();
    });
    world.loadSceneNow("Bench");
    world.runFrame(1.0 / 60);  // starts
    for (auto _ : state) world.runFrame(1.0 / 60);
    // One item is one object in one frame: 1,000 objects over 500 iterations give 500,000, the
    // empty scene 0.
    state.SetItemsProcessed(state.iterations() * objects);
}

void BM_FrameEmptyScene(benchmark::State& state) { runFrames(state, 0); }
void BM_Frame1000Objects(benchmark::State& state) { runFrames(state, 1000); }

}  // namespace

BENCHMARK(BM_FrameEmptyScene);
BENCHMARK(BM_Frame1000Objects);
BENCHMARK_MAIN();
