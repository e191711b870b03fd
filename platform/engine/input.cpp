// input.cpp: latching staged input into this frame's state.
#include "platform/engine/input.h"

namespace engine {

Vec2 axesFromHeldKeys(HeldKeys keys) {
    auto axis = [](bool negative, bool positive) {
        return static_cast<float>(static_cast<int>(positive) - static_cast<int>(negative));
    };
    // x grows to the right and y ahead, so right and ahead held together give (1, 1), not scaled
    // to unit length.
    return {axis(keys.left, keys.right), axis(keys.back, keys.ahead)};
}

void Input::latch() {
    back_ = backStaged_;
    backStaged_ = false;
    look_ = lookStaged_;
    lookStaged_ = {};
    lookSource_ = lookSourceStaged_;
    // Unlike the look delta, the stick is a state, so its staged value stays until replaced.
    stick_ = stickStaged_;
    captureWanted_ = captureClaimed_ && !freeHeld_;
    captureClaimed_ = freeHeld_ = false;
    // Must precede the next line, or pointerPressed() could never see a change.
    pointerLast_ = pointerHeld_;
    pointerHeld_ = pointerStaged_;
    for (auto& [name, c] : controls_) {
        c.last = c.held;
        // A press let go before the latch has staged false but pulse true: held this frame,
        // released the next.
        c.held = c.staged || c.pulse;
        c.pulse = false;
    }
}

bool Input::controlHeld(std::string_view control) const {
    auto it = controls_.find(control);
    return it != controls_.end() && it->second.held;
}

bool Input::controlPressed(std::string_view control) const {
    auto it = controls_.find(control);
    return it != controls_.end() && it->second.held && !it->second.last;
}

bool Input::controlReleased(std::string_view control) const {
    auto it = controls_.find(control);
    return it != controls_.end() && !it->second.held && it->second.last;
}

// An axis never set reads 0; a set one keeps its value until the next setAxis.
float Input::axis(std::string_view axisName) const {
    auto it = axes_.find(axisName);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
