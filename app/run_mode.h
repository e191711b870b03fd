// run_mode.h: the executable's whole command line: help, a scripted headless run, or the window.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run_setup.h"

namespace app {

// The windowed player, handed in by main so that tests can run the command line without one.
using WindowedPlayer = std::function<int(const Options&, const RunSetup&, std::ostream&, std::ostream&)>;

// Options, then the mode they ask for. Returns the exit status. Without a player, a run that
// asks for the window says the windowed player is not built and returns kExitUsage.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunSetup& setup,
                   const WindowedPlayer& windowed = {});

}  // namespace app
