// main.cpp: the squadstrike executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/scenario_runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    runner::RunSetup setup;
    setup.registerScenes = registerGameScenes;
    // Commands of later layers join the core ones here, e.g. registerAdCommands(table).
    setup.registerCommands = [](runner::CommandTable& /*table*/) {};
    return runner::runCommandLine(args, std::cout, std::cerr, setup);
}
