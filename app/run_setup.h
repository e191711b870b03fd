// run_setup.h: what the executable (or a test) brings to a run, whatever the mode, and how a
// scenario is started from the options.
#pragma once

#include <functional>

#include "app/options.h"
#include "platform/engine/world.h"
#include "runner/command_table.h"
#include "runner/scenario_runner.h"

namespace app {

struct RunSetup {
    std::function<void(engine::World&)> registerScenes;
    // Called after the runner's core commands; the game's own commands are added here.
    std::function<void(runner::CommandTable&)> registerCommands;
    // The signal that asked the game to stop (0: none), asked before every frame. Unset: never.
    std::function<int()> stopSignal;
};

// `setup` with what the options ask of the game's scenes: the missions pinned to --map's map.
RunSetup forOptions(const RunSetup& setup, const Options& options);

// The save, seed, device, first scene and headless screen the options name.
runner::ScenarioStart scenarioStart(const Options& options);

// The setup's scenes, commands and stop signal, played on `driver` (unset: the headless backend).
runner::ScenarioGame scenarioGame(const RunSetup& setup, runner::DriverFactory driver = {}, bool driverDraws = false);

}  // namespace app
