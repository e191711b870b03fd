// input.h: what the player did this frame: back key, pointer, on-screen controls, axes, look.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

// Backends and scripts stage input between frames; the engine latches it at the start of
// each frame, so every component sees the same state for the whole frame.
class Input {
public:
    // Staging (backend, runner, tests).
    void pressBack() { backStaged_ = true; }
    void setControl(std::string_view control, bool held) { controls_[std::string(control)].staged = held; }
    void setAxis(std::string_view axisName, float value) { axes_[std::string(axisName)] = value; }
    void addLook(Vec2 delta) { lookStaged_ = lookStaged_ + delta; }
    void setPointer(Vec2 position, bool held) {
        pointer_ = position;
        pointerStaged_ = held;
    }

    // Queries for this frame.
    bool backPressed() const { return back_; }
    bool controlHeld(std::string_view control) const;
    bool controlPressed(std::string_view control) const;   // went down this frame
    bool controlReleased(std::string_view control) const;  // went up this frame
    float axis(std::string_view axisName) const;
    Vec2 look() const { return look_; }  // degrees to turn this frame
    Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerHeld_ && !pointerLast_; }

    // The engine's input step.
    void latch();

private:
    struct Control {
        bool staged = false, held = false, last = false;
    };
    std::map<std::string, Control, std::less<>> controls_;
    std::map<std::string, float, std::less<>> axes_;
    bool backStaged_ = false, back_ = false;
    Vec2 lookStaged_{}, look_{};
    Vec2 pointer_{};
    bool pointerStaged_ = false, pointerHeld_ = false, pointerLast_ = false;
};

}  // namespace engine
