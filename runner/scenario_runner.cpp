// scenario_runner.cpp
#include "runner/scenario_runner.h"

#include <csignal>
#include <memory>
#include <sstream>

#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/graphics_pin.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

constexpr const char* kProgram = "squadstrike";

// Null when another running copy of the game holds the save (one line has said so).
std::unique_ptr<engine::SettingsStore> openStore(const ScenarioStart& start, std::ostream& err) {
    // Without --save the game starts as on a fresh install and leaves nothing behind.
    if (!start.savePath) return std::make_unique<engine::MemorySettingsStore>();
    return engine::openSettingsStore(*start.savePath, err);
}

std::string signalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

// The first scene is created just before the first command that runs frames, so every
// command before it prepares the world the scene is built in.
bool startFirstScene(engine::World& world, const ScenarioStart& start, std::ostream& err) {
    // The engine would also report the refusal; the runner's own line says what it means here.
    auto sink = std::move(world.errorSink);
    std::string refused;
    world.errorSink = [&refused](const std::string& line) { refused = line; };
    bool ok = start.scene ? world.loadSceneNow(*start.scene) : world.loadSceneNow(0);
    world.errorSink = std::move(sink);
    if (!ok)
        err << kProgram << ": cannot start: "
            << (start.scene ? "no scene named \"" + *start.scene + "\" is registered"
                            : std::string("no scene is registered at build index 0, so the game has no first scene"))
            << '\n';
    return ok;
}

std::unique_ptr<backend::FrameDriver> makeDriver(engine::World& world, const ScenarioStart& start,
                                                 const ScenarioGame& game, std::string& error) {
    if (game.makeDriver) return game.makeDriver(world, error);
    auto headless = std::make_unique<headless::HeadlessBackend>(world);
    if (start.screenWidth && start.screenHeight) headless->setScreenSize(*start.screenWidth, *start.screenHeight);
    return headless;
}

}  // namespace

Outcome runScenario(const Script& script, const ScenarioStart& start, std::ostream& out, std::ostream& err,
                    const ScenarioGame& game) {
    std::unique_ptr<engine::SettingsStore> store = openStore(start, err);
    if (!store) return {Verdict::Refused};
    auto world = std::make_unique<engine::World>(std::move(store));
    world->errorSink = [&err](const std::string& line) { err << line << '\n'; };
    world->device().reachability = start.reachability;
    world->device().platform = start.platform;
    if (start.seed) world->random().seed(*start.seed);
    world->service<engine::GraphicsPin>().quality = start.graphics;
    if (game.registerScenes) game.registerScenes(*world);
    if (start.scene && !world->hasScene(*start.scene)) {
        err << kProgram << ": --scene: no scene named \"" << *start.scene << "\" is registered\n";
        return {Verdict::Refused};
    }

    std::string error;
    std::unique_ptr<backend::FrameDriver> driver = makeDriver(*world, start, game, error);
    if (!driver) {
        err << kProgram << ": " << error << '\n';
        return {Verdict::Refused};
    }
    RunContext ctx(*world, *driver, out);
    ctx.watchStopSignal(game.stopSignal);
    // The checks read the runner's own record, which outlives whatever the backend drops. Each
    // line is flushed as it is written, so a file or a pipe holds it whatever ends the game.
    world->log().sink = [&ctx, &out](const std::string& line) {
        ctx.recordLogLine(line);
        out << line << '\n';
        out.flush();
    };
    world->device().urlRecorder = [&ctx](const std::string& url) { ctx.recordUrl(url); };
    int checks = 0;
    bool started = false;
    // A scene that throws while it is built fails the line that made the game start.
    auto startGame = [&] {
        bool ok = true;
        ctx.guarded([&] { ok = startFirstScene(*world, start, err); });
        started = true;
        return ok;
    };
    for (const ScriptLine& line : script.lines) {
        ctx.setCurrentLine(&line);
        if (line.def->runsFrames && !started && !startGame()) return {Verdict::Refused};
        if (!ctx.failed()) ctx.guarded([&] { line.def->execute(ctx, line.args); });
        if (ctx.failed()) break;
        if (line.def->isCheck) ++checks;
    }
    // A script that runs no frames still has to find a game that can start.
    if (!started && !ctx.failed()) {
        ctx.setCurrentLine(nullptr);
        if (!startGame()) return {Verdict::Refused};
    }

    // The game shuts down before the verdict, so the verdict is the last line printed; its last
    // save says whether everything the run wrote reached the file.
    std::optional<RunContext::Failure> failure = ctx.failure();
    const int signal = ctx.stopSignal();
    const ScriptLine* stoppedAt = ctx.currentLine();
    driver.reset();
    std::unique_ptr<engine::SettingsStore> settings = world->shutDown();
    world.reset();
    const bool saved = settings->saveAtExit();
    settings.reset();
    if (signal != 0) {
        out << "scenario stopped by " << signalName(signal);
        if (stoppedAt) out << " at line " << stoppedAt->line << ": " << stoppedAt->text;
        out << " (" << checks << " checks had passed)\n";
        out.flush();
        return {Verdict::Stopped, signal};
    }
    if (failure) {
        if (failure->line > 0)
            out << "FAIL line " << failure->line << ": " << failure->command << ": " << failure->what << '\n';
        else
            out << "FAIL when the game started: " << failure->what << '\n';
        out.flush();
        return {Verdict::Failed};
    }
    out << "scenario passed: " << checks << " checks\n";
    out.flush();
    return {saved ? Verdict::Passed : Verdict::Unsaved};
}

CommandTable commandTable(const ScenarioGame& game) {
    CommandTable table;
    registerCoreCommands(table);
    if (game.registerCommands) game.registerCommands(table);
    return table;
}

std::string commandHelp(const ScenarioGame& game) { return commandSummary(commandTable(game)); }

Outcome runScriptFile(const std::string& path, const ScenarioStart& start, std::ostream& out, std::ostream& err,
                      const ScenarioGame& game) {
    CommandTable table = commandTable(game);
    Script script;
    std::string error;
    ScriptState state;
    state.draws = game.driverDraws;
    if (!loadScript(path, table, script, error, state)) {
        err << error << '\n';
        return {Verdict::Refused};
    }
    return runScenario(script, start, out, err, game);
}

}  // namespace runner
