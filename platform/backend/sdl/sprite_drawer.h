// sprite_drawer.h: images by name on an ImGui draw list: the game's art paints the names it
// knows (backend::ArtSource); any other name, or every name when no art was given, is a rounded
// rectangle of the image's colour.
#pragma once

#include <imgui.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/backend/art_source.h"
#include "platform/backend/sdl/draw_list_replay.h"
#include "platform/engine/draw_list.h"

namespace sdl {

// Where an image goes. `tint` is its colour (alpha included): white asks for the art's own colours.
struct SpriteCanvas {
    ImDrawList* draw = nullptr;
    ImVec2 min, max;  // the image's rectangle, screen pixels
    engine::Color tint = engine::Color::white();
    float scale = 1;              // screen pixels per reference pixel
    ImVec2 screenMin, screenMax;  // the whole screen: scrims and the scope darken around their box
    std::string_view name;        // the image asked for
};

class SpriteDrawer {
public:
    // `art` may be null: then every image is a flat card, and that is said once.
    SpriteDrawer(std::ostream& err, const backend::ArtSource* art) : err_(err), art_(art) {}

    // Draws the image; a name the art does not know draws a rounded rectangle of the tint
    // (reported once).
    void draw(const SpriteCanvas& canvas);

private:
    std::ostream& err_;
    const backend::ArtSource* art_;
    std::set<std::string, std::less<>> reported_;
    bool reportedNoArt_ = false;
    engine::DrawList list_;
    DrawListReplay replay_;
};

}  // namespace sdl
