// line_cursor.h: "written after the previous match", for checks over a growing list of lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// The log, the advert calls and the opened web links are checked in order: each match
// starts looking just after the previous one, so a row of checks proves the order.
class LineCursor {
public:
    // The earliest line equal to `wanted` after the previous match; moves past it when found.
    std::optional<std::size_t> expect(const std::vector<std::string>& lines, std::string_view wanted) {
        std::optional<std::size_t> at = find(lines, wanted);
        if (at) next_ = *at + 1;
        return at;
    }
    // The same search without moving.
    std::optional<std::size_t> find(const std::vector<std::string>& lines, std::string_view wanted) const {
        for (std::size_t i = next_; i < lines.size(); ++i)
            if (lines[i] == wanted) return i;
        return std::nullopt;
    }
    std::size_t next() const { return next_; }

private:
    std::size_t next_ = 0;
};

// How a failed search names what it looked through: "1 line", "2 calls", and the text for none.
struct RecordWords {
    const char* one;
    const char* many;
    const char* none;  // "nothing was written since"
};

// The few most recent lines from `from` on, enough to see what happened instead:
// `3 calls since: "a", "b", "c"`, or with many `9 calls since, the last 5: ...`.
std::string describeRecent(const std::vector<std::string>& lines, std::size_t from, const RecordWords& words);

}  // namespace runner
