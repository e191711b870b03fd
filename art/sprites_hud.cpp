// sprites_hud.cpp: the mission's pads, scope and radar.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "art/sprite_painters.h"
#include "platform/engine/palette.h"

namespace art::sprites {
namespace pal = engine::palette;
namespace {

// Fills the region between a square's corner and the quarter circle inside it, as a fan from
// the corner (the corner sees all of it).
void cornerFan(engine::DrawList& d, engine::Vec2 corner, engine::Vec2 centre, float r, float fromDegrees,
               engine::Color32 col) {
    constexpr int kSteps = 24;
    engine::DrawVertex* v = d.triangles(kSteps * 3);
    for (int i = 0; i < kSteps; ++i) {
        *v++ = {corner, col};
        *v++ = {polar(centre, r, fromDegrees + 90.0f * static_cast<float>(i) / kSteps), col};
        *v++ = {polar(centre, r, fromDegrees + 90.0f * static_cast<float>(i + 1) / kSteps), col};
    }
}

}  // namespace

void pad(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Vec2 o = b.centre();
    const float r = 0.5f * b.side() - 2;
    std::string what(c.name.substr(std::min(c.name.size(), c.name.find('_') + 1)));
    for (char& ch : what) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool fire = what == "fire";
    const engine::Color fill = toned(c, fire ? pal::kDanger : pal::kSlate);
    // Translucent, so the world shows through the thumbs' resting places.
    disc(d, {o.x, o.y + 3 * c.scale}, r, {0, 0, 0, 0.25f * c.tint.a});
    disc(d, o, r, alpha(fill, fire ? 0.62f : 0.5f));
    ring(d, o, r - 1, alpha(engine::Color::white(), 0.55f * c.tint.a), std::max(1.5f, 3 * c.scale));
    ring(d, o, 0.78f * r, alpha(engine::Color::white(), 0.12f * c.tint.a), std::max(1.0f, 2 * c.scale));
    // The symbol sits above the centred caption.
    symbol(d, what, {o.x, o.y - 0.46f * r}, 0.23f * r, alpha(engine::Color::white(), 0.9f * c.tint.a));
}

void scope(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const engine::Vec2 o = b.centre();
    const float r = 0.46f * std::min(b.h, b.w);
    const engine::Color black = toned(c, engine::Color::black());
    const engine::Color32 col = c32(black);
    // Black everywhere on screen outside the circle's square, then the square's corners.
    const engine::Vec2 s0 = c.screenMin, s1 = c.screenMax;
    const engine::Vec2 q0{o.x - r, o.y - r}, q1{o.x + r, o.y + r};
    d.fillRect(s0, {s1.x, q0.y}, col);
    d.fillRect({s0.x, q1.y}, s1, col);
    d.fillRect({s0.x, q0.y}, {q0.x, q1.y}, col);
    d.fillRect({q1.x, q0.y}, {s1.x, q1.y}, col);
    cornerFan(d, {q1.x, q0.y}, o, r, 0, col);
    cornerFan(d, {q1.x, q1.y}, o, r, 90, col);
    cornerFan(d, {q0.x, q1.y}, o, r, 180, col);
    cornerFan(d, {q0.x, q0.y}, o, r, 270, col);
    // A smooth rim and the lens's darkening towards its edge.
    ring(d, o, r, black, 3);
    for (int i = 1; i <= 4; ++i)
        ring(d, o, r - 4.0f * static_cast<float>(i) * c.scale, alpha(black, 0.16f), 8 * c.scale);
    // The reticle: fine lines, heavy posts at the edge, range dots, a red centre.
    const engine::Color ink = alpha(black, 0.85f);
    const float thin = std::max(1.0f, 1.5f * c.scale), post = std::max(3.0f, 7 * c.scale);
    line(d, {o.x - r, o.y}, {o.x + r, o.y}, ink, thin);
    line(d, {o.x, o.y - r}, {o.x, o.y + r}, ink, thin);
    for (float deg : {90.0f, 180.0f, 270.0f}) line(d, polar(o, 0.62f * r, deg), polar(o, r, deg), ink, post);
    for (int i = 1; i <= 4; ++i) {
        const float k = 0.12f * r * static_cast<float>(i);
        for (engine::Vec2 at : {engine::Vec2{o.x + k, o.y}, engine::Vec2{o.x - k, o.y}, engine::Vec2{o.x, o.y + k}})
            disc(d, at, std::max(1.5f, 3 * c.scale), ink);
    }
    disc(d, o, std::max(2.0f, 4 * c.scale), alpha(pal::kDanger, c.tint.a));
}

void radarBackground(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c);
    const engine::Vec2 o = b.centre();
    const float half = 0.5f * b.side();
    const float rounding = 0.14f * b.side();
    // The radar draws this over its icons, so it is glass: a light tint inside, lines and rim.
    // Nothing in it points anywhere: the only wedge on the radar is the player's view.
    const engine::Color fill = alpha(toned(c, pal::kSlate), 0.3f);
    roundRect(d, b.min(), b.max(), fill, rounding);
    const engine::Color grid = alpha(pal::kOliveLight, 0.3f * c.tint.a);
    for (float k : {0.33f, 0.66f, 0.95f}) ring(d, o, k * half, grid, std::max(1.0f, 1.5f * c.scale));
    line(d, {o.x - half, o.y}, {o.x + half, o.y}, alpha(grid, 0.7f), 1);
    line(d, {o.x, o.y - half}, {o.x, o.y + half}, alpha(grid, 0.7f), 1);
    d.strokeRect(b.min(), b.max(), c32(alpha(pal::kSlateLine, c.tint.a)), rounding, engine::kCornersAll,
                 std::max(1.0f, 2 * c.scale));
}

void radarEnemy(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Vec2 o = b.centre();
    const float r = 0.5f * b.side();
    const engine::Color red = toned(c, pal::kDanger);
    disc(d, o, r, alpha(engine::Color::white(), 0.85f * c.tint.a));
    disc(d, o, 0.8f * r, red);
    disc(d, {o.x - 0.25f * r, o.y - 0.25f * r}, 0.22f * r, alpha(engine::Color::white(), 0.45f * c.tint.a));
}

void radarCompass(const SpriteCanvas& c) {
    engine::DrawList& d = *c.draw;
    const Box b = boxOf(c).fit(1);
    const engine::Vec2 o = b.centre();
    const float half = 0.5f * b.side();
    // The view: a wedge as wide as the camera sees, brightest at the player and fading out
    // before the rim. Its width is the number after "radar_compass_", degrees (90 without one).
    float view = 90;
    if (const std::size_t at = c.name.rfind('_'); at != std::string_view::npos && at + 1 < c.name.size()) {
        int degrees = 0;
        const char* first = c.name.data() + at + 1;
        const char* last = c.name.data() + c.name.size();
        if (auto [end, ec] = std::from_chars(first, last, degrees); ec == std::errc() && end == last)
            view = static_cast<float>(std::clamp(degrees, 5, 175));
    }
    const float reach = 0.95f * half;
    const engine::Color lit = toned(c, pal::kText);
    constexpr int kSteps = 24;
    const engine::Color32 near = c32(alpha(lit, 0.34f * c.tint.a)), far = c32(alpha(lit, 0.03f * c.tint.a));
    engine::DrawVertex* v = d.triangles(kSteps * 3);
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = -0.5f * view + view * static_cast<float>(i) / kSteps;
        const float a1 = -0.5f * view + view * static_cast<float>(i + 1) / kSteps;
        *v++ = {o, near};
        *v++ = {polar(o, reach, a0), far};
        *v++ = {polar(o, reach, a1), far};
    }
    const float edge = std::max(1.0f, 1.5f * c.scale);
    for (float side : {-0.5f * view, 0.5f * view})
        line(d, polar(o, 0.07f * half, side), polar(o, 0.8f * reach, side), alpha(lit, 0.22f * c.tint.a), edge);

    // The player: a round badge with a broad chevron pointing the way the view looks, so it
    // reads as "you, facing this way" at any turn, never as a mouse pointer.
    const float r = 0.09f * half;
    disc(d, o, r, alpha(pal::kBackdrop, 0.85f * c.tint.a));
    ring(d, o, r, alpha(lit, 0.9f * c.tint.a), std::max(1.0f, 1.5f * c.scale));
    const engine::Color mark = toned(c, pal::kAccent);
    const std::vector<engine::Vec2> chevron{{o.x, o.y - 0.7f * r},
                                            {o.x + 0.6f * r, o.y + 0.5f * r},
                                            {o.x, o.y + 0.2f * r},
                                            {o.x - 0.6f * r, o.y + 0.5f * r}};
    starShaped(d, {o.x, o.y}, chevron.data(), 4, mark);
}

}  // namespace art::sprites
