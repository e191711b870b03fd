// scenario_runner.h: runs a scenario script against the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/frame_driver.h"
#include "platform/engine/device.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/world.h"
#include "runner/command_table.h"
#include "runner/script.h"

namespace runner {

// What a scenario starts from: the save, the random numbers, the phone and the first scene.
struct ScenarioStart {
    // Unset: the game starts as on a fresh install and leaves nothing behind.
    std::optional<std::string> savePath;
    std::optional<std::uint32_t> seed;
    // Unset: the scene at build index 0.
    std::optional<std::string> scene;
    // The headless screen's size in pixels; unset, the backend's default.
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    // The phone the game believes it runs on, set before the first scene.
    engine::Reachability reachability = engine::Reachability::Wifi;
    engine::PlatformKind platform = engine::PlatformKind::Android;
    // A graphics setting fixed for the run (engine::GraphicsPin); unset, the game's own.
    std::optional<engine::GraphicsQuality> graphics;
};

// Makes the backend a run's frames go through, for a world that is ready but has no scene yet.
// On failure returns null with one line in `error`.
using DriverFactory = std::function<std::unique_ptr<backend::FrameDriver>(engine::World&, std::string& error)>;

// What a scenario is played with: the game's scenes, the commands beyond the core ones, and
// the backend the frames run through.
struct ScenarioGame {
    std::function<void(engine::World&)> registerScenes;
    // Called after registerCoreCommands; later layers add theirs here.
    std::function<void(CommandTable&)> registerCommands;
    // Unset: the headless backend, at the start's screen size if one is given.
    DriverFactory makeDriver;
    // Whether the driver's frames are drawn. Scripts that need a drawn frame (screenshot) are
    // refused when the file is read if they are not.
    bool driverDraws = false;
    // The signal that asked the game to stop (0: none), asked before every frame. Unset: never.
    std::function<int()> stopSignal;
};

// How a scenario ended.
enum class Verdict {
    Passed,
    Failed,   // a check failed, or a command threw
    Refused,  // a bad script, or a game that cannot start (a missing scene, a save in use)
    Unsaved,  // it passed, but progress it made could not be saved
    Stopped,  // a signal asked the game to stop
};

struct Outcome {
    Verdict verdict = Verdict::Passed;
    int signal = 0;  // Stopped: the signal's number
};

// The core commands and the game's own, as a script is read against them.
CommandTable commandTable(const ScenarioGame& game);

// Every command the game's table holds, one line each, for --help.
std::string commandHelp(const ScenarioGame& game);

// Reads the script at `path`, then runs it. An unreadable or bad script is one line on `err`
// and Refused, before anything runs.
Outcome runScriptFile(const std::string& path, const ScenarioStart& start, std::ostream& out, std::ostream& err,
                      const ScenarioGame& game);

// Runs a parsed script from `start` (the save, seed, device and first scene).
Outcome runScenario(const Script& script, const ScenarioStart& start, std::ostream& out, std::ostream& err,
                    const ScenarioGame& game);

}  // namespace runner
