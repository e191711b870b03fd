// main.cpp: the squadstrike executable: the game's scenes and commands, then the mode the
// command line asks for.
#include <iostream>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/run_mode.h"
#include "app/stop_signals.h"
#include "app/windowed.h"
#include "runner/game_commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::RunSetup setup;
    setup.registerScenes = registerGameScenes;
    setup.registerCommands = runner::registerGameCommands;
    app::installStopSignals();
    setup.stopSignal = app::stopSignal;
    return app::runCommandLine(args, std::cout, std::cerr, setup, app::runWindowed);
}
