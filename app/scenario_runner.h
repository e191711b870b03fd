// scenario_runner.h: runs a scenario script against the game on the headless backend.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/command_table.h"
#include "app/script.h"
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

// The whole executable: options, script, store, world, run. Returns the exit status.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunSetup& setup);

// Runs a parsed script; `options` supplies the save path, seed and first scene.
int runScenario(const Script& script, const Options& options, std::ostream& out, std::ostream& err,
                const RunSetup& setup);

}  // namespace runner
