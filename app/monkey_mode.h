// monkey_mode.h: `squadstrike --headless --monkey EVENTS`, the random-input soak run.
#pragma once

#include <ostream>

#include "app/options.h"
#include "app/run_setup.h"

namespace app {

// The seed a monkey run uses without --seed: the same run every time, as any seed is.
inline constexpr std::uint32_t kDefaultMonkeySeed = 1;

// Runs options.monkeyEvents events through the scenario runner with the setup's scenes and
// commands; a finding is replayed from its script in a fresh game before the verdict. Returns
// the runner's exit status: 0 no finding, 1 a finding.
int runMonkey(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup);

}  // namespace app
