// dev_overlay.cpp
#include "platform/backend/sdl/dev_overlay.h"

#include <imgui.h>

namespace sdl {

void DevOverlay::draw(double) {}

bool DevOverlay::wantsPointer() const { return visible_ && ImGui::GetIO().WantCaptureMouse; }

}  // namespace sdl
