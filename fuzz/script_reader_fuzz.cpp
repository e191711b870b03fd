// script_reader_fuzz.cpp: any bytes as a scenario script, read against the executable's command
// table. A script is checked in full before anything runs, so reading must never crash, hang or
// leak, whatever the file holds: it either parses or names one bad line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runner/core_commands.h"
#include "runner/game_commands.h"
#include "runner/script.h"

namespace {

const runner::CommandTable& table() {
    static const runner::CommandTable t = [] {
        runner::CommandTable built;
        runner::registerCoreCommands(built);
        runner::registerGameCommands(built);
        return built;
    }();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks whether the run draws, so the window-only commands are read both ways.
    runner::ScriptState state;
    state.draws = size > 0 && (data[0] & 1) != 0;
    runner::Script script;
    std::string error;
    const bool ok = runner::parseScript(text, "fuzz.scenario", table(), script, error, state);
    // One line or none: a script error is always a single line naming the file.
    if (!ok && (error.empty() || error.find('\n') != std::string::npos || !error.starts_with("fuzz.scenario")))
        __builtin_trap();
    return 0;
}
