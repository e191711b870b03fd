// playtest_mode.h: `squadstrike --headless --playtest LEVELS`, the simulated player's table.
#pragma once

#include <ostream>

#include "app/options.h"
#include "app/run_setup.h"

namespace app {

inline constexpr int kDefaultPlaytestRuns = 20;
inline constexpr std::uint32_t kDefaultPlaytestSeed = 1;

// Plays every level asked for, options.playtestRuns times each (run i seeded options.seed + i),
// on all the machine's cores, and prints one summary line per level in the order asked.
// Returns kExitPassed, or kExitUsage with one line on `err` for bad levels.
int runPlaytest(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup);

}  // namespace app
