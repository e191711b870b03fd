// scenario_runner.h: runs a scenario script against the game.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runner/command_table.h"
#include "runner/run_options.h"
#include "runner/script.h"
#include "platform/engine/world.h"

namespace runner {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;  // a bad command line or script, or a game that cannot start

// What the executable (or a test) brings: its scenes, and the commands beyond the core ones.
struct RunSetup {
    std::function<void(engine::World&)> registerScenes;
    // Called after registerCoreCommands; later layers add theirs here.
    std::function<void(CommandTable&)> registerCommands;
};

// Every command the setup's table holds, one line each, for --help.
std::string commandHelp(const RunSetup& setup);

// Reads the script named by `options`, then runs it. An unreadable or bad script is one line
// on `err` and kExitUsage, before anything runs.
int runScriptFile(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup);

// Runs a parsed script; `options` supplies the save path, seed and first scene.
int runScenario(const Script& script, const Options& options, std::ostream& out, std::ostream& err,
                const RunSetup& setup);

}  // namespace runner
