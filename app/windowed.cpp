// windowed.cpp: the game in a window: the store, the adverts, the window and the frame loop; or
// a scenario script driving that window.
#include "app/windowed.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/exit_codes.h"
#include "app/stop_signals.h"
#include "app/window_session.h"
#include "art/game_art.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/asset_paths.h"
#include "platform/backend/sdl/save_folder.h"
#include "platform/engine/graphics_pin.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/sdl/web_page.h"
#endif
#include "advertising/ads.h"
#include "menus/web_links.h"
#include "platform/store/open_settings_store.h"

namespace app {
namespace {

constexpr const char* kProgram = "squadstrike";

// The player's adverts: every load fills about a second after it is asked for, as on a phone
// with a good connection. Scripted runs keep the runner's own configuration.
ads::SimulatedAdConfig playerAdConfig() {
    ads::SimulatedAdConfig config = advertising::Ads::defaultConfig();
    config.autofill = true;
    config.loadLatencySeconds = 1.0;
    config.initDelaySeconds = 1.0;
    return config;
}

// Only the game's own pages are ever opened, and never through a shell.
bool isOwnLink(std::string_view url) {
    constexpr std::array<std::string_view, 3> own{menus::links::StorePage, menus::links::DeveloperPage,
                                                  menus::links::PrivacyPolicy};
    for (std::string_view link : own)
        if (url == link) return true;
    return false;
}

sdl::WindowOptions windowOptions(const Options& options, bool scripted, std::ostream& err) {
    sdl::WindowOptions w;
    if (options.width) w.width = *options.width;
    if (options.height) w.height = *options.height;
    w.fullscreen = options.fullscreen;
    if (options.worldPixelBudget) w.worldPixelBudget = *options.worldPixelBudget;
    w.scripted = scripted;
    w.developer = options.developer;
    static const art::GameArt gameArt;
    w.art = &gameArt;
    std::string warning;
    if (auto dir = sdl::findAssetDir(nullptr, &warning))
        w.assets = *dir;
    else
        err << kProgram << ": no assets folder next to the game or under " << SQUAD_INSTALL_DATADIR
            << "; playing without sound, the text in a fallback font\n";
    if (!warning.empty()) err << kProgram << ": " << warning << '\n';
    return w;
}

// The options' save or the default one (by the XDG rules on the desktop, else in the folder the
// system keeps the game's data in); null, with the reason in `inUse`, when another running
// copy of the game holds it.
std::unique_ptr<engine::SettingsStore> openPlayersStore(const Options& options, std::ostream& err, std::string& inUse) {
    return options.savePath ? engine::openSettingsStore(*options.savePath, err, &inUse)
                            : engine::openDefaultSettingsStore(err, &inUse, sdl::systemSaveFolder());
}

// The player may have started the game from a menu, with no terminal to read: the reason goes
// into a dialog too. The offscreen and dummy drivers have no screen to show it on. The dialog
// keeps its own loop until OK is clicked; nothing is open yet that a stop would need to finish
// or save, so while it shows a stop signal ends the game at once.
void showSaveInUse(const std::string& line) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return;
    const std::string text = saveInUseMessage(line);
    runEndingAtOnceOnStop([&text] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Squad Strike: save in use", text.c_str(), nullptr);
    });
}

}  // namespace

std::string saveInUseMessage(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

std::unique_ptr<WindowSession> openWindowSession(const Options& options, const RunSetup& setup, std::ostream& out,
                                                 std::ostream& err, std::string& error,
                                                 std::unique_ptr<engine::SettingsStore> store) {
    auto session = std::make_unique<WindowSession>();
    if (!store) store = openPlayersStore(options, err, error);
    if (!store) return nullptr;
    session->world = std::make_unique<engine::World>(std::move(store));
    engine::World& world = *session->world;
    world.errorSink = [&err](const std::string& line) { err << line << '\n'; };
    world.log().sink = [&out](const std::string& line) {
        out << line << '\n';
        out.flush();
    };
    world.device().reachability = options.reachability;
    world.device().platform = options.platform;
    if (options.seed) world.random().seed(*options.seed);
    world.service<engine::GraphicsPin>().quality = options.graphics;
    world.service<advertising::Ads>().replace(std::make_unique<ads::SimulatedAdService>(playerAdConfig()));
    world.device().urlOpener = [&err](const std::string& url) {
        if (!isOwnLink(url)) {
            err << kProgram << ": not opening a link that is not the game's own: " << url << '\n';
            return;
        }
#ifdef __EMSCRIPTEN__
        sdl::web::openLink(url);
#else
        if (SDL_OpenURL(url.c_str()) != 0) err << kProgram << ": cannot open " << url << ": " << SDL_GetError() << '\n';
#endif
    };
    if (setup.registerScenes) setup.registerScenes(world);

    session->backend = sdl::SdlBackend::open(world, windowOptions(options, false, err), err, error);
    if (!session->backend) return nullptr;
    session->backend->setAdService(world.service<advertising::Ads>().simulated());
    bool started = options.scene ? world.loadSceneNow(*options.scene) : world.loadSceneNow(0);
    if (!started) {
        error = options.scene ? "cannot start: no scene named \"" + *options.scene + "\" is registered"
                              : std::string("cannot start: no scene is registered at build index 0");
        return nullptr;
    }
    return session;
}

WindowSession::~WindowSession() {
    // The window goes first: it stops drawing into the world before the world ends.
    backend.reset();
    world.reset();
}

int runWindowed(const Options& options, const RunSetup& setup, std::ostream& out, std::ostream& err) {
    if (options.script) {
        auto window = [&options, &err](engine::World& world,
                                       std::string& error) -> std::unique_ptr<backend::FrameDriver> {
            auto backend = sdl::SdlBackend::open(world, windowOptions(options, true, err), err, error);
            if (backend) backend->setAdService(world.service<advertising::Ads>().simulated());
            return backend;
        };
        return exitStatus(runner::runScriptFile(*options.script, scenarioStart(options), out, err,
                                                scenarioGame(setup, window, true)));
    }

    std::string inUse;
    std::unique_ptr<engine::SettingsStore> store = openPlayersStore(options, err, inUse);
    if (!store) {
        showSaveInUse(inUse);
        if (const int signal = setup.stopSignal ? setup.stopSignal() : 0) return kExitSignalBase + signal;
        return kExitUsage;
    }
    std::string error;
    auto session = openWindowSession(options, setup, out, err, error, std::move(store));
    if (!session) {
        err << kProgram << ": " << error << '\n';
        return kExitUsage;
    }
    session->stopSignal = setup.stopSignal;
    while (session->step()) {
    }
    return session->finish();
}

bool WindowSession::step() {
    auto signalled = [this] { return stopSignal && stopSignal() != 0; };
    if (!backend || backend->closeRequested() || signalled()) return false;
    backend->runFrame();
    return !backend->closeRequested() && !signalled();
}

int WindowSession::finish() {
    backend.reset();
    std::unique_ptr<engine::SettingsStore> settings = world ? world->shutDown() : nullptr;
    world.reset();
    // Or one line says what was lost.
    const bool saved = !settings || settings->saveAtExit();
    settings.reset();
    if (const int signal = stopSignal ? stopSignal() : 0) return kExitSignalBase + signal;
    return saved ? kExitPassed : kExitUnsaved;
}

}  // namespace app
