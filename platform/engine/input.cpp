// input.cpp: latching staged input into this frame's state.
#include "platform/engine/input.h"

namespace engine {

void Input::latch() {
    back_ = backStaged_;
    backStaged_ = false;
    look_ = lookStaged_;
    lookStaged_ = {};
    pointerLast_ = pointerHeld_;
    pointerHeld_ = pointerStaged_;
    for (auto& [name, c] : controls_) {
        c.last = c.held;
        c.held = c.staged;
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

float Input::axis(std::string_view axisName) const {
    auto it = axes_.find(axisName);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
