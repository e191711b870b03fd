// run_setup.cpp
#include "app/run_setup.h"

#include <utility>

namespace app {

// Translates the options and the setup into the two values the scenario runner takes: how a run
// starts and which game it plays. Callers may still change the start, as the monkey run does with
// its seed.
runner::ScenarioStart scenarioStart(const Options& options) {
    runner::ScenarioStart start;
    start.savePath = options.savePath;
    start.seed = options.seed;
    start.scene = options.scene;
    start.screenWidth = options.width;
    start.screenHeight = options.height;
    start.reachability = options.reachability;
    start.platform = options.platform;
    start.graphics = options.graphics;
    return start;
}

runner::ScenarioGame scenarioGame(const RunSetup& setup, runner::DriverFactory driver, bool driverDraws) {
    runner::ScenarioGame game;
    // The functions are copied, so anything they capture by reference must outlive the game.
    game.registerScenes = setup.registerScenes;
    game.registerCommands = setup.registerCommands;
    game.stopSignal = setup.stopSignal;
    game.makeDriver = std::move(driver);
    game.driverDraws = driverDraws;
    return game;
}

}  // namespace app
