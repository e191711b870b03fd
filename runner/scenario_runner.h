// scenario_runner.h: runs a scenario script against the game.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/frame_driver.h"
#include "platform/engine/world.h"
#include "runner/command_table.h"
#include "runner/run_options.h"
#include "runner/script.h"

namespace runner {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;    // a bad command line or script, or a game that cannot start
inline constexpr int kExitUnsaved = 3;  // the run ended, but progress it made could not be saved
// A run stopped by a signal exits with kExitSignalBase + the signal number, as a shell reports it.
inline constexpr int kExitSignalBase = 128;

// Makes the backend a run's frames go through, for a world that is ready but has no scene yet.
// On failure returns null with one line in `error`.
using DriverFactory =
    std::function<std::unique_ptr<backend::FrameDriver>(engine::World&, const Options&, std::string& error)>;

// What the executable (or a test) brings: its scenes, the commands beyond the core ones, and
// the backend the frames run through.
struct RunSetup {
    std::function<void(engine::World&)> registerScenes;
    // Called after registerCoreCommands; later layers add theirs here.
    std::function<void(CommandTable&)> registerCommands;
    // Unset: the headless backend, at the options' size if one is given.
    DriverFactory makeDriver;
    // Whether the driver's frames are drawn. Scripts that need a drawn frame (screenshot) are
    // refused when the file is read if they are not.
    bool driverDraws = false;
    // The signal that asked the game to stop (0: none), asked before every frame. Unset: never.
    std::function<int()> stopSignal;
};

// Every command the setup's table holds, one line each, for --help.
std::string commandHelp(const RunSetup& setup);

// Reads the script named by `options`, then runs it. An unreadable or bad script is one line
// on `err` and kExitUsage, before anything runs.
int runScriptFile(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup);

// Runs a parsed script; `options` supplies the save path, seed, device and first scene.
int runScenario(const Script& script, const Options& options, std::ostream& out, std::ostream& err,
                const RunSetup& setup);

}  // namespace runner
