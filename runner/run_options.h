// run_options.h: how a run is set up, as the command line gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/device.h"

namespace runner {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> savePath;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;
    // A monkey run of this many random events instead of a script (headless only).
    std::optional<std::int32_t> monkeyEvents;
    // The window's size in pixels (or the headless screen's); unset, the backend's default.
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    // The phone the game believes it runs on, set before the first scene.
    engine::Reachability reachability = engine::Reachability::Wifi;
    engine::PlatformKind platform = engine::PlatformKind::Android;
};

}  // namespace runner
