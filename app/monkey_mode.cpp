// monkey_mode.cpp
#include "app/monkey_mode.h"

#include <optional>
#include <sstream>

#include "runner/core_commands.h"
#include "runner/monkey/monkey_run.h"
#include "runner/script.h"

namespace app {
namespace {

// Runs the random-input mode as an ordinary scenario whose script is the single line "monkey
// EVENTS SEED". runMonkey adds the monkey command to the setup's own commands and gives it a
// callback to replay, which parses a reproducing script, runs it with its output captured and
// returns the last line of that output. The replay uses the caller's setup, without the monkey
// command, so a replay cannot start another monkey run.
std::string lastLine(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    // For "a\nb\n" the end moves back to 3, the search from index 2 finds the break at 1, and the
    // result is "b".
    std::size_t begin = text.rfind('\n', end == 0 ? 0 : end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(begin, end - begin);
}

// The core commands go in first, so a setup command that reuses one of their names makes
// CommandTable::add throw.
runner::CommandTable tableFor(const runner::RunSetup& setup) {
    runner::CommandTable table;
    runner::registerCoreCommands(table);
    if (setup.registerCommands) setup.registerCommands(table);
    return table;
}

// Plays a reproducing script as `--headless --script` would, in memory, on the run's screen
// and device, and gives its verdict line.
std::string replay(const std::string& text, const runner::Options& options, const runner::RunSetup& setup) {
    const runner::CommandTable table = tableFor(setup);
    runner::Script script;
    std::string error;
    if (!runner::parseScript(text, "replay", table, script, error)) return error;
    runner::Options o = options;
    // The replay must neither start from nor write to the save file that the monkey run was given.
    o.savePath.reset();
    o.monkeyEvents.reset();
    std::ostringstream out, err;
    runner::runScenario(script, o, out, err, setup);
    return lastLine(out.str());
}

}  // namespace

int runMonkey(const runner::Options& options, std::ostream& out, std::ostream& err, const runner::RunSetup& setup) {
    std::optional<monkey::Finding> finding;
    runner::RunSetup monkeySetup = setup;
    // The lambdas hold `finding`, `options` and `setup` by reference; all three live until
    // runScenario has returned.
    monkeySetup.registerCommands = [&](runner::CommandTable& table) {
        if (setup.registerCommands) setup.registerCommands(table);
        monkey::registerMonkeyCommand(table, finding,
                                      [&](const std::string& script) { return replay(script, options, setup); });
    };
    const runner::CommandTable table = tableFor(monkeySetup);
    const std::uint32_t seed = options.seed.value_or(kDefaultMonkeySeed);
    runner::Options o = options;
    o.seed = seed;
    runner::Script script;
    std::string error;
    // `monkeyEvents` must hold a value, which runCommandLine checks before it calls. 500 events
    // without --seed give "monkey 500 1".
    const std::string line = "monkey " + std::to_string(*options.monkeyEvents) + " " + std::to_string(seed);
    if (!runner::parseScript(line, "monkey", table, script, error)) {
        err << "squadstrike: " << error << '\n';
        return runner::kExitUsage;
    }
    return runner::runScenario(script, o, out, err, monkeySetup);
}

}  // namespace app
