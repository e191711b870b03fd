// main.cpp: the squadstrike executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/game_commands.h"
#include "app/game_scenes.h"
#include "app/scenario_runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    runner::RunSetup setup;
    setup.registerScenes = registerGameScenes;
    setup.registerCommands = runner::registerGameCommands;
    return runner::runCommandLine(args, std::cout, std::cerr, setup);
}
