// playtest_mode.h: `squadstrike --headless --playtest LEVELS`, the simulated player's table.
#pragma once

#include <ostream>

#include "runner/run_options.h"
#include "runner/scenario_runner.h"

namespace app {

inline constexpr int kDefaultPlaytestRuns = 20;
inline constexpr std::uint32_t kDefaultPlaytestSeed = 1;

// Plays every level asked for, options.playtestRuns times each (run i seeded options.seed + i),
// on all the machine's cores, and prints one summary line per level in the order asked.
// Returns runner::kExitPassed, or runner::kExitUsage with one line on `err` for bad levels.
int runPlaytest(const runner::Options& options, std::ostream& out, std::ostream& err, const runner::RunSetup& setup);

}  // namespace app
