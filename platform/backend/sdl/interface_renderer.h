// interface_renderer.h: draws the engine's interface models (images, labels, buttons, sliders)
// where the layout rule puts them, with Dear ImGui draw lists; fonts by role, generated sprites.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "platform/backend/headless/recording_gui.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"

struct ImDrawList;
struct ImFont;

namespace sdl {

class FontLibrary;

class InterfaceRenderer {
public:
    // `err` takes one line per missing font (with the fallback used).
    explicit InterfaceRenderer(std::ostream& err);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // Before ImGui::NewFrame: bakes the fonts for this canvas scale when it changed, so text is
    // crisp at any window size. True when the atlas was rebuilt and the GL font texture must be
    // made again.
    bool prepareFonts(float canvasScale);

    // Between ImGui::NewFrame and ImGui::Render.
    // The whole interface, in the layout's order (later on top).
    void drawInterface(engine::World& world, const engine::UiLayout& layout, ImDrawList& draw);
    // The GUI step's immediate-mode calls (the radar), drawn after the interface.
    void drawGuiCommands(const std::vector<headless::DrawCommand>& commands, ImDrawList& draw);
    // A full-screen loading card with a bar at `progress` (0..1).
    void drawLoadingOverlay(float progress, const engine::CanvasScale& canvas, ImDrawList& draw);

    // For the backend's own cards: the font of a role, and the size to draw it at.
    ImFont* font(engine::FontRole role) const;

private:
    std::ostream& err_;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace sdl
