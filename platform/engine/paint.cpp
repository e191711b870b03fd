// paint.cpp
#include "platform/engine/paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::paint {
namespace {

// Callers count degrees clockwise from up, while cosine and sine start at +X. Taking off 90 lines
// them up with Y growing downwards: 0 gives the direction (0, -1), straight up, and 90 gives (1,
// 0), right.
float radians(float clockwiseFromUp) { return (clockwiseFromUp - 90.0f) * kPi / 180.0f; }

}  // namespace

Box Box::fit(float wOverH) const {
    // A zero or negative aspect would spoil the division below, so such a request gets the whole
    // box back.
    if (wOverH <= 0 || h <= 0) return *this;
    // Full width is tried first, and height takes over if that is too tall: a 200 by 100 box at
    // aspect 1 first gives 200 by 200, then 100 by 100, moved 50 to the right.
    float fw = w, fh = w / wOverH;
    if (fh > h) fh = h, fw = h * wOverH;
    return {{o.x + (w - fw) * 0.5f, o.y + (h - fh) * 0.5f}, fw, fh};
}

GuiMatrix rotateAbout(Vec2 centre, float clockwiseDegrees) {
    const float r = clockwiseDegrees * kPi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // The last two values are the centre minus the turned centre, which keeps the centre in place.
    // For 90 degrees about (10, 0) the turn alone gives (0, 10), and the shift (10, -10) brings it
    // back.
    return {cs, sn, -sn, cs, centre.x - cs * centre.x + sn * centre.y, centre.y - sn * centre.x - cs * centre.y};
}

Color32 c32(Color c) { return toColor32(c); }

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// The margin lets 254/255 (about 0.996) pass as white but not 253/255 (about 0.992). Alpha is left
// out, so a faded white tint still counts as white.
bool isWhite(Color c) { return c.r > 0.995f && c.g > 0.995f && c.b > 0.995f; }

Color toned(const SpriteCanvas& c, Color design) {
    const Color base = isWhite(c.tint) ? design : c.tint;
    return {base.r, base.g, base.b, design.a * c.tint.a};
}

void softShadow(DrawList& d, Vec2 min, Vec2 max, float rounding, float spread, float drop, float strength) {
    // Stacked translucent rounded rectangles, growing outwards: a cheap blur.
    constexpr int kLayers = 5;
    for (int i = kLayers; i >= 1; --i) {
        const float grow = spread * static_cast<float>(i) / kLayers;
        // Inner layers are stronger: layer 1 gets 0.2 of the strength and layer 5 gets 0.104. They
        // overlap, so the shadow builds up towards the box.
        const float a = strength / kLayers * (1.0f - 0.6f * static_cast<float>(i - 1) / kLayers);
        d.fillRect({min.x - grow, min.y - grow + drop}, {max.x + grow, max.y + grow + drop}, c32({0, 0, 0, a}),
                   rounding + grow);
    }
}

void roundRect(DrawList& d, Vec2 min, Vec2 max, Color c, float rounding, std::uint8_t corners) {
    if (max.x <= min.x || max.y <= min.y || c.a <= 0) return;
    // Corners can't exceed half the shorter side: a 100 by 20 box asked for 16 gets 10.
    rounding = std::min(rounding, 0.5f * std::min(max.x - min.x, max.y - min.y));
    d.fillRect(min, max, c32(c), std::max(rounding, 0.0f), rounding > 0 ? corners : std::uint8_t{kCornersNone});
}

void card(DrawList& d, Vec2 min, Vec2 max, Color fill, Color rim, float rounding, float px) {
    if (max.x <= min.x || max.y <= min.y) return;
    rounding = std::min(rounding, 0.5f * std::min(max.x - min.x, max.y - min.y));
    softShadow(d, min, max, rounding, 12 * px, 7 * px, 0.38f * fill.a);
    // A little lighter at the top than at the bottom, as if lit from above.
    const int mark = d.mark();
    // The mark is taken after the shadow is recorded, so the shading below starts at the fill and
    // leaves the shadow alone.
    roundRect(d, min, max, fill, rounding);
    const Color top{1.07f, 1.07f, 1.07f, 1}, bottom{0.95f, 0.95f, 0.95f, 1};
    d.shadeSince(mark, min, max, {top, top, bottom, bottom});
    // A thin lit edge along the top, inside the rim.
    const float rimWidth = rim.a > 0 ? std::max(1.0f, 1.5f * px) : 0.0f;
    const float edge = std::max(1.0f, 1.5f * px);
    const float inset = rimWidth + 0.5f * edge;
    // The highlight's arcs have radius rounding - inset, so corners too small to leave a positive
    // radius go without it. With px 2 the inset is 3 + 1.5 = 4.5.
    if (rounding > inset) {
        const DrawArc arcs[] = {{{min.x + rounding, min.y + rounding}, rounding - inset, kPi, 1.5f * kPi},
                                {{max.x - rounding, min.y + rounding}, rounding - inset, 1.5f * kPi, 2.0f * kPi}};
        d.strokeArcs(arcs, 2, c32({1, 1, 1, 0.07f * fill.a}), false, edge);
    }
    if (rim.a > 0) d.strokeRect(min, max, c32(rim), rounding, kCornersAll, rimWidth);
}

void convex(DrawList& d, const Vec2* points, int count, Color c) {
    if (count < 3 || c.a <= 0) return;
    // Sums to twice the signed area. (0,0), (1,0), (1,1) gives +1, which is clockwise with Y down.
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = points[i], q = points[(i + 1) % count];
        area += p.x * q.y - q.x * p.y;
    }
    if (area > 0) {  // clockwise on screen (Y down)
        d.fillConvex(points, count, c32(c));
        return;
    }
    // The caller's points are const, so the turned order needs its own copy.
    std::vector<Vec2> reversed(points, points + count);
    std::reverse(reversed.begin(), reversed.end());
    d.fillConvex(reversed.data(), count, c32(c));
}

void convex(DrawList& d, std::initializer_list<Vec2> points, Color c) {
    convex(d, points.begin(), static_cast<int>(points.size()), c);
}

void disc(DrawList& d, Vec2 centre, float radius, Color c) {
    if (radius > 0 && c.a > 0) d.fillCircle(centre, radius, c32(c));
}

void ring(DrawList& d, Vec2 centre, float radius, Color c, float thickness) {
    if (radius > 0 && c.a > 0) d.strokeCircle(centre, radius, c32(c), thickness);
}

void line(DrawList& d, Vec2 a, Vec2 b, Color c, float thickness) {
    if (c.a > 0) d.line(a, b, c32(c), thickness);
}

void arc(DrawList& d, Vec2 centre, float radius, float fromDegrees, float toDegrees, Color c, float thickness) {
    if (radius <= 0 || c.a <= 0) return;
    const DrawArc a{centre, radius, radians(fromDegrees), radians(toDegrees)};
    d.strokeArcs(&a, 1, c32(c), false, thickness);
}

void starShaped(DrawList& d, Vec2 centre, const Vec2* points, int count, Color c) {
    if (count < 3 || c.a <= 0) return;
    // A fan from the centre without smoothed edges has no seams; a thin smoothed outline then
    // smooths the edge.
    const Color32 col = c32(c);
    // Three vertices are reserved per edge, and the loop must fill them all; the modulo joins the
    // last point to the first.
    DrawVertex* v = d.triangles(count * 3);
    for (int i = 0; i < count; ++i) {
        *v++ = {centre, col};
        *v++ = {points[i], col};
        *v++ = {points[(i + 1) % count], col};
    }
    d.polyline(points, count, col, true, 1.0f);
}

void star(DrawList& d, Vec2 centre, float outer, Color c) {
    const float inner = outer * 0.42f;
    Vec2 pts[10];
    // Ten points 36 degrees apart alternate between the outer and inner radius, starting with an
    // outer one straight up.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = radians(36.0f * static_cast<float>(i));
        pts[i] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    }
    // The inner points make the outline concave, so it goes through the centre fan and not
    // convex().
    starShaped(d, centre, pts, 10, c);
}

void triangle(DrawList& d, Vec2 centre, float r, float directionDegrees, Color c) {
    Vec2 pts[3];
    for (int i = 0; i < 3; ++i) {
        // The first corner lies in the given direction and the others follow 120 degrees apart,
        // clockwise on screen for a positive r.
        const float a = radians(directionDegrees + 120.0f * static_cast<float>(i));
        pts[i] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    }
    convex(d, pts, 3, c);
}

}  // namespace engine::paint
