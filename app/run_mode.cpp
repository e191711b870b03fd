// run_mode.cpp
#include "app/run_mode.h"

#include "app/command_line.h"
#include "app/exit_codes.h"
#include "app/monkey_mode.h"
#include "app/playtest_mode.h"

namespace app {
namespace {

// Parses the command line once, then passes control to a single mode and returns its exit status.
// Help comes first, then the window unless the run is headless, then monkey, playtest and script
// in that order. Messages about a bad command line go to `err` and end in kExitUsage.
constexpr const char* kProgram = "squadstrike";

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunSetup& given,
                   const WindowedPlayer& windowed) {
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        err << kProgram << ": " << error << " (see " << kProgram << " --help)\n";
        return kExitUsage;
    }
    // Done before the help branch because the command list is built from this setup, game commands
    // included.
    const RunSetup setup = forOptions(given, options);
    if (options.help) {
        out << usageText() << "\nscript commands (docs/scenarios.md):\n" << runner::commandHelp(scenarioGame(setup));
        return kExitPassed;
    }
    if (!options.headless) {
        // An empty std::function tests false, so a caller without a player falls through to the
        // message.
        if (windowed) return windowed(options, setup, out, err);
        err << kProgram << ": the windowed player is not built; run " << kProgram << " --headless --script FILE\n";
        return kExitUsage;
    }
    // Tested before the script, so a monkey or playtest run needs no script file.
    if (options.monkeyEvents) return runMonkey(options, out, err, setup);
    if (options.playtestLevels) return runPlaytest(options, out, err, setup);
    if (!options.script) {
        err << kProgram << ": --headless needs --script FILE, --monkey EVENTS or --playtest LEVELS (see " << kProgram
            << " --help)\n";
        return kExitUsage;
    }
    return exitStatus(runner::runScriptFile(*options.script, scenarioStart(options), out, err, scenarioGame(setup)));
}

}  // namespace app
