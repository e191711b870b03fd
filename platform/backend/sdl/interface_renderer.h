// interface_renderer.h: draws the engine's interface models (images, labels, buttons, sliders)
// where the layout rule puts them, with Dear ImGui draw lists; fonts by role, images by the
// game's art (flat cards without it).
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/art_source.h"
#include "platform/backend/sdl/draw_list_replay.h"
#include "platform/backend/sdl/text_fit.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/recording_gui.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"

struct ImDrawList;
struct ImFont;

namespace sdl {

class FontLibrary;
class SpriteDrawer;
struct FontFiles;

class InterfaceRenderer {
public:
    // `err` takes one line per missing font (with the fallback used), unknown sprite or icon.
    // Without `files`, the faces come from the assets folder the running program finds. Images
    // are the `art`'s (kept by the caller); without it, flat cards.
    explicit InterfaceRenderer(std::ostream& err, const backend::ArtSource* art = nullptr);
    InterfaceRenderer(std::ostream& err, const FontFiles& files, const backend::ArtSource* art = nullptr);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // Before ImGui::NewFrame: bakes the fonts for this canvas scale when it changed, so text is
    // crisp at any window size. True when the atlas was rebuilt and the GL font texture must be
    // made again. The frame after the texture was made, the atlas's copy of the pixels is let go.
    bool prepareFonts(float canvasScale);

    // Between ImGui::NewFrame and ImGui::Render.
    // The whole interface, in the layout's order (later on top).
    void drawInterface(engine::World& world, const engine::UiLayout& layout, ImDrawList& draw);
    // The GUI step's immediate-mode calls (the radar), drawn after the interface.
    void drawGuiCommands(const std::vector<engine::GuiDrawCommand>& commands, ImDrawList& draw);
    // A full-screen loading card with a bar at `progress` (0..1), at `opacity` (0..1): the backend
    // fades it in, so a load of a few frames is a brief dimming rather than a flash.
    void drawLoadingOverlay(float progress, const engine::CanvasScale& canvas, ImDrawList& draw, float opacity = 1.0f);

    // For the backend's own cards: the font of a role, and the size to draw it at.
    ImFont* font(engine::FontRole role) const;
    // The ImGui size (line height) that draws a role at `fontSize` reference pixels.
    float pixelSize(engine::FontRole role, float fontSize, float canvasScale) const;
    const FontLibrary& fonts() const { return *fonts_; }
    // A label's text as it is drawn in its laid-out rectangle: its lines and its ImGui size
    // after any shrinking to fit. `content` is the text to fit (an icon's glyph, else the text).
    FittedText fitLabel(const engine::UiNode& node, const engine::Text& text, std::string_view content) const;

private:
    // A pressed or disabled button acts on everything drawn for it and its children.
    struct Press {
        int depth = 0;
        float centreX = 0, centreY = 0;
        float scale = 1;
        float alpha = 1;  // what its children's colours are multiplied by
    };
    struct ButtonAnim {
        float press = 0;  // 0 up .. 1 fully down, before easing
        engine::Color tint;
        bool disabled = false;
        std::uint64_t seen = 0;
    };
    struct NodeStyle {
        engine::Color lookTint = engine::Color::white();  // the button's looks over its own graphic
        float inheritedAlpha = 1;                         // from pressed or disabled ancestors
        float ownAlpha = 1;                               // this node's disabled button, for its captions
    };

    NodeStyle styleButton(engine::World& world, const engine::UiNode& node, engine::Button& button, double dt);
    void drawImage(const engine::UiNode& node, engine::Image& image, engine::Color looks, ImDrawList& draw);
    void drawButtonBackground(const engine::UiNode& node, const engine::Button& button, engine::Color tint,
                              ImDrawList& draw);
    void drawSlider(const engine::UiNode& node, const engine::Slider& slider, const engine::Image* image,
                    float alphaMul, ImDrawList& draw);
    // A label: its text fitted to its rectangle, placed by its alignment, then drawn in passes
    // (shadow, outline, the text itself).
    struct PlacedText {
        struct Pen {
            ImVec2 at;
            std::string_view text;
        };
        FittedText fit;
        ImFont* font = nullptr;  // none: nothing to draw
        std::vector<Pen> pens;
    };
    void drawText(const engine::UiNode& node, engine::Text& text, float alphaMul, ImDrawList& draw);
    void drawIconShape(const engine::UiNode& node, const engine::Text& text, engine::Color color, ImDrawList& draw);
    PlacedText placeText(const engine::UiNode& node, const engine::Text& text, std::string_view content) const;
    void drawTextPasses(const engine::UiNode& node, engine::Text& text, const PlacedText& placed, engine::Color color,
                        float alphaMul, ImDrawList& draw);
    // The renderer's own shapes (engine::paint's), drawn at once.
    void roundRect(ImDrawList& draw, ImVec2 min, ImVec2 max, engine::Color c, float rounding,
                   std::uint8_t corners = engine::kCornersAll);
    void card(ImDrawList& draw, ImVec2 min, ImVec2 max, engine::Color fill, engine::Color rim, float rounding,
              float px);

    std::ostream& err_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SpriteDrawer> sprites_;
    engine::DrawList shapes_;  // the renderer's own shapes, painted then replayed
    DrawListReplay replay_;
    std::unordered_map<std::uint64_t, ButtonAnim> buttons_;
    std::vector<Press> presses_;
    std::set<std::string, std::less<>> unknownIcons_;
    std::uint64_t frame_ = 0;
    engine::CanvasScale canvas_;
};

}  // namespace sdl
