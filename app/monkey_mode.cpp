// monkey_mode.cpp
#include "app/monkey_mode.h"

#include <optional>
#include <sstream>

#include "app/exit_codes.h"
#include "runner/monkey/monkey_run.h"
#include "runner/script.h"

namespace app {
namespace {

// Turns a soak run into a one-line script for the ordinary scenario runner. runMonkey adds a
// monkey command to the setup's own commands, writes the line that calls it and runs that script.
// The command is handed a callback to replay, which plays a script in a fresh game and returns the
// last line it printed.
std::string lastLine(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    // For "a\nb\n" the loop leaves end at 3, the search back from index 2 finds the newline at 1,
    // and "b" is returned.
    std::size_t begin = text.rfind('\n', end == 0 ? 0 : end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(begin, end - begin);
}

// Plays a reproducing script as `--headless --script` would, in memory, on the run's screen
// and device, and gives its verdict line.
std::string replay(const std::string& text, const Options& options, const RunSetup& setup) {
    // Built from the caller's setup, not runMonkey's extended one, so the replayed script cannot
    // use the monkey command registered there.
    const runner::ScenarioGame game = scenarioGame(setup);
    const runner::CommandTable table = runner::commandTable(game);
    runner::Script script;
    std::string error;
    if (!runner::parseScript(text, "replay", table, script, error)) return error;
    runner::ScenarioStart start = scenarioStart(options);
    // Keeps the replay off the save file that the monkey run itself was given.
    start.savePath.reset();
    std::ostringstream out, err;
    runner::runScenario(script, start, out, err, game);
    return lastLine(out.str());
}

}  // namespace

int runMonkey(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup) {
    std::optional<monkey::Finding> finding;
    RunSetup monkeySetup = setup;
    monkeySetup.registerCommands = [&](runner::CommandTable& table) {
        if (setup.registerCommands) setup.registerCommands(table);
        monkey::registerMonkeyCommand(table, finding,
                                      [&](const std::string& script) { return replay(script, options, setup); });
    };
    const runner::ScenarioGame game = scenarioGame(monkeySetup);
    const runner::CommandTable table = runner::commandTable(game);
    const std::uint32_t seed = options.seed.value_or(kDefaultMonkeySeed);
    runner::ScenarioStart start = scenarioStart(options);
    start.seed = seed;
    runner::Script script;
    std::string error;
    // monkeyEvents must be set, which runCommandLine checks first; 500 events without --seed give
    // "monkey 500 1".
    const std::string line = "monkey " + std::to_string(*options.monkeyEvents) + " " + std::to_string(seed);
    if (!runner::parseScript(line, "monkey", table, script, error)) {
        err << "squadstrike: " << error << '\n';
        return kExitUsage;
    }
    return exitStatus(runner::runScenario(script, start, out, err, game));
}

}  // namespace app
