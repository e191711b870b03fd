// run_options.h: how a run is set up, as the command line gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runner {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> savePath;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;
};

}  // namespace runner
