// run_setup.cpp
#include "app/run_setup.h"

#include <utility>

namespace app {

RunSetup forOptions(const RunSetup& setup, const Options& options) {
    RunSetup out = setup;
    if (!options.map) return out;
    // With the scenes, so the pin is on the world before its first scene is built.
    out.registerScenes = [scenesOf = setup.registerScenes, map = *options.map](engine::World& world) {
        if (scenesOf) scenesOf(world);
        world.service<scenes::MapPin>().map = map;
    };
    return out;
}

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
    game.registerScenes = setup.registerScenes;
    game.registerCommands = setup.registerCommands;
    game.stopSignal = setup.stopSignal;
    game.makeDriver = std::move(driver);
    game.driverDraws = driverDraws;
    return game;
}

}  // namespace app
