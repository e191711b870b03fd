// input_control.h: marks an interface object as an on-screen control (a pad, a fire button).
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {

// While a pointer holds the object down, Input::controlHeld(control) is true.
class InputControl : public Behaviour<InputControl> {
public:
    static constexpr std::string_view kClassName = "InputControl";
    std::string control;
};

}  // namespace engine
