// dev_overlay.h: the developer overlay on F1: reachability, ad fill, platform kind, the current
// scene and the frame time, so every branch of the game can be tried by hand; and, for a
// developer only, jumps to any scene.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/engine/world.h"

namespace ads {
class SimulatedAdService;
}

namespace sdl {

// The mean of the last frame times, so the figures hold still long enough to be read.
class FrameTimeAverage {
public:
    static constexpr std::size_t kFrames = 60;

    // Negative and not-a-number times are not frames: they are left out.
    void add(double seconds);
    // Nothing before the first frame.
    std::optional<double> mean() const;

private:
    std::array<double, kFrames> times_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

class DevOverlay {
public:
    // Scene jumps skip the game's own way between scenes: a jump to the results screen pays the
    // last mission's coins again, as entering it does. A player's session shows the overlay's
    // figures and settings but offers no jumps; only a developer's (`sceneJumps`) does.
    DevOverlay(engine::World& world, ads::SimulatedAdService* service, bool sceneJumps = false)
        : world_(world), service_(service), sceneJumps_(sceneJumps) {}

    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void setAdService(ads::SimulatedAdService* service) {
        service_ = service;
        autofill_.reset();
    }
    // Between ImGui::NewFrame and ImGui::Render. Frame times are counted while hidden too, so
    // the average is there as soon as the overlay opens.
    void draw(double frameTime);
    // True while the overlay has the mouse (its windows are under it).
    bool wantsPointer() const;

private:
    float top() const;
    void drawFrameSection();
    void drawSceneSection();
    void drawDeviceSection();
    void drawAdSection();

    engine::World& world_;
    ads::SimulatedAdService* service_;
    bool sceneJumps_;
    bool visible_ = false;
    FrameTimeAverage frames_;
    // The service cannot be asked whether it fills loads, so the overlay shows the choice made
    // here; nothing until one is made (it then fills as the run was set up).
    std::optional<bool> autofill_;
};

}  // namespace sdl
