// draw_list.h: 2D drawing as plain data. Whoever paints (the game's art, a backend's own cards)
// records shapes, text and edits here in screen pixels; a backend rasterises the list in order,
// so what a game paints never depends on the window library that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/gui.h"
#include "platform/engine/math.h"
#include "platform/engine/ui.h"

namespace engine {

// Which corners of a rectangle are rounded.
enum Corners : std::uint8_t {
    kCornersNone = 0,
    kCornerTopLeft = 1,
    kCornerTopRight = 2,
    kCornerBottomLeft = 4,
    kCornerBottomRight = 8,
    kCornersTop = kCornerTopLeft | kCornerTopRight,
    kCornersBottom = kCornerBottomLeft | kCornerBottomRight,
    kCornersAll = kCornersTop | kCornersBottom,
};

struct DrawVertex {
    Vec2 pos;
    Color32 color;
};

// An arc of a path: angles in radians from +X towards +Y (clockwise on screen).
struct DrawArc {
    Vec2 centre;
    float radius = 0, from = 0, to = 0;
};

// The colour a float colour is drawn with: each channel clamped to 0..1, rounded to 1/255.
Color32 toColor32(Color c);

class DrawList {
public:
    enum class Kind : std::uint8_t {
        FillRect,        // a, b, color, rounding, corners
        StrokeRect,      // a, b, color, rounding, corners, thickness
        FillRectShaded,  // a, b, corner colours top-left, top-right, bottom-right, bottom-left (as vertices)
        FillConvex,      // points, color (as given: clockwise for smooth edges)
        FillCircle,      // a = centre, radius, color
        StrokeCircle,    // a = centre, radius, color, thickness
        Line,            // a, b, color, thickness
        Polyline,        // points, color, closed, thickness
        StrokeArcs,      // arcs joined into one path, color, closed, thickness
        Triangles,       // vertices, three a triangle, each its own colour, no edge smoothing
        Text,            // a = the pen at the line's top-left, role, size, color, text
        Shade,           // multiplies what was drawn since command `since` by corner colours over a..b
        Transform,       // moves what was drawn since command `since` by a matrix
        PushClip,        // a, b: later drawing is cut to this rectangle (within any outer one)
        PopClip,
        HardEdgesBegin,  // fills until HardEdgesEnd get no smoothed edges (strips side by side)
        HardEdgesEnd,
    };
    struct Command {
        Kind kind = Kind::FillRect;
        bool closed = false;
        std::uint8_t corners = kCornersAll;
        FontRole role = FontRole::Body;
        Color32 color;
        Vec2 a, b;
        float radius = 0, rounding = 0, thickness = 1, size = 0;
        int first = 0, count = 0;  // into points, vertices, arcs, text, shades or transforms
        int since = 0;             // Shade, Transform: the command index it starts at
    };

    void clear();
    bool empty() const { return commands_.empty(); }
    // Where the list stands: a Shade from here covers everything drawn after this.
    int mark() const { return static_cast<int>(commands_.size()); }

    void fillRect(Vec2 min, Vec2 max, Color32 color, float rounding = 0, std::uint8_t corners = kCornersAll);
    void strokeRect(Vec2 min, Vec2 max, Color32 color, float rounding, std::uint8_t corners, float thickness);
    void fillRectShaded(Vec2 min, Vec2 max, Color32 topLeft, Color32 topRight, Color32 bottomRight, Color32 bottomLeft);
    void fillConvex(const Vec2* points, int count, Color32 color);
    void fillCircle(Vec2 centre, float radius, Color32 color);
    void strokeCircle(Vec2 centre, float radius, Color32 color, float thickness);
    void line(Vec2 a, Vec2 b, Color32 color, float thickness);
    void polyline(const Vec2* points, int count, Color32 color, bool closed, float thickness);
    void strokeArcs(const DrawArc* arcs, int count, Color32 color, bool closed, float thickness);
    // Adds `count` vertices (a multiple of three) and returns them to be filled in.
    DrawVertex* triangles(int count);
    void text(FontRole role, float size, Vec2 at, Color32 color, std::string_view text);
    // Corner colours top-left, top-right, bottom-right, bottom-left; channels may exceed 1.
    void shadeSince(int since, Vec2 min, Vec2 max, const std::array<Color, 4>& corners);
    void transformSince(int since, const GuiMatrix& m);
    void pushClip(Vec2 min, Vec2 max);
    void popClip();
    void beginHardEdges();
    void endHardEdges();

    const std::vector<Command>& commands() const { return commands_; }
    const Vec2* points(const Command& c) const { return points_.data() + c.first; }
    const DrawVertex* vertices(const Command& c) const { return vertices_.data() + c.first; }
    const DrawArc* arcs(const Command& c) const { return arcs_.data() + c.first; }
    std::string_view text(const Command& c) const {
        return std::string_view(text_).substr(static_cast<std::size_t>(c.first), static_cast<std::size_t>(c.count));
    }
    const Color* shade(const Command& c) const { return shades_.data() + c.first; }
    const GuiMatrix& transform(const Command& c) const { return transforms_[static_cast<std::size_t>(c.first)]; }

private:
    Command& add(Kind kind);

    std::vector<Command> commands_;
    std::vector<Vec2> points_;
    std::vector<DrawVertex> vertices_;
    std::vector<DrawArc> arcs_;
    std::vector<Color> shades_;
    std::vector<GuiMatrix> transforms_;
    std::string text_;
};

}  // namespace engine
