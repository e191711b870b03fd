// windowed.h: the game in a window, from the splash or driven by a scenario script.
#pragma once

#include <ostream>
#include <string>

#include "app/options.h"
#include "app/run_setup.h"

namespace app {

// Opens the window at the options' size and plays until it is closed, or, with a script, runs
// the script through the window (the setup's scenes and commands, a window as the driver).
// Returns the exit status: 0 when closed or the scenario passed, 1 a failed check, 2 when no
// window can be opened or the script is bad.
int runWindowed(const Options& options, const RunSetup& setup, std::ostream& out, std::ostream& err);

// The dialog's text for the store's line about a save held by another copy ("the save ... is in
// use ...; close it first"): a sentence of its own, capitalised and closed with a full stop.
std::string saveInUseMessage(const std::string& line);

}  // namespace app
