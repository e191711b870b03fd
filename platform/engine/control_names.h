// control_names.h: the names the play controls and movement axes go by, between whatever makes
// them (a backend's keys and mouse, the HUD's pads, scripts, the monkey) and the shooter kit that
// reads them. A name spelled differently on either side is a control that silently does nothing.
#pragma once

#include <array>
#include <string_view>

namespace engine::controls {

// Buttons: Input::setControl and pressControl, InputControl::control.
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kZoom = "Zoom";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kReload = "Reload";
// Every button above, for whatever lets them all go or offers them all.
inline constexpr std::array<std::string_view, 5> kButtons{kJump, kRun, kZoom, kFire, kReload};

// Movement axes (Input::setAxis), each -1 to 1: x strafes right, y walks ahead. The look has no
// name: it is Input::addLook.
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";

}  // namespace engine::controls
