// draw_list_replay.cpp
#include "platform/backend/sdl/draw_list_replay.h"

namespace sdl {
namespace {

using Kind = engine::DrawList::Kind;

ImVec2 im(engine::Vec2 v) { return {v.x, v.y}; }
ImVec4 im(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

ImDrawFlags cornerFlags(std::uint8_t corners) {
    // ImGui reads flags that name no corner as all corners rounded, so square corners need this
    // explicit flag.
    if (corners == engine::kCornersNone) return ImDrawFlags_RoundCornersNone;
    ImDrawFlags flags = 0;
    if (corners & engine::kCornerTopLeft) flags |= ImDrawFlags_RoundCornersTopLeft;
    if (corners & engine::kCornerTopRight) flags |= ImDrawFlags_RoundCornersTopRight;
    if (corners & engine::kCornerBottomLeft) flags |= ImDrawFlags_RoundCornersBottomLeft;
    if (corners & engine::kCornerBottomRight) flags |= ImDrawFlags_RoundCornersBottomRight;
    return flags;
}

// ImGui wants points as its own vectors; `scratch` keeps its room from one shape to the next.
const ImVec2* imPoints(const engine::Vec2* points, int count, std::vector<ImVec2>& scratch) {
    // Clearing keeps the capacity. The pointer returned is good only until the next call with the
    // same scratch, so a shape must be drawn before the next one is converted.
    scratch.clear();
    for (int i = 0; i < count; ++i) scratch.push_back(im(points[i]));
    return scratch.data();
}

void drawShape(const engine::DrawList& list, const engine::DrawList::Command& c, ImDrawList& draw, const FontFor& fonts,
               std::vector<ImVec2>& scratch) {
    const ImU32 col = imColor(c.color);
    switch (c.kind) {
        case Kind::FillRect:
            draw.AddRectFilled(im(c.a), im(c.b), col, c.rounding, cornerFlags(c.corners));
            break;
        case Kind::StrokeRect:
            draw.AddRect(im(c.a), im(c.b), col, c.rounding, cornerFlags(c.corners), c.thickness);
            break;
        case Kind::FillRectShaded: {
            // Four vertices, one per corner in ImGui's order: top-left, top-right, bottom-right,
            // bottom-left. Only their colours are read; the rectangle comes from a and b.
            const engine::DrawVertex* k = list.vertices(c);
            draw.AddRectFilledMultiColor(im(c.a), im(c.b), imColor(k[0].color), imColor(k[1].color),
                                         imColor(k[2].color), imColor(k[3].color));
            break;
        }
        case Kind::FillConvex:
            draw.AddConvexPolyFilled(imPoints(list.points(c), c.count, scratch), c.count, col);
            break;
        case Kind::FillCircle:
            // Zero segments lets ImGui choose the number from the radius.
            draw.AddCircleFilled(im(c.a), c.radius, col, 0);
            break;
        case Kind::StrokeCircle:
            draw.AddCircle(im(c.a), c.radius, col, 0, c.thickness);
            break;
        case Kind::Line:
            draw.AddLine(im(c.a), im(c.b), col, c.thickness);
            break;
        case Kind::Polyline:
            draw.AddPolyline(imPoints(list.points(c), c.count, scratch), c.count, col,
                             c.closed ? ImDrawFlags_Closed : ImDrawFlags_None, c.thickness);
            break;
        case Kind::StrokeArcs: {
            const engine::DrawArc* arcs = list.arcs(c);
            // The arcs all go into one path, so ImGui joins the end of each to the start of the
            // next with a straight line. PathStroke then draws the path and empties it for the
            // next shape.
            for (int i = 0; i < c.count; ++i)
                draw.PathArcTo(im(arcs[i].centre), arcs[i].radius, arcs[i].from, arcs[i].to, 0);
            draw.PathStroke(col, c.closed ? ImDrawFlags_Closed : ImDrawFlags_None, c.thickness);
            break;
        }
        case Kind::Triangles: {
            // The atlas's white pixel leaves the vertex colours unchanged, so plain triangles can
            // be drawn with the font texture bound.
            const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
            const engine::DrawVertex* v = list.vertices(c);
            // PrimVtx writes one vertex and one index, hence the same count for both. The loop has
            // to fill exactly what is reserved here, and every three vertices in turn make a
            // triangle; none are shared.
            draw.PrimReserve(c.count, c.count);
            for (int i = 0; i < c.count; ++i) draw.PrimVtx(im(v[i].pos), uv, imColor(v[i].color));
            break;
        }
        case Kind::Text: {
            const std::string_view text = list.text(c);
            ImFont* font = fonts ? fonts(c.role) : nullptr;
            // A role without a font falls back to ImGui's current one. The end pointer is passed
            // because the text is a view and need not end in a zero byte.
            draw.AddText(font ? font : ImGui::GetFont(), c.size, im(c.a), col, text.data(), text.data() + text.size());
            break;
        }
        case Kind::PushClip:
            // True intersects the new rectangle with the current one, so a nested clip can narrow
            // the area but not widen it. Each push needs its PopClip, or the clip stays on the
            // draw list after the replay.
            draw.PushClipRect(im(c.a), im(c.b), true);
            break;
        case Kind::PopClip:
            draw.PopClipRect();
            break;
        default:
            break;
    }
}

}  // namespace

ImU32 imColor(engine::Color32 c) { return IM_COL32(c.r, c.g, c.b, c.a); }

void DrawListReplay::replay(const engine::DrawList& list, ImDrawList& draw, const FontFor& fonts) {
    const std::vector<engine::DrawList::Command>& commands = list.commands();
    marks_.clear();
    // Starts as the flags the draw list came with, so a HardEdgesEnd with no begin before it
    // changes nothing.
    ImDrawListFlags hardEdgesSaved = draw.Flags;
    for (const engine::DrawList::Command& c : commands) {
        // Taken before the command is handled, and for every kind, edits and clips included, so
        // that marks_ has the same indices as the command list and since can index it directly.
        marks_.push_back(markOf(draw));
        // A mark from outside the list covers nothing of what came before it.
        const auto sinceMark = [&] {
            // With since 2, an edit at command 5 covers what commands 2, 3 and 4 added. The
            // fallback, this command's own mark, spans nothing, so the edit has no effect.
            return c.since >= 0 && c.since < static_cast<int>(marks_.size()) ? marks_[static_cast<std::size_t>(c.since)]
                                                                             : marks_.back();
        };
        switch (c.kind) {
            case Kind::Shade: {
                const engine::Color* k = list.shade(c);
                shadeSince(draw, sinceMark(), im(c.a), im(c.b), {im(k[0]), im(k[1]), im(k[2]), im(k[3])});
                break;
            }
            case Kind::Transform: {
                const engine::GuiMatrix& m = list.transform(c);
                // Rewrites vertices already in the draw list, so commands after this one are not
                // moved by it.
                transformSince(draw, sinceMark(), Affine{m.a, m.b, m.c, m.d, m.tx, m.ty});
                break;
            }
            case Kind::HardEdgesBegin:
                hardEdgesSaved = draw.Flags;
                // Only fills lose their smoothed edges; lines and strokes keep theirs.
                draw.Flags &= ~ImDrawListFlags_AntiAliasedFill;
                break;
            case Kind::HardEdgesEnd:
                draw.Flags = hardEdgesSaved;
                break;
            default:
                drawShape(list, c, draw, fonts, points_);
                break;
        }
    }
}

}  // namespace sdl
