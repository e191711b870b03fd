// sdl_backend.cpp
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/still_world.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/ad_cards.h"
#include "platform/backend/sdl/dev_overlay.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/frame_cache.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/backend/sdl/quiet_stderr.h"
#include "platform/backend/sdl/render_scale.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/sdl_sound.h"
#include "platform/backend/sdl/sound_meter.h"
#include "platform/backend/sdl/world_renderer.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene_fade.h"
#include "platform/engine/ui_layout.h"

namespace sdl {
namespace {

// While an advert card covers the game its sound is turned down, not off, as on phones.
constexpr float kDuckWhileAdvert = 0.15f;
// While the player is away the game makes no sound at all.
constexpr float kDuckWhileAway = 0.0f;
#ifndef __EMSCRIPTEN__
// How long the desktop window sleeps between looks at its events while the player is away, so
// a stop signal is still seen quickly.
constexpr int kAwayWaitMs = 100;
#endif

}  // namespace

SdlBackend::SdlBackend(engine::World& world, const WindowOptions& options, std::ostream& err)
    : world_(world), options_(options), err_(err) {
    // A script runs on the same fixed frame time as headless, so its runs repeat.
    if (options_.scripted) fixedFrameTime_ = kScriptFrameTime;
    // A player sees screens come up out of the dark; a script turns that on when it wants it,
    // so its screenshots a frame after a load show the screen itself.
    if (!options_.scripted) world_.service<engine::SceneFade>().setEnabled(true);
}

std::unique_ptr<SdlBackend> SdlBackend::open(engine::World& world, const WindowOptions& options, std::ostream& err,
                                             std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend(world, options, err));
    if (!b->init(error)) return nullptr;
    return b;
}

bool SdlBackend::init(std::string& error) {
    if (!startVideo(error) || !openWindow(error) || !startImGui(error)) return false;
    makeRenderers();
    hookWorld();
    return true;
}

bool SdlBackend::startVideo(std::string& error) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    int initialised = 0;
    {
        QuietStderr quiet;  // each display system SDL tries and misses prints its own complaint
        initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    }
    if (initialised != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "): set SDL_VIDEODRIVER=offscreen to draw without one, or run --headless --script FILE";
        return false;
    }
    // Without a display SDL may settle for drawing nowhere; a player would see nothing, so that
    // only counts when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        error = "no display to open a window on (SDL found only \"" + std::string(driver) +
                "\"): set SDL_VIDEODRIVER=offscreen to draw without one, or run --headless --script FILE";
        return false;
    }
    return true;
}

bool SdlBackend::openWindow(std::string& error) {
    gl::requestContext();

    // A script's coordinates and sizes are the drawable's pixels: its window asks for no
    // high-density backing (a browser's device pixel ratio would triple them).
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options_.scripted ? Uint32{0} : Uint32{SDL_WINDOW_ALLOW_HIGHDPI});
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::clamp(options_.width, 1, 16384), h = std::clamp(options_.height, 1, 16384);
    window_ = SDL_CreateWindow("Squad Strike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                " (without a display set SDL_VIDEODRIVER=offscreen, or run --headless --script FILE)";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 1, 1);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        error = std::string("cannot create an ") + gl::kInfo.name + " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The offscreen driver draws into a pbuffer, whose swap shows nothing and waits for nothing
    // whatever swap interval it accepts: its frames are paced by our own cap.
    swapIntoNothing_ = driver == "offscreen";
    // Adaptive vsync where the driver offers it, else plain vsync, else our own frame cap.
    vsync_ = !swapIntoNothing_ && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    // The phone game lets the screen sleep unless it asks otherwise.
    SDL_EnableScreenSaver();
    return true;
}

bool SdlBackend::startImGui(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay's layout is written next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, gl_) || !ImGui_ImplOpenGL3_Init(gl::kInfo.glslVersion)) {
        error = std::string("cannot start Dear ImGui on the ") + gl::kInfo.name + " context";
        return false;
    }
    // Made now, so the first frame does not make them again from the atlas the fonts replace.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    imguiReady_ = true;
    return true;
}

void SdlBackend::makeRenderers() {
    frameCache_ = std::make_unique<FrameCache>();
    {
        const engine::Color bg = engine::palette::kBackdrop;
        const float backdrop[3] = {bg.r, bg.g, bg.b};
        std::string why;
        if (!options_.fullRedraw) frameCache_->init([this] { SDL_GL_SwapWindow(window_); }, backdrop, why);
        if (!why.empty()) err_ << "squadstrike: " << why << '\n';
    }
    keptWorld_ = std::make_unique<KeptWorld>();
    world3d_ = std::make_unique<WorldRenderer>();
    if (std::string why; !world3d_->init(why)) {
        err_ << "squadstrike: the 3D world cannot be drawn (" << why << "); only the interface is\n";
        world3d_.reset();
    }
    renderer_ = std::make_unique<InterfaceRenderer>(err_, FontFiles::inAssets(options_.assets), options_.art);
    input_ = std::make_unique<SdlInput>(world_, window_);
    sound_ = std::make_unique<SdlSound>(options_.assets, err_);
    if (options_.scripted && std::getenv(SoundMeter::kVariable))
        soundMeter_ = std::make_unique<SoundMeter>(*sound_, err_);
    overlay_ = std::make_unique<DevOverlay>(world_, adService_, options_.developer);
}

void SdlBackend::hookWorld() {
    world_.setGui(&gui_);
    updateScreenSize();
    // The world may outlive the backend: the hook asks a slot that the destructor empties.
    drawSlot_ = std::make_shared<SdlBackend*>(this);
    std::weak_ptr<SdlBackend*> slot = drawSlot_;
    world_.addHook(engine::Phase::Draw, [slot](engine::World&) {
        if (auto s = slot.lock(); s && *s) (*s)->drawFrame();
    });
}

SdlBackend::~SdlBackend() {
    if (drawSlot_) *drawSlot_ = nullptr;
    world_.setGui(nullptr);
    if (sound_) mixer_.haltAll(*sound_);
    if (soundMeter_) soundMeter_->report();
    soundMeter_.reset();
    cards_.reset();
    overlay_.reset();
    frameCache_.reset();
    keptWorld_.reset();
    world3d_.reset();
    sound_.reset();
    input_.reset();
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    renderer_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

bool SdlBackend::setFrameTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    fixedFrameTime_ = seconds;
    return true;
}

void SdlBackend::setScreenSize(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    // The offscreen driver's surface keeps the size it was made with, so the window is made
    // again at the new size and the context moves to it.
    if (std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen") {
        const Uint32 flags =
            SDL_GetWindowFlags(window_) & (SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Window* fresh =
            SDL_CreateWindow("Squad Strike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (fresh && SDL_GL_MakeCurrent(fresh, gl_) == 0) {
            ImGui_ImplSDL2_Shutdown();
            ImGui_ImplSDL2_InitForOpenGL(fresh, gl_);
            SDL_DestroyWindow(window_);
            window_ = fresh;
            input_->setWindow(window_);
            presentPending_ = false;
            drawn_ = false;
            updateScreenSize();
            return;
        }
        if (fresh) SDL_DestroyWindow(fresh);
        SDL_GL_MakeCurrent(window_, gl_);
    }
    SDL_SetWindowSize(window_, width, height);
    // Some window managers apply a new size only on the next event pump.
    SDL_PumpEvents();
    updateScreenSize();
}

void SdlBackend::setAdService(ads::SimulatedAdService* service) {
    adService_ = service;
    if (overlay_) overlay_->setAdService(service);
    cards_ = service ? std::make_unique<AdCards>(*service, *renderer_, *input_, options_.art) : nullptr;
}

void SdlBackend::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateScreenSize();
}

void SdlBackend::updateScreenSize() {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    world_.setScreenSize(w, h);
    gui_.setScreenSize(world_.screenWidth(), world_.screenHeight());
}

void SdlBackend::handleEvent(const SDL_Event& e) {
    if (imguiReady_) ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closeRequested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                unfocused_ = true;
                leftSinceFrame_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                unfocused_ = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                leftSinceFrame_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                hidden_ = true;
                leftSinceFrame_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                hidden_ = false;
                break;
            default:
                break;
        }
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
        backgrounded_ = leftSinceFrame_ = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) backgrounded_ = false;
    // A card on show takes every pointer event, a banner the presses on it; the overlay takes
    // the ones over its windows. Keys go on (with the game cut off while a card is up), so F1
    // and F11 still work and the back key never reaches the game under a card.
    if (cards_) {
        const bool modal = cards_->modal();
        if (modal && !cardOnShow_) input_->releaseAll();
        cardOnShow_ = modal;
        if (cards_->handle(e) && e.type != SDL_KEYDOWN) return;
    } else {
        cardOnShow_ = false;
    }
    bool toGame = !cardOnShow_ && !(overlay_ && overlay_->wantsPointer());
    switch (input_->handle(e, toGame)) {
        case KeyAction::ToggleFullscreen:
            toggleFullscreen();
            break;
        case KeyAction::ToggleOverlay:
            overlay_->toggle();
            break;
        case KeyAction::None:
            break;
    }
}

double SdlBackend::measureFrameTime() {
    auto now = std::chrono::steady_clock::now();
    double dt = 1.0 / 60.0;
    if (ticked_) dt = std::chrono::duration<double>(now - lastTick_).count();
    lastTick_ = now;
    ticked_ = true;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    return std::min(dt, kMaxFrameTime);
}

bool SdlBackend::followAway() {
    const bool awayNow = unfocused_ || minimised_ || hidden_ || backgrounded_;
    // A browser runs no frame while its page is hidden, so the player may be gone and back
    // between two frames: that still counts as leaving, for one frame.
    const bool left = leftSinceFrame_;
    leftSinceFrame_ = false;
    if (away_ && awayNow) return true;
    if (away_ || awayNow || left) {
        away_ = !away_;
        world_.device().setInBackground(away_);
        // The time away is no frame time: the frame either side of it is an ordinary one (the
        // leaving frame, too, may run only once a browser shows the page again).
        ticked_ = false;
    }
    return false;
}

void SdlBackend::presentNow() {
    if (!presentPending_) return;
    SDL_GL_SwapWindow(window_);
    // A window's swap waits for the frame it shows; a pbuffer's does not even flush it, and
    // Mesa then queues frame after unfinished frame (gigabytes within seconds of short frames,
    // held until exit). The frame is finished here as a window's swap would finish it.
    if (swapIntoNothing_) glFinish();
    presentPending_ = false;
}

void SdlBackend::runFrame() {
    // The previous frame is presented here rather than at its end, so that a screenshot taken
    // between frames reads the frame as drawn from the back buffer.
    if (presentPending_) {
        presentNow();
#ifndef __EMSCRIPTEN__  // a browser paces its animation callbacks itself
        if (!vsync_ && !options_.scripted) {
            auto due = lastTick_ + std::chrono::microseconds(1000000 / kFrameCap);
            std::this_thread::sleep_until(due);
        }
#endif
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (followAway()) {
        // Nothing advances while the player is away. The desktop sleeps until something happens;
        // a browser calls again on its own schedule, and a script must not wait.
#ifndef __EMSCRIPTEN__
        if (!options_.scripted && SDL_WaitEventTimeout(&e, kAwayWaitMs)) handleEvent(e);
#endif
        return;
    }
    updateScreenSize();
    if (world_.device().screenKeptAwake() && !screenSaverBlocked_) {
        SDL_DisableScreenSaver();
        screenSaverBlocked_ = true;
    }

    double dt = measureFrameTime();
    if (fixedFrameTime_) dt = *fixedFrameTime_;
    lastFrameTime_ = dt;
    unscaledDt_ = dt;
    gui_.beginFrame(world_.time().frameCount + 1);
    world_.runFrame(dt);  // the Draw hook draws the frame
    // The mouse is held for play only while the game claims it and nothing of ours is over it.
    input_->updateCapture(!cardOnShow_ && !(cards_ && cards_->modal()) && !overlay_->visible());

    // Sound follows the world as it stands after the frame's removals and loads.
    const bool advert = cardOnShow_ || (cards_ && cards_->modal());
    mixer_.setDuck(away_ ? kDuckWhileAway : advert ? kDuckWhileAdvert : 1.0f);
    mixer_.sync(world_, *sound_);
    // The player may not come back (a phone may end an app in the background): the save is
    // whole before anything else can happen.
    if (away_) world_.settings().flush();
    if (soundMeter_) soundMeter_->afterFrame(dt);
    // What the window has acted on is dropped, so a long session does not grow without bound;
    // the log's sink and the runner's own records have seen every line and link already.
    world_.audio().clearEvents();
    world_.log().clearLines();
    world_.device().clearOpenedUrls();
    if (world_.device().quitRequested()) closeRequested_ = true;
}

void SdlBackend::drawFrame() {
    const engine::CanvasScale canvas = engine::canvasScaleFor(world_.screenWidth(), world_.screenHeight());
    if (renderer_->prepareFonts(canvas.scale)) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        // The atlas lives on in the GL texture; its CPU copies are only needed to bake again.
        ImGui::GetIO().Fonts->ClearTexData();
        frameCache_->invalidate();  // the atlas may come back under the same texture name
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Scripted frames come faster than a browser's coarse clock ticks (performance.now() moves
    // in steps of 0.1 ms or more), and ImGui refuses a frame that took no time.
    if (!(io.DeltaTime > 0.0f)) io.DeltaTime = 1e-4f;
    // The interface is laid out in drawable pixels; ImGui draws in the same units.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float ratio = winW > 0 ? static_cast<float>(world_.screenWidth()) / static_cast<float>(winW) : 1.0f;
    io.DisplaySize = ImVec2(static_cast<float>(world_.screenWidth()), static_cast<float>(world_.screenHeight()));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (ratio != 1.0f && io.MousePos.x > -1e30f) io.MousePos = ImVec2(io.MousePos.x * ratio, io.MousePos.y * ratio);
    ImGui::NewFrame();

    engine::UiLayout layout = engine::UiLayout::compute(world_);
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    renderer_->drawInterface(world_, layout, background);
    renderer_->drawGuiCommands(gui_.commands(), background);
    lastGui_ = gui_.commands();
    if (auto progress = world_.loadProgress()) {
        const double now = world_.time().unscaledTime;
        if (!loadingSince_) loadingSince_ = now;
        const float shown = static_cast<float>((now - *loadingSince_) / kLoadingFadeIn);
        renderer_->drawLoadingOverlay(*progress, canvas, *ImGui::GetForegroundDrawList(), shown);
    } else {
        loadingSince_.reset();
    }
    renderer_->drawSceneFade(world_.service<engine::SceneFade>().alpha(), canvas, *ImGui::GetForegroundDrawList());
    if (cards_) cards_->draw(canvas, *ImGui::GetForegroundDrawList(), unscaledDt_);
    overlay_->draw(lastFrameTime_);
    ImGui::Render();

    // Only what changed since the last frame is drawn again; the cache copies it to the window.
    const int w = world_.screenWidth(), h = world_.screenHeight();
    glViewport(0, 0, w, h);
    // A 3D view that moved is drawn in full, the world first. One that holds still (the same
    // picture two frames running) is kept, and the frame cache draws the interface over the copy.
    const bool threeD = world3d_ && engine::activeCamera(world_) != nullptr && !layout.hidesWorld();
    // The graphics setting may draw the world smaller still, never below the budget's floor.
    const float worldScale = std::min(worldRenderScale(w, h, options_.worldPixelBudget),
                                      std::clamp(world_.renderQuality().renderScale, 0.5f, 1.0f));
    const std::uint64_t picture = threeD ? worldPictureSignature(world_, w, h, worldScale) : 0;
    const bool cached = frameCache_->mode() != FrameCache::Mode::Full;
    const bool still = threeD && cached && keptWorld_->holds(picture, w, h);
    const bool keep = threeD && cached && !still && picture == lastPicture_;
    lastPicture_ = picture;
    worldKept_ = still;
    if (!threeD) keptWorld_->forget();
    if (threeD && !still) frameCache_->invalidate();
    frameCache_->draw(
        *ImGui::GetDrawData(), w, h,
        [this, threeD, still, keep, picture, w, h, worldScale] {
            if (still) return keptWorld_->restore();
            if (threeD && world3d_->draw(world_, w, h, worldScale)) {  // sky and world drawn
                if (keep) keptWorld_->keep(picture, w, h);
                return;
            }
            const engine::Color bg = engine::palette::kBackdrop;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        },
        [](ImDrawData& data) { ImGui_ImplOpenGL3_RenderDrawData(&data); }, threeD && !still);
    presentPending_ = true;
    drawn_ = true;
}

bool SdlBackend::screenshot(const std::string& path, std::string& error) {
    if (!drawn_) {
        error = "no frame has been drawn yet";
        return false;
    }
    return writeFramebufferPng(path, world_.screenWidth(), world_.screenHeight(), error);
}

}  // namespace sdl

namespace sdl {

bool SdlBackend::readPixels(int x, int y, int width, int height, Pixels& out, std::string& error) {
    if (!drawn_) {
        error = "no frame has been drawn yet";
        return false;
    }
    const int sw = world_.screenWidth(), sh = world_.screenHeight();
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + std::max(width, 0), sw), y1 = std::min(y + std::max(height, 0), sh);
    if (x1 <= x0 || y1 <= y0) {
        error = "the rectangle lies off the screen";
        return false;
    }
    out.x = x0;
    out.y = y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    return readFramebuffer(out.x, out.y, out.width, out.height, sh, out.rgb, error);
}

}  // namespace sdl

namespace sdl {

int SdlBackend::worldDrawCalls() const { return world3d_ && !worldKept_ ? world3d_->drawCallsLastFrame() : 0; }

std::pair<int, int> SdlBackend::worldDrawnSize() const {
    if (!world3d_) return {0, 0};
    return {world3d_->drawnWidth(), world3d_->drawnHeight()};
}

}  // namespace sdl
