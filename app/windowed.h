// windowed.h: the game in a window, from the splash or driven by a scenario script.
#pragma once

#include <ostream>

#include "runner/run_options.h"
#include "runner/scenario_runner.h"

namespace app {

// Opens the window at the options' size and plays until it is closed, or, with a script, runs
// the script through the window (the setup's scenes and commands, a window as the driver).
// Returns the exit status: 0 when closed or the scenario passed, 1 a failed check, 2 when no
// window can be opened or the script is bad.
int runWindowed(const runner::Options& options, const runner::RunSetup& setup, std::ostream& out, std::ostream& err);

}  // namespace app
