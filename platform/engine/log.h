// log.h: the game's log: plain lines, no level, no prefix.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    void write(std::string_view line) {
        lines_.emplace_back(line);
        if (sink) sink(lines_.back());
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // A backend that hands every line to `sink` may drop the record, so a long session does not
    // grow without bound; whoever checks the log keeps its own record through the sink.
    void clearLines() { lines_.clear(); }
    // Every line, as it is written.
    std::function<void(const std::string&)> sink;

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
