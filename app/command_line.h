// command_line.h: the options of the squadstrike executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> savePath;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;
};

// `args` without the program name. On a bad command line returns false with one line in `error`.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

std::string usageText();

}  // namespace runner
