// draw_list.cpp
#include "platform/engine/draw_list.h"

#include <cmath>

namespace engine {

// Records drawing as a list of commands, in call order. Data of varying length goes into shared
// pools, and a command holds its first index and count there; indices stay right when a pool
// grows, where pointers would not. Shades and transforms are commands too, and reach back to an
// earlier command by its index.
Color32 toColor32(Color c) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
    // Clamping comes first because 1.2 would give 306, which does not fit a byte.
    const auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The pools go together with the commands, whose indices point into them. A mark taken before this
// no longer names the same place.
void DrawList::clear() {
    commands_.clear();
    points_.clear();
    vertices_.clear();
    arcs_.clear();
    shades_.clear();
    transforms_.clear();
    text_.clear();
}

// The reference points into commands_, so it holds only until the next add. Fields the caller
// leaves alone keep Command's defaults, such as thickness 1.
DrawList::Command& DrawList::add(Kind kind) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    return c;
}

void DrawList::fillRect(Vec2 min, Vec2 max, Color32 color, float rounding, std::uint8_t corners) {
    Command& c = add(Kind::FillRect);
    c.a = min, c.b = max, c.color = color, c.rounding = rounding, c.corners = corners;
}

void DrawList::strokeRect(Vec2 min, Vec2 max, Color32 color, float rounding, std::uint8_t corners, float thickness) {
    Command& c = add(Kind::StrokeRect);
    c.a = min, c.b = max, c.color = color, c.rounding = rounding, c.corners = corners, c.thickness = thickness;
}

void DrawList::fillRectShaded(Vec2 min, Vec2 max, Color32 topLeft, Color32 topRight, Color32 bottomRight,
                              Color32 bottomLeft) {
    Command& c = add(Kind::FillRectShaded);
    c.a = min, c.b = max, c.first = static_cast<int>(vertices_.size()), c.count = 4;
    // Only the colours matter here: the positions stay empty, as the rectangle is in a and b.
    for (Color32 k : {topLeft, topRight, bottomRight, bottomLeft}) vertices_.push_back({{}, k});
}

void DrawList::fillConvex(const Vec2* points, int count, Color32 color) {
    Command& c = add(Kind::FillConvex);
    // first is read before the points go in: with 10 stored and 4 added it is 10, and the next
    // shape starts at 14.
    c.color = color, c.first = static_cast<int>(points_.size()), c.count = count;
    // The points are copied, so the caller's array may go afterwards. It must not be part of
    // points_ itself, which may move as it grows.
    points_.insert(points_.end(), points, points + count);
}

void DrawList::fillCircle(Vec2 centre, float radius, Color32 color) {
    Command& c = add(Kind::FillCircle);
    c.a = centre, c.radius = radius, c.color = color;
}

void DrawList::strokeCircle(Vec2 centre, float radius, Color32 color, float thickness) {
    Command& c = add(Kind::StrokeCircle);
    c.a = centre, c.radius = radius, c.color = color, c.thickness = thickness;
}

void DrawList::line(Vec2 a, Vec2 b, Color32 color, float thickness) {
    Command& c = add(Kind::Line);
    c.a = a, c.b = b, c.color = color, c.thickness = thickness;
}

void DrawList::polyline(const Vec2* points, int count, Color32 color, bool closed, float thickness) {
    Command& c = add(Kind::Polyline);
    c.color = color, c.closed = closed, c.thickness = thickness;
    c.first = static_cast<int>(points_.size()), c.count = count;
    points_.insert(points_.end(), points, points + count);
}

void DrawList::strokeArcs(const DrawArc* arcs, int count, Color32 color, bool closed, float thickness) {
    Command& c = add(Kind::StrokeArcs);
    c.color = color, c.closed = closed, c.thickness = thickness;
    c.first = static_cast<int>(arcs_.size()), c.count = count;
    arcs_.insert(arcs_.end(), arcs, arcs + count);
}

DrawVertex* DrawList::triangles(int count) {
    Command& c = add(Kind::Triangles);
    c.first = static_cast<int>(vertices_.size()), c.count = count;
    vertices_.resize(vertices_.size() + static_cast<std::size_t>(count));
    // Fill these in before the next triangles or fillRectShaded, since either may move the pool
    // and leave this pointer dangling.
    return vertices_.data() + c.first;
}

void DrawList::text(FontRole role, float size, Vec2 at, Color32 color, std::string_view text) {
    Command& c = add(Kind::Text);
    c.role = role, c.size = size, c.a = at, c.color = color;
    // The count is in bytes, not characters.
    c.first = static_cast<int>(text_.size()), c.count = static_cast<int>(text.size());
    text_.append(text);
}

// `since` comes from mark(): with 5 commands recorded it is 5, and the shade covers command 5 up
// to the one before itself. The corners are kept as floats because a Color32 could not hold a
// channel above 1.
void DrawList::shadeSince(int since, Vec2 min, Vec2 max, const std::array<Color, 4>& corners) {
    Command& c = add(Kind::Shade);
    c.since = since, c.a = min, c.b = max, c.first = static_cast<int>(shades_.size()), c.count = 4;
    shades_.insert(shades_.end(), corners.begin(), corners.end());
}

void DrawList::transformSince(int since, const GuiMatrix& m) {
    Command& c = add(Kind::Transform);
    c.since = since, c.first = static_cast<int>(transforms_.size()), c.count = 1;
    transforms_.push_back(m);
}

// Nothing here checks the pairing, so the caller must match each pushClip with a popClip.
void DrawList::pushClip(Vec2 min, Vec2 max) {
    Command& c = add(Kind::PushClip);
    c.a = min, c.b = max;
}

void DrawList::popClip() { add(Kind::PopClip); }
void DrawList::beginHardEdges() { add(Kind::HardEdgesBegin); }
void DrawList::endHardEdges() { add(Kind::HardEdgesEnd); }

}  // namespace engine
