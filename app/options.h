// options.h: the squadstrike executable's options, as the command line gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/device.h"
#include "platform/engine/graphics_quality.h"

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> savePath;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;
    // A monkey run of this many random events instead of a script (headless only).
    std::optional<std::int32_t> monkeyEvents;
    // A playtest: the simulated player plays these levels ("2", "1-10", "1,2,30", "all"),
    // this many runs each, as this kind of player, at this frame time (headless only).
    std::optional<std::string> playtestLevels;
    std::optional<int> playtestRuns;
    std::optional<std::string> playtestProfile;
    std::optional<double> frameTime;
    // The window's size in pixels (or the headless screen's); unset, the backend's default.
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    // A developer's session: the window's F1 overlay jumps to any scene, and a window may start
    // in any scene (`scene`). A player's session goes from the splash by the game's own ways.
    bool developer = false;
    // The most pixels the window draws the 3D world at (0: no limit); unset, the backend's default.
    std::optional<std::int64_t> worldPixelBudget;
    // The phone the game believes it runs on, set before the first scene.
    engine::Reachability reachability = engine::Reachability::Wifi;
    engine::PlatformKind platform = engine::PlatformKind::Android;
    // The graphics setting for the whole run, neither chosen from frame times nor lowered, and
    // the saved one left as it is; unset, the player's own.
    std::optional<engine::GraphicsQuality> graphics;
};

}  // namespace app
