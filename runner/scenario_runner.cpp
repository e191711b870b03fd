// scenario_runner.cpp
#include "runner/scenario_runner.h"

#include <csignal>
#include <memory>
#include <sstream>

#include "platform/backend/headless/headless_backend.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

constexpr const char* kProgram = "squadstrike";

CommandTable buildTable(const RunSetup& setup) {
    CommandTable table;
    registerCoreCommands(table);
    if (setup.registerCommands) setup.registerCommands(table);
    return table;
}

// Null when another running copy of the game holds the save (one line has said so).
std::unique_ptr<engine::SettingsStore> openStore(const Options& options, std::ostream& err) {
    // Without --save the game starts as on a fresh install and leaves nothing behind.
    if (!options.savePath) return std::make_unique<engine::MemorySettingsStore>();
    return engine::openSettingsStore(*options.savePath, err);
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
bool startFirstScene(engine::World& world, const Options& options, std::ostream& err) {
    // The engine would also report the refusal; the runner's own line says what it means here.
    auto sink = std::move(world.errorSink);
    std::string refused;
    world.errorSink = [&refused](const std::string& line) { refused = line; };
    bool ok = options.scene ? world.loadSceneNow(*options.scene) : world.loadSceneNow(0);
    world.errorSink = std::move(sink);
    if (!ok)
        err << kProgram << ": cannot start: "
            << (options.scene ? "no scene named \"" + *options.scene + "\" is registered"
                              : std::string("no scene is registered at build index 0, so the game has no first scene"))
            << '\n';
    return ok;
}

std::unique_ptr<backend::FrameDriver> makeDriver(engine::World& world, const Options& options, const RunSetup& setup,
                                                 std::string& error) {
    if (setup.makeDriver) return setup.makeDriver(world, options, error);
    auto headless = std::make_unique<headless::HeadlessBackend>(world);
    if (options.width && options.height) headless->setScreenSize(*options.width, *options.height);
    return headless;
}

}  // namespace

int runScenario(const Script& script, const Options& options, std::ostream& out, std::ostream& err,
                const RunSetup& setup) {
    std::unique_ptr<engine::SettingsStore> store = openStore(options, err);
    if (!store) return kExitUsage;
    auto world = std::make_unique<engine::World>(std::move(store));
    world->errorSink = [&err](const std::string& line) { err << line << '\n'; };
    world->device().reachability = options.reachability;
    world->device().platform = options.platform;
    if (options.seed) world->random().seed(*options.seed);
    if (setup.registerScenes) setup.registerScenes(*world);
    if (options.scene && !world->hasScene(*options.scene)) {
        err << kProgram << ": --scene: no scene named \"" << *options.scene << "\" is registered\n";
        return kExitUsage;
    }

    std::string error;
    std::unique_ptr<backend::FrameDriver> driver = makeDriver(*world, options, setup, error);
    if (!driver) {
        err << kProgram << ": " << error << '\n';
        return kExitUsage;
    }
    RunContext ctx(*world, *driver, out);
    ctx.watchStopSignal(setup.stopSignal);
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
    auto start = [&] {
        bool ok = true;
        ctx.guarded([&] { ok = startFirstScene(*world, options, err); });
        started = true;
        return ok;
    };
    for (const ScriptLine& line : script.lines) {
        ctx.setCurrentLine(&line);
        if (line.def->runsFrames && !started && !start()) return kExitUsage;
        if (!ctx.failed()) ctx.guarded([&] { line.def->execute(ctx, line.args); });
        if (ctx.failed()) break;
        if (line.def->isCheck) ++checks;
    }
    // A script that runs no frames still has to find a game that can start.
    if (!started && !ctx.failed()) {
        ctx.setCurrentLine(nullptr);
        if (!start()) return kExitUsage;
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
        return kExitSignalBase + signal;
    }
    if (failure) {
        if (failure->line > 0)
            out << "FAIL line " << failure->line << ": " << failure->command << ": " << failure->what << '\n';
        else
            out << "FAIL when the game started: " << failure->what << '\n';
        out.flush();
        return kExitFailed;
    }
    out << "scenario passed: " << checks << " checks\n";
    out.flush();
    return saved ? kExitPassed : kExitUnsaved;
}

std::string commandHelp(const RunSetup& setup) { return commandSummary(buildTable(setup)); }

int runScriptFile(const Options& options, std::ostream& out, std::ostream& err, const RunSetup& setup) {
    if (!options.script) {
        err << kProgram << ": no script to run\n";
        return kExitUsage;
    }
    CommandTable table = buildTable(setup);
    Script script;
    std::string error;
    ScriptState state;
    state.draws = setup.driverDraws;
    if (!loadScript(*options.script, table, script, error, state)) {
        err << error << '\n';
        return kExitUsage;
    }
    return runScenario(script, options, out, err, setup);
}

}  // namespace runner
