// paint.h: the few drawing moves painted images are made of: boxes in unit coordinates, tones
// of one base colour, soft shadows, cards, polygons and strokes, recorded into a DrawList.
#pragma once

#include <cmath>

#include <initializer_list>
#include <string_view>

#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace engine::paint {

// What an image is painted into. `tint` is the image's colour (alpha included): pure white asks
// for the image's own colours, anything else replaces its main colour and the shades follow it.
struct SpriteCanvas {
    DrawList* draw = nullptr;
    Vec2 min, max;  // the image's rectangle, screen pixels
    Color tint = Color::white();
    float scale = 1;            // screen pixels per reference pixel
    Vec2 screenMin, screenMax;  // the whole screen: scrims and the scope darken around their box
    std::string_view name;      // the image asked for (numbered images read their number)
};

// A rectangle with unit coordinates: at(0,0) its top-left, at(1,1) its bottom-right.
struct Box {
    Vec2 o;
    float w = 0, h = 0;
    Vec2 at(float u, float v) const { return {o.x + u * w, o.y + v * h}; }
    Vec2 min() const { return o; }
    Vec2 max() const { return {o.x + w, o.y + h}; }
    Vec2 centre() const { return at(0.5f, 0.5f); }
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
inline Vec2 polar(Vec2 c, float r, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

// A turn about `centre`, clockwise on screen.
GuiMatrix rotateAbout(Vec2 centre, float clockwiseDegrees);

Color32 c32(Color c);
Color scaled(Color c, float k);  // rgb times k, alpha kept
Color mixed(Color a, Color b, float t);
Color alpha(Color c, float a);  // alpha times a
Color times(Color a, Color b);  // per channel
bool isWhite(Color c);
// The sprite's main colour: its own design colour under a white tint, else the tint's colour;
// the tint's alpha applies either way.
Color toned(const SpriteCanvas& c, Color design);

// Shapes. Sizes are screen pixels.
void softShadow(DrawList& d, Vec2 min, Vec2 max, float rounding, float spread, float drop, float strength);
void roundRect(DrawList& d, Vec2 min, Vec2 max, Color c, float rounding, std::uint8_t corners = kCornersAll);
// A raised card: soft shadow, fill, a lighter top edge and a thin rim.
void card(DrawList& d, Vec2 min, Vec2 max, Color fill, Color rim, float rounding, float px);
// A convex polygon in any winding (smooth edges want it clockwise on screen; this turns it).
void convex(DrawList& d, std::initializer_list<Vec2> points, Color c);
void convex(DrawList& d, const Vec2* points, int count, Color c);
void disc(DrawList& d, Vec2 centre, float radius, Color c);
void ring(DrawList& d, Vec2 centre, float radius, Color c, float thickness);
void line(DrawList& d, Vec2 a, Vec2 b, Color c, float thickness);
// An arc from `fromDegrees` to `toDegrees`, clockwise from straight up.
void arc(DrawList& d, Vec2 centre, float radius, float fromDegrees, float toDegrees, Color c, float thickness);
// A polygon every point of which sees `centre` (stars, gears, sectors).
void starShaped(DrawList& d, Vec2 centre, const Vec2* points, int count, Color c);
// A five-pointed star, point up.
void star(DrawList& d, Vec2 centre, float outer, Color c);
// A solid triangle pointing in `directionDegrees` (clockwise from up), fitting radius r.
void triangle(DrawList& d, Vec2 centre, float r, float directionDegrees, Color c);

}  // namespace engine::paint
