// script.cpp
#include "app/script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script_tokens.h"

namespace runner {

// Reads scenario text into script lines that are ready to run. loadScript fetches the whole file
// and passes it to parseScript, which splits each line into words, finds the command in the table,
// binds its arguments and lets the command validate them. The first bad line stops the parse with
// its file name and line number, and `out` then holds only the lines before it. Each line points
// to its command in the table, so the table must outlive the script.
bool parseScript(std::string_view text, const std::string& fileName, const CommandTable& table, Script& out,
                 std::string& error) {
    out.fileName = fileName;
    out.lines.clear();
    ScriptState state;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Skipped after the line is counted, so the numbers in messages still match the file.
        if (isBlankOrComment(raw)) continue;

        auto fail = [&](const std::string& message) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        Tokens tokens = splitTokens(raw);
        if (!tokens.error.empty()) return fail(tokens.error);
        std::size_t nameWords = 0;
        const CommandDef* def = table.match(tokens.words, nameWords);
        if (!def) return fail("unknown command \"" + tokens.words.front() + "\"");
        ScriptLine line{lineNumber, std::string(trimLine(raw)), def, {}};
        std::string bad = bindArgs(*def, tokens.words, nameWords, line.args);
        // Validation needs bound arguments, so it waits for them. `state` is shared by all lines
        // of one parse, which lets a command check itself against earlier ones.
        if (bad.empty() && def->validate) {
            bad = def->validate(line.args, state);
            if (!bad.empty()) bad = def->name + ": " + bad;
        }
        if (!bad.empty()) return fail(bad);
        out.lines.push_back(std::move(line));
    }
    return true;
}

bool loadScript(const std::string& path, const CommandTable& table, Script& out, std::string& error) {
    std::error_code ec;
    // Some systems let a directory be opened as a file and fail only on reading. The error_code
    // form does not throw; a missing path gives false here and is reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot read the script: it is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script: " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    // An empty file sets failbit on `text`, not on `in`, so it still goes on to the parser.
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the script: read error";
        return false;
    }
    return parseScript(text.str(), path, table, out, error);
}

}  // namespace runner
