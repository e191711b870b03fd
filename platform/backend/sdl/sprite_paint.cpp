// sprite_paint.cpp
#include "platform/backend/sdl/sprite_paint.h"

#include "platform/backend/sdl/draw_edit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdl {
namespace {

// Turns the sprites' simple shapes into ImGui draw-list calls, in screen pixels with Y down.
// Angles come in as degrees clockwise from straight up and are shifted by 90 here, because ImGui,
// cos and sin count from the right: 0 becomes -90, 90 becomes 0. The compound shapes build on the
// simple ones: a card is a shadow, a shaded rounded rectangle and strokes, a triangle goes through
// the convex fill and a star through the centre fan. Nothing is kept between calls, so what is
// drawn later covers what came before.
float radians(float clockwiseFromUp) { return (clockwiseFromUp - 90.0f) * kPi / 180.0f; }

}  // namespace

// Takes the full width first and falls back to the full height if that is too tall. A 300 by 100
// box asked for 2.6 would need a height of 115, so it becomes 260 by 100, moved 20 to the right. A
// ratio or height of zero or less returns the box unchanged, which also avoids dividing by zero.
Box Box::fit(float wOverH) const {
    if (wOverH <= 0 || h <= 0) return *this;
    float fw = w, fh = w / wOverH;
    if (fh > h) fh = h, fw = h * wOverH;
    return {{o.x + (w - fw) * 0.5f, o.y + (h - fh) * 0.5f}, fw, fh};
}

// Channels are clamped before rounding because scaled() with a factor above 1 can push one past 1,
// and its byte would spill into the neighbouring channel. 0.5 becomes 128.
ImU32 u32(engine::Color c) {
    const auto ch = [](float v) { return static_cast<ImU32>(std::lround(engine::clamp01(v) * 255.0f)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

engine::Color scaled(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
engine::Color mixed(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
engine::Color alpha(engine::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
engine::Color times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool isWhite(engine::Color c) { return c.r > 0.995f && c.g > 0.995f && c.b > 0.995f; }

engine::Color toned(const SpriteCanvas& c, engine::Color design) {
    const engine::Color base = isWhite(c.tint) ? design : c.tint;
    return {base.r, base.g, base.b, design.a * c.tint.a};
}

void softShadow(ImDrawList& d, ImVec2 min, ImVec2 max, float rounding, float spread, float drop, float strength) {
    // Stacked translucent rounded rectangles, growing outwards: a cheap blur.
    constexpr int kLayers = 5;
    // The widest layer goes down first and is the faintest. With a strength of 0.38 the outermost
    // layer has alpha 0.04 and the innermost 0.076, and near the shape all five overlap.
    for (int i = kLayers; i >= 1; --i) {
        const float grow = spread * static_cast<float>(i) / kLayers;
        const float a = strength / kLayers * (1.0f - 0.6f * static_cast<float>(i - 1) / kLayers);
        d.AddRectFilled({min.x - grow, min.y - grow + drop}, {max.x + grow, max.y + grow + drop}, u32({0, 0, 0, a}),
                        rounding + grow);
    }
}

void roundRect(ImDrawList& d, ImVec2 min, ImVec2 max, engine::Color c, float rounding, ImDrawFlags corners) {
    if (max.x <= min.x || max.y <= min.y || c.a <= 0) return;
    // Corners can't be rounder than half the shorter side, so a large rounding turns the shape
    // into a pill.
    rounding = std::min(rounding, 0.5f * std::min(max.x - min.x, max.y - min.y));
    d.AddRectFilled(min, max, u32(c), std::max(rounding, 0.0f), rounding > 0 ? corners : ImDrawFlags_RoundCornersNone);
}

void card(ImDrawList& d, ImVec2 min, ImVec2 max, engine::Color fill, engine::Color rim, float rounding, float px) {
    if (max.x <= min.x || max.y <= min.y) return;
    rounding = std::min(rounding, 0.5f * std::min(max.x - min.x, max.y - min.y));
    softShadow(d, min, max, rounding, 12 * px, 7 * px, 0.38f * fill.a);
    // A little lighter at the top than at the bottom, as if lit from above.
    const DrawMark mark = markOf(d);
    roundRect(d, min, max, fill, rounding);
    shadeSince(d, mark, min, max,
               {ImVec4{1.07f, 1.07f, 1.07f, 1}, ImVec4{1.07f, 1.07f, 1.07f, 1}, ImVec4{0.95f, 0.95f, 0.95f, 1},
                ImVec4{0.95f, 0.95f, 0.95f, 1}});
    // A thin lit edge along the top, inside the rim.
    const float rimWidth = rim.a > 0 ? std::max(1.0f, 1.5f * px) : 0.0f;
    const float edge = std::max(1.0f, 1.5f * px);
    // A stroke lies half on each side of its path, so half the edge's width is added to clear the
    // rim. With px 2 the rim and edge are both 3 wide and the inset is 4.5.
    const float inset = rimWidth + 0.5f * edge;
    if (rounding > inset) {
        // The two corner arcs go into one path, and the stroke joins them with the straight line
        // along the top. The test above keeps their radius positive.
        d.PathArcTo({min.x + rounding, min.y + rounding}, rounding - inset, kPi, 1.5f * kPi);
        d.PathArcTo({max.x - rounding, min.y + rounding}, rounding - inset, 1.5f * kPi, 2.0f * kPi);
        d.PathStroke(u32({1, 1, 1, 0.07f * fill.a}), ImDrawFlags_None, edge);
    }
    if (rim.a > 0) d.AddRect(min, max, u32(rim), rounding, ImDrawFlags_RoundCornersAll, rimWidth);
}

void convex(ImDrawList& d, const ImVec2* points, int count, engine::Color c) {
    if (count < 3 || c.a <= 0) return;
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const ImVec2 p = points[i], q = points[(i + 1) % count];
        // Shoelace sum, twice the signed area. The points (0,0), (10,0), (10,10) give +100, which
        // is clockwise when Y points down.
        area += p.x * q.y - q.x * p.y;
    }
    if (area > 0) {  // clockwise on screen (Y down)
        d.AddConvexPolyFilled(points, count, u32(c));
        return;
    }
    std::vector<ImVec2> reversed(points, points + count);
    std::reverse(reversed.begin(), reversed.end());
    d.AddConvexPolyFilled(reversed.data(), count, u32(c));
}

void convex(ImDrawList& d, std::initializer_list<ImVec2> points, engine::Color c) {
    convex(d, points.begin(), static_cast<int>(points.size()), c);
}

void disc(ImDrawList& d, ImVec2 centre, float radius, engine::Color c) {
    if (radius > 0 && c.a > 0) d.AddCircleFilled(centre, radius, u32(c), 0);
}

void ring(ImDrawList& d, ImVec2 centre, float radius, engine::Color c, float thickness) {
    if (radius > 0 && c.a > 0) d.AddCircle(centre, radius, u32(c), 0, thickness);
}

void line(ImDrawList& d, ImVec2 a, ImVec2 b, engine::Color c, float thickness) {
    if (c.a > 0) d.AddLine(a, b, u32(c), thickness);
}

void arc(ImDrawList& d, ImVec2 centre, float radius, float fromDegrees, float toDegrees, engine::Color c,
         float thickness) {
    if (radius <= 0 || c.a <= 0) return;
    d.PathArcTo(centre, radius, radians(fromDegrees), radians(toDegrees), 0);
    d.PathStroke(u32(c), ImDrawFlags_None, thickness);
}

void starShaped(ImDrawList& d, ImVec2 centre, const ImVec2* points, int count, engine::Color c) {
    if (count < 3 || c.a <= 0) return;
    // A fan from the centre without anti-aliasing has no seams; a thin anti-aliased outline
    // then smooths the edge.
    const ImU32 col = u32(c);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Each PrimVtx writes one vertex and one index, so the reservation must stay at exactly three
    // of each per triangle.
    d.PrimReserve(count * 3, count * 3);
    for (int i = 0; i < count; ++i) {
        d.PrimVtx(centre, uv, col);
        d.PrimVtx(points[i], uv, col);
        d.PrimVtx(points[(i + 1) % count], uv, col);
    }
    d.AddPolyline(points, count, col, ImDrawFlags_Closed, 1.0f);
}

void star(ImDrawList& d, ImVec2 centre, float outer, engine::Color c) {
    const float inner = outer * 0.42f;
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Ten points 36 degrees apart, starting straight up. Even ones lie on the outer radius and
        // odd ones on the inner, which makes five tips.
        const float a = radians(36.0f * static_cast<float>(i));
        pts[i] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    }
    starShaped(d, centre, pts, 10, c);
}

void triangle(ImDrawList& d, ImVec2 centre, float r, float directionDegrees, engine::Color c) {
    ImVec2 pts[3];
    for (int i = 0; i < 3; ++i) {
        const float a = radians(directionDegrees + 120.0f * static_cast<float>(i));
        pts[i] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    }
    convex(d, pts, 3, c);
}

}  // namespace sdl
