// sdl_backend.h: the windowed backend: an SDL2 window with an OpenGL 3.3 or ES 3.0 context, Dear
// ImGui for the interface, SDL2_mixer for sound. See README.md one folder up for what it supports.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/art_source.h"
#include "platform/backend/frame_driver.h"
#include "platform/engine/recording_gui.h"
#include "platform/engine/sound_mixer.h"
#include "platform/engine/world.h"

struct SDL_Window;
union SDL_Event;

namespace ads {
class SimulatedAdService;
}

namespace sdl {

class AdCards;
class DevOverlay;
class FrameCache;
class WorldRenderer;
class KeptWorld;
class InterfaceRenderer;
class SdlInput;
class SdlSound;
class SoundMeter;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // A scripted run: the frame time is fixed (repeatable runs), links are never opened.
    bool scripted = false;
    std::filesystem::path assets;  // the game's assets/ folder; empty when none was found
    // Draw every frame in full instead of only what changed (to check the frame cache against).
    bool fullRedraw = false;
    // The most pixels the 3D world is drawn at: a larger drawable has its world drawn smaller
    // and scaled up under the full-resolution interface (render_scale.h). 0: no limit, the
    // desktop's default; a browser on a phone sets kPhoneWorldPixelBudget.
    std::int64_t worldPixelBudget = 0;
    // A developer's session: the F1 overlay offers jumps to any scene (a player's shows its
    // figures and settings only).
    bool developer = false;
    // The game's look: its images and adverts (kept by the caller, outliving the backend).
    // Null: images are flat cards of their colour, adverts plain cards.
    const backend::ArtSource* art = nullptr;
};

class SdlBackend final : public backend::FrameDriver {
public:
    // The real frame time is capped here, so a stall (a dragged window, a breakpoint) is one
    // long frame, not a jump through the mission.
    static constexpr double kMaxFrameTime = 0.1;
    // When the driver offers no vsync, frames are paced to this rate.
    static constexpr int kFrameCap = 60;
    // A scripted run's frame time until the script sets another (the headless default).
    static constexpr double kScriptFrameTime = 1.0 / 60.0;
    // The loading card fades in over this long, so a load of a few frames only dims the screen.
    static constexpr double kLoadingFadeIn = 0.3;

    // Opens the window, the GL context, ImGui and the sound device. On failure returns null
    // with one line in `error` (no display: it names SDL_VIDEODRIVER=offscreen and --headless).
    static std::unique_ptr<SdlBackend> open(engine::World& world, const WindowOptions& options, std::ostream& err,
                                            std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    engine::World& world() override { return world_; }
    double frameTime() const override { return fixedFrameTime_.value_or(lastFrameTime_); }
    bool setFrameTime(double seconds) override;
    // Resizes the window (a script's `screen W H`); the world sees the drawable size.
    void setScreenSize(int width, int height) override;
    // One frame of the window: its events, the world's frame (which draws it), sound, and the
    // present of the frame before. Runs no world frame while the player is away (the window
    // minimised, hidden or not focused; the app in the background): the frame in which they
    // leave tells the world and flushes the save, and the ones after only watch for their return.
    void runFrame() override;
    // The player is away, as the world was last told.
    bool away() const { return away_; }
    const engine::SoundMixer& mixer() const { return mixer_; }
    // Presents the last frame now instead of at the start of the next (benchmarks).
    void presentNow();
    const std::vector<engine::GuiDrawCommand>& guiCommands() const override { return lastGui_; }
    bool canScreenshot() const override { return true; }
    bool screenshot(const std::string& path, std::string& error) override;
    bool readPixels(int x, int y, int width, int height, Pixels& out, std::string& error) override;
    bool closeRequested() const override { return closeRequested_; }

    // The simulated ad service whose adverts on show are drawn as cards (none: no cards).
    void setAdService(ads::SimulatedAdService* service);
    void toggleFullscreen();
    // Draw calls of the 3D world in the last frame (0 when no camera is drawn, or when the world
    // held still and its kept copy was shown).
    int worldDrawCalls() const;
    // The last frame showed the kept copy of a world that held still instead of drawing it.
    bool worldKeptLastFrame() const { return worldKept_; }
    // The width and height the 3D world was drawn at, the last time it was drawn (0 x 0 before).
    std::pair<int, int> worldDrawnSize() const;
    SDL_Window* window() const { return window_; }

private:
    SdlBackend(engine::World& world, const WindowOptions& options, std::ostream& err);
    // Opening, step by step: SDL's video, the window and its GL context, Dear ImGui, the
    // renderers, sound and input, and the hooks into the world.
    bool init(std::string& error);
    bool startVideo(std::string& error);
    bool openWindow(std::string& error);
    bool startImGui(std::string& error);
    void makeRenderers();
    void hookWorld();
    void handleEvent(const SDL_Event& e);
    void updateScreenSize();
    void drawFrame();  // the world's Draw hook
    double measureFrameTime();
    // Passes on a change of whether the player is away; returns whether they were already away
    // before this frame and still are.
    bool followAway();

    engine::World& world_;
    WindowOptions options_;
    std::ostream& err_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool imguiReady_ = false;
    bool vsync_ = false;
    bool swapIntoNothing_ = false;  // the swap presents no window (the offscreen driver)
    bool closeRequested_ = false;
    bool cardOnShow_ = false;
    bool presentPending_ = false;
    bool drawn_ = false;
    bool screenSaverBlocked_ = false;
    // Why the player may be away, as the window's events last said.
    bool unfocused_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool backgrounded_ = false;
    bool leftSinceFrame_ = false;  // an event of leaving came since the last frame
    bool away_ = false;
    double unscaledDt_ = 0;
    std::shared_ptr<SdlBackend*> drawSlot_;
    std::optional<double> loadingSince_;  // unscaled time the pending load was first drawn
    std::optional<double> fixedFrameTime_;
    double lastFrameTime_ = 1.0 / 60.0;
    std::chrono::steady_clock::time_point lastTick_;
    bool ticked_ = false;

    engine::RecordingGui gui_{1280, 720};
    std::vector<engine::GuiDrawCommand> lastGui_;
    std::unique_ptr<InterfaceRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlSound> sound_;
    std::unique_ptr<SoundMeter> soundMeter_;  // a scripted run asked to measure its sound
    std::unique_ptr<AdCards> cards_;
    std::unique_ptr<DevOverlay> overlay_;
    std::unique_ptr<FrameCache> frameCache_;
    std::unique_ptr<WorldRenderer> world3d_;  // null when the context cannot draw the 3D world
    std::unique_ptr<KeptWorld> keptWorld_;    // the world as last drawn, while it holds still
    std::uint64_t lastPicture_ = 0;
    bool worldKept_ = false;
    engine::SoundMixer mixer_;
    ads::SimulatedAdService* adService_ = nullptr;
};

}  // namespace sdl
