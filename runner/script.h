// script.h: a scenario script, parsed and checked in full before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runner/command_table.h"

namespace runner {

struct ScriptLine {
    int line = 0;      // 1-based, in the file
    std::string text;  // the command as written, without surrounding blanks
    const CommandDef* def = nullptr;
    Args args;
};

struct Script {
    std::string fileName;
    std::vector<ScriptLine> lines;
};

// Parses the whole text. On the first bad line returns false with `error` set to
// "FILE:L: <message>"; `out` is then incomplete and must not be run.
// `state` is what the run is known to be before the first line.
bool parseScript(std::string_view text, const std::string& fileName, const CommandTable& table, Script& out,
                 std::string& error, ScriptState state = {});

// Reads and parses the file at `path`; an unreadable file gives "FILE: cannot read ...".
bool loadScript(const std::string& path, const CommandTable& table, Script& out, std::string& error,
                const ScriptState& state = {});

}  // namespace runner
