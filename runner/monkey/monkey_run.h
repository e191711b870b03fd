// monkey_run.h: `monkey EVENTS SEED`, a run of random player events with the invariants
// watched, and the script that replays the stretch before a finding.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runner/command_table.h"

namespace monkey {

// How many events a reproducing script replays.
inline constexpr std::size_t kReplayedEvents = 50;

struct Finding {
    std::uint64_t seed = 0;
    std::uint64_t event = 0;  // 1-based
    std::string what;         // as the failure says it
    std::string script;       // the reproducing scenario script
};

// Plays a scenario script in a fresh game and returns its last line of output (the verdict).
using Replayer = std::function<std::string(const std::string& script)>;

// Registers `monkey EVENTS SEED`. A finding is stored in `finding` (which must outlive the
// table's runs) and printed with its reproducing script; with a replayer, the script is played
// at once and the report says whether it reproduces the finding on its own.
void registerMonkeyCommand(runner::CommandTable& table, std::optional<Finding>& finding, const Replayer& replay = {});

}  // namespace monkey
