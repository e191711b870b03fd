// web_main.cpp: squadstrike in a browser page. The page (web/page.js) has filled the save folder
// from IndexedDB and taken the save's Web Lock before this runs. Play runs one frame per
// animation callback; a scenario named by the page's URL runs to its end, and the tab's title
// then carries the runner's exit status.
#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/game_scenes.h"
#include "app/run_mode.h"
#include "app/window_session.h"
#include "app/windowed.h"
#include "platform/backend/sdl/render_scale.h"
#include "platform/backend/sdl/web_page.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/open_settings_store.h"
#include "platform/store/save_sync.h"
#include "platform/store/settings_paths.h"
#include "runner/game_commands.h"

namespace {

namespace web = sdl::web;

// The store's lines (a save that could not be read and was kept aside, a save that cannot be
// written) reach the console like any error line, and the screen too: a phone has no terminal.
class PageLines final : public std::streambuf {
protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (c == '\n') {
            std::cerr << line_ << std::endl;
            web::showNotice(line_);
            line_.clear();
        } else {
            line_.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string line_;
};

struct Page {
    PageLines lines;
    std::ostream storeErr{&lines};
    engine::SyncSchedule schedule;
    std::unique_ptr<app::WindowSession> session;
    bool keptAwake = false;
    bool drawn = false;
};

Page& page() {
    static Page* p = new Page;  // lives as long as the page; never destroyed mid-callback
    return *p;
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void copySaveIfDue(bool urgent) {
    Page& p = page();
    const double now = secondsNow();
    if (!p.schedule.due(now, urgent)) return;
    p.schedule.started(now);
    web::startSaveCopy();
}

void frame() {
    Page& p = page();
    if (!p.session) return;
    if (!p.session->step()) {
        const int status = p.session->finish();
        p.session.reset();
        emscripten_cancel_main_loop();
        copySaveIfDue(true);
        web::gameEnded(status);
        return;
    }
    if (!p.drawn) {
        p.drawn = true;
        web::markFirstFrame();
    }
    if (!p.keptAwake && p.session->world->device().screenKeptAwake()) {
        p.keptAwake = true;
        web::keepScreenAwake();
    }
    copySaveIfDue(false);
}

std::unique_ptr<engine::SettingsStore> openPageStore(const web::PageStorage& storage) {
    Page& p = page();
    std::unique_ptr<engine::SettingsStore> store;
    if (storage.kind == web::SaveStorage::Persistent) {
        store = engine::openSettingsStore(engine::settingsPathIn(web::kSaveFolder), p.storeErr);
    } else {
        p.storeErr << "Progress is kept only until this page closes: " << storage.reason << '\n';
        store = std::make_unique<engine::MemorySettingsStore>();
    }
    return std::make_unique<engine::CommitWatchingStore>(std::move(store), [] { page().schedule.committed(); });
}

int playInPage(const app::Options& given, const app::RunSetup& setup, std::ostream& out, std::ostream& err) {
    app::Options options = given;
    // A phone's canvas at its device pixel ratio has three or more times a desktop window's
    // pixels: the 3D world is drawn at most at this many and stretched, the interface stays sharp.
    if (!options.worldPixelBudget && !options.script) options.worldPixelBudget = sdl::kPhoneWorldPixelBudget;
    if (options.script) {
        const int status = app::runWindowed(options, setup, out, err);
        std::cout << "squadstrike: exit " << status << std::endl;
        web::setTitle("squadstrike: exit " + std::to_string(status));
        return status;
    }
    const web::PageStorage storage = web::pageStorage();
    if (storage.kind == web::SaveStorage::InUse) return app::kExitUsage;  // the page says why
    std::string error;
    Page& p = page();
    p.session = app::openWindowSession(options, setup, out, err, error, openPageStore(storage));
    if (!p.session) {
        err << "squadstrike: " << error << '\n';
        web::showNotice(error);
        return app::kExitUsage;
    }
    // The browser calls each frame from its animation callback, at the display's own rate.
    emscripten_set_main_loop(frame, 0, 0);
    return app::kExitPassed;
}

std::string jsonString(const std::string& text);

std::string probe(const std::string& request) {
    Page& p = page();
    engine::World* world = p.session ? p.session->world.get() : nullptr;
    if (world == nullptr) return "null";
    std::ostringstream json;
    if (request == "scene") {
        engine::Scene* scene = world->activeScene();
        json << "{\"scene\":" << jsonString(scene ? scene->name() : std::string()) << '}';
    } else if (request.rfind("rect ", 0) == 0) {
        std::optional<engine::Rect> rect;
        for (engine::GameObject* o : world->findAll(request.substr(5)))
            if ((rect = engine::screenRectOf(*world, *o))) break;
        const double css = emscripten_get_device_pixel_ratio();
        json << "{\"rect\":";
        if (rect)
            json << '[' << rect->x / css << ',' << rect->y / css << ',' << rect->width / css << ','
                 << rect->height / css << ']';
        else
            json << "null";
        json << '}';
    } else if (request.rfind("text ", 0) == 0) {
        const engine::Text* label = nullptr;
        for (engine::GameObject* o : world->findAll(request.substr(5)))
            if ((label = o->getComponent<engine::Text>())) break;
        json << "{\"text\":" << (label ? jsonString(label->text) : std::string("null")) << '}';
    } else if (request == "camera") {
        json << "{\"camera\":";
        if (engine::Camera* camera = engine::activeCamera(*world)) {
            const engine::Vec3 at = camera->transform().position();
            json << '[' << at.x << ',' << at.y << ',' << at.z << ']';
        } else {
            json << "null";
        }
        json << '}';
    } else {
        return "null";
    }
    return json.str();
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void squad_web_save_copied(int ok) {
    page().schedule.finished(ok != 0);
    copySaveIfDue(false);  // commits made while it ran
}

// The page is being hidden or closed: what the last frames committed goes out now.
EMSCRIPTEN_KEEPALIVE void squad_web_leaving() {
    Page& p = page();
    if (p.session && p.session->world) p.session->world->settings().flush();
    copySaveIfDue(true);
}

// What an outside test of the page (tests/web/) reads of the game, as JSON, for `what`:
//   "scene"        {"scene":"Main Menu"}
//   "rect NAME"    {"rect":[x,y,w,h]} in CSS pixels from the canvas's top-left, null when hidden
//   "text NAME"    {"text":"..."}: the label on the first object so named, null without one
//   "camera"       {"camera":[x,y,z]}, null with no 3D view
// The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* squad_web_probe(const char* what) {
    const std::string text = probe(what != nullptr ? what : "");
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The page covers the game with a card (a phone held upright, a window too small to play in):
// to the game that is the window hidden, as when the player leaves, and back.
EMSCRIPTEN_KEEPALIVE void squad_web_set_covered(int covered) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = covered != 0 ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&e);
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::RunSetup setup;
    setup.registerScenes = registerGameScenes;
    setup.registerCommands = runner::registerGameCommands;
    return app::runCommandLine(args, std::cout, std::cerr, setup, playInPage);
}
