// script.cpp
#include "runner/script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runner/script_tokens.h"
#include "runner/text_format.h"

namespace runner {
namespace {

// "ad compelte" is closer to "ad complete" than to nothing: name the family the first word starts.
std::string unknownCommand(const CommandTable& table, const std::vector<std::string>& words) {
    // Collects the names that start with the first word and a blank. The blank is part of the
    // comparison, so "ad" finds "ad complete" but would not find a name like "address". There must
    // be at least one word; parseScript ensures this by skipping blank lines and stopping on token
    // errors first.
    std::string family;
    for (const auto& c : table.commands())
        if (c.name.size() > words[0].size() && c.name.compare(0, words[0].size() + 1, words[0] + " ") == 0)
            family += (family.empty() ? "" : ", ") + c.name;
    if (family.empty()) return "unknown command " + runner::quoted(words[0]);
    std::string asWritten = words.size() > 1 ? words[0] + " " + words[1] : words[0];
    return "unknown command " + runner::quoted(asWritten) + " (the " + words[0] + " commands are " + family + ")";
}

}  // namespace

// `state` is taken by value because the validators receive it by reference: what one line's
// validator changes is seen by the lines after it, while the caller's own copy stays as it was.
bool parseScript(std::string_view text, const std::string& fileName, const CommandTable& table, Script& out,
                 std::string& error, ScriptState state) {
    out.fileName = fileName;
    out.lines.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no command.
    if (constexpr std::string_view mark = "\xEF\xBB\xBF"; text.starts_with(mark)) text.remove_prefix(mark.size());
    int lineNumber = 0;
    std::size_t pos = 0;
    // For "a\n" a second pass starts at pos 2 with an empty line, which is skipped as blank. A
    // last line without a line end is cut at the end of the text, and end + 1 then lies past the
    // size and ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (isBlankOrComment(raw)) continue;

        auto fail = [&](const std::string& message) {
            error = fileName;
            error.append(":").append(std::to_string(lineNumber)).append(": ").append(message);
            return false;
        };
        Tokens tokens = splitTokens(raw);
        if (!tokens.error.empty()) return fail(tokens.error);
        std::size_t nameWords = 0;
        const CommandDef* def = table.match(tokens.words, nameWords);
        if (!def) return fail(unknownCommand(table, tokens.words));
        // The line owns a copy of its text but keeps the pointer that match returned, so the
        // command table must outlive the script.
        ScriptLine line{lineNumber, std::string(trimLine(raw)), def, {}};
        std::string bad = bindArgs(*def, tokens.words, nameWords, line.args);
        // The validator sees only arguments that were bound without error, so it can read them by
        // index. Its message gets the command's name in front, as in "screenshot: FILE must not be
        // empty"; a message from bindArgs goes out as it is.
        if (bad.empty() && def->validate) {
            bad = def->validate(line.args, state);
            if (!bad.empty()) bad.insert(0, ": ").insert(0, def->name);
        }
        if (!bad.empty()) return fail(bad);
        out.lines.push_back(std::move(line));
    }
    return true;
}

bool loadScript(const std::string& path, const CommandTable& table, Script& out, std::string& error,
                const ScriptState& state) {
    std::error_code ec;
    // Some systems let a stream open a directory and fail only on reading, so this case gets its
    // own message. The error_code form does not throw on a failed lookup; it returns false, and
    // the open below then reports the problem.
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
    // An empty file inserts nothing, which sets the fail bit on `text` and not the bad bit on
    // `in`, so it parses as a script without lines.
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the script: read error";
        return false;
    }
    return parseScript(text.str(), path, table, out, error, state);
}

}  // namespace runner
