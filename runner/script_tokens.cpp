// script_tokens.cpp
#include "runner/script_tokens.h"

namespace runner {
namespace {

// Cuts a script line into words and tells which lines to skip. isBlank decides for all the
// functions here what separates tokens, and counting '\r' as a blank is what drops a Windows line
// end. splitTokens moves one index forward, skipping blanks and then reading a quoted or a bare
// token, and stops at the first malformed one with the error set.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string_view trimLine(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

bool isBlankOrComment(std::string_view line) {
    line = trimLine(line);
    // A '#' further along starts no comment: splitTokens takes it as part of a token.
    return line.empty() || line.front() == '#';
}

Tokens splitTokens(std::string_view line) {
    Tokens out;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && isBlank(line[i])) ++i;
        if (i >= n) break;
        std::string word;
        if (line[i] == '"') {
            std::size_t start = i++;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                // Both characters are consumed together, so an escaped quote cannot close the
                // token. The bound on i + 1 keeps a backslash at the very end of the line from
                // reading past it.
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += c;
                    ++i;
                }
            }
            if (!closed) {
                // Indexes start at 0 and columns at 1, counted in the line as it was passed in,
                // leading blanks included.
                out.error = "unterminated quote starting at column " + std::to_string(start + 1);
                return out;
            }
            if (i < n && !isBlank(line[i])) {
                out.error = "text right after a closing quote at column " + std::to_string(i + 1) +
                            " (put a blank between tokens)";
                return out;
            }
        } else {
            while (i < n && !isBlank(line[i])) {
                if (line[i] == '"') {
                    out.error = "stray double quote at column " + std::to_string(i + 1) + " (quote the whole token)";
                    return out;
                }
                word += line[i++];
            }
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

}  // namespace runner
