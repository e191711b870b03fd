// sprite_paint.h: the few drawing moves every generated sprite is made of: boxes in unit
// coordinates, tones of one base colour, soft shadows, cards, polygons and strokes.
#pragma once

#include <cmath>

#include <imgui.h>

#include <initializer_list>
#include <string_view>

#include "platform/engine/math.h"

namespace sdl {

// What a sprite draws into. `tint` is the image's colour (alpha included): pure white asks for
// the sprite's own colours, anything else replaces its main colour and the shades follow it.
struct SpriteCanvas {
    ImDrawList* draw = nullptr;
    ImVec2 min, max;  // the image's rectangle, screen pixels
    engine::Color tint = engine::Color::white();
    float scale = 1;              // screen pixels per reference pixel
    ImVec2 screenMin, screenMax;  // the whole screen: scrims and the scope darken around their box
    std::string_view name;        // the sprite asked for (numbered sprites read their number)
};

// A rectangle with unit coordinates: at(0,0) its top-left, at(1,1) its bottom-right.
struct Box {
    ImVec2 o;
    float w = 0, h = 0;
    ImVec2 at(float u, float v) const { return {o.x + u * w, o.y + v * h}; }
    ImVec2 min() const { return o; }
    ImVec2 max() const { return {o.x + w, o.y + h}; }
    ImVec2 centre() const { return at(0.5f, 0.5f); }
    float side() const { return w < h ? w : h; }
    // A part of this box, in its unit coordinates.
    Box sub(float u0, float v0, float u1, float v1) const { return {at(u0, v0), (u1 - u0) * w, (v1 - v0) * h}; }
    // The largest box of aspect `wOverH` centred in this one.
    Box fit(float wOverH) const;
    Box inset(float px) const { return {{o.x + px, o.y + px}, w - 2 * px, h - 2 * px}; }
};
inline Box boxOf(const SpriteCanvas& c) { return {c.min, c.max.x - c.min.x, c.max.y - c.min.y}; }

// Colours.
inline constexpr float kPi = 3.14159265358979f;
// A point at `degrees` clockwise from up, `r` from `c` (screen space, Y down).
inline ImVec2 polar(ImVec2 c, float r, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

ImU32 u32(engine::Color c);
engine::Color scaled(engine::Color c, float k);  // rgb times k, alpha kept
engine::Color mixed(engine::Color a, engine::Color b, float t);
engine::Color alpha(engine::Color c, float a);          // alpha times a
engine::Color times(engine::Color a, engine::Color b);  // per channel
bool isWhite(engine::Color c);
// The sprite's main colour: its own design colour under a white tint, else the tint's colour;
// the tint's alpha applies either way.
engine::Color toned(const SpriteCanvas& c, engine::Color design);

// Shapes. Sizes are screen pixels.
void softShadow(ImDrawList& d, ImVec2 min, ImVec2 max, float rounding, float spread, float drop, float strength);
void roundRect(ImDrawList& d, ImVec2 min, ImVec2 max, engine::Color c, float rounding,
               ImDrawFlags corners = ImDrawFlags_RoundCornersAll);
// A raised card: soft shadow, fill, a lighter top edge and a thin rim.
void card(ImDrawList& d, ImVec2 min, ImVec2 max, engine::Color fill, engine::Color rim, float rounding, float px);
// A convex polygon in any winding (ImGui's anti-aliasing wants clockwise; this fixes it).
void convex(ImDrawList& d, std::initializer_list<ImVec2> points, engine::Color c);
void convex(ImDrawList& d, const ImVec2* points, int count, engine::Color c);
void disc(ImDrawList& d, ImVec2 centre, float radius, engine::Color c);
void ring(ImDrawList& d, ImVec2 centre, float radius, engine::Color c, float thickness);
void line(ImDrawList& d, ImVec2 a, ImVec2 b, engine::Color c, float thickness);
// An arc from `fromDegrees` to `toDegrees`, clockwise from straight up.
void arc(ImDrawList& d, ImVec2 centre, float radius, float fromDegrees, float toDegrees, engine::Color c,
         float thickness);
// A polygon every point of which sees `centre` (stars, gears, sectors).
void starShaped(ImDrawList& d, ImVec2 centre, const ImVec2* points, int count, engine::Color c);
// A five-pointed star, point up.
void star(ImDrawList& d, ImVec2 centre, float outer, engine::Color c);
// A solid triangle pointing in `directionDegrees` (clockwise from up), fitting radius r.
void triangle(ImDrawList& d, ImVec2 centre, float r, float directionDegrees, engine::Color c);

}  // namespace sdl
