// draw_list_replay.h: an engine::DrawList rasterised through an ImGui draw list, command by
// command, so what the game's art recorded lands exactly as if it had been drawn there.
#pragma once

#include <imgui.h>

#include <functional>
#include <vector>

#include "platform/backend/sdl/draw_edit.h"
#include "platform/engine/draw_list.h"

namespace sdl {

// The font a text command of a role is drawn with.
using FontFor = std::function<ImFont*(engine::FontRole)>;

ImU32 imColor(engine::Color32 c);
inline ImU32 imColor(engine::Color c) { return imColor(engine::toColor32(c)); }

class DrawListReplay {
public:
    // Adds `list` to `draw`. Text without `fonts` is drawn in ImGui's current font.
    void replay(const engine::DrawList& list, ImDrawList& draw, const FontFor& fonts = {});

private:
    std::vector<DrawMark> marks_;  // where `draw` stood before each command
    std::vector<ImVec2> points_;
};

}  // namespace sdl
