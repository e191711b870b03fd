// line_cursor.cpp
#include "runner/line_cursor.h"

#include <algorithm>

#include "runner/text_format.h"

namespace runner {

// Counts the lines from `from` on but quotes at most the last five: 12 lines with `from` 3 give
// "9" and quote indexes 7 to 11. A `from` past the end counts as none instead of wrapping the
// unsigned difference.
std::string describeRecent(const std::vector<std::string>& lines, std::size_t from, const RecordWords& words) {
    constexpr std::size_t kShown = 5;
    std::size_t count = lines.size() - std::min(from, lines.size());
    if (count == 0) return words.none;
    std::size_t start = lines.size() - std::min(count, kShown);
    std::string out = std::to_string(count) + " " + (count == 1 ? words.one : words.many) + " since";
    out += count > kShown ? ", the last " + std::to_string(kShown) + ": " : ": ";
    for (std::size_t i = start; i < lines.size(); ++i) out += (i > start ? ", " : "") + quoted(lines[i]);
    return out;
}

}  // namespace runner
