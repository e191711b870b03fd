// draw_edit.cpp: moving, recolouring and cutting freshly drawn geometry.
#include "platform/backend/sdl/draw_edit.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// Shared by rotateAbout and sectorPieces, which take degrees while std::sin and std::cos want
// radians.
constexpr float kPi = 3.14159265358979f;

// Blends position, texture coordinate and colour together, so a vertex made on a cut edge looks as
// that edge did there. Colour is mixed one 8-bit channel at a time, because mixing the packed
// number would carry from one channel into the next: 0 and 255 at t = 0.25 give 63.75, stored as
// 64.
ImDrawVert lerpVert(const ImDrawVert& p, const ImDrawVert& q, float t) {
    ImDrawVert v;
    v.pos = {p.pos.x + (q.pos.x - p.pos.x) * t, p.pos.y + (q.pos.y - p.pos.y) * t};
    v.uv = {p.uv.x + (q.uv.x - p.uv.x) * t, p.uv.y + (q.uv.y - p.uv.y) * t};
    ImU32 col = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((p.col >> shift) & 0xFF), b = static_cast<float>((q.col >> shift) & 0xFF);
        col |= static_cast<ImU32>(std::lround(a + (b - a) * t)) << shift;
    }
    v.col = col;
    return v;
}

// Sutherland-Hodgman: the part of a convex polygon on the kept side of one plane.
std::vector<ImDrawVert> clip(const std::vector<ImDrawVert>& poly, const HalfPlane& h) {
    // A vertex exactly on the plane is kept as it is and adds no crossing, so it is not doubled.
    // With sp = -2 and sq = 6 the crossing lies at -2 / (-2 - 6) = 0.25 of the way from p to q. An
    // empty polygon stays empty.
    std::vector<ImDrawVert> out;
    const auto side = [&](const ImDrawVert& v) { return h.nx * v.pos.x + h.ny * v.pos.y - h.limit; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const ImDrawVert& p = poly[i];
        const ImDrawVert& q = poly[(i + 1) % poly.size()];
        const float sp = side(p), sq = side(q);
        if (sp <= 0) out.push_back(p);
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) out.push_back(lerpVert(p, q, sp / (sp - sq)));
    }
    return out;
}

ImVec4 unpack(ImU32 c) { return ImGui::ColorConvertU32ToFloat4(c); }

}  // namespace

// Sizes are kept rather than pointers, because the buffers may be reallocated as the shape is
// added.
DrawMark markOf(const ImDrawList& draw) { return {draw.VtxBuffer.Size, draw.IdxBuffer.Size, draw.CmdBuffer.Size}; }

Affine Affine::rotateAbout(ImVec2 centre, float clockwiseDegrees) {
    // Screen Y grows downwards, so a positive angle turns clockwise as seen.
    const float r = clockwiseDegrees * kPi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // The last two terms put the centre back where it was. Turning 90 degrees about (10, 10) gives
    // tx = 20 and ty = 0, so the point (10, 0) straight above goes to (20, 10), on the right.
    return {cs, sn, -sn, cs, centre.x - cs * centre.x + sn * centre.y, centre.y - sn * centre.x - cs * centre.y};
}

// Changes positions alone. The indices stay valid because no vertex is added or removed, and the
// commands' clip rectangles do not move with the shape.
void transformSince(ImDrawList& draw, const DrawMark& mark, const Affine& m) {
    for (int i = mark.vertices; i < draw.VtxBuffer.Size; ++i) draw.VtxBuffer[i].pos = m.apply(draw.VtxBuffer[i].pos);
}

// The rectangle is compared with the vertices' present positions, so an upright rectangle has to
// be applied before the shape is rotated or moved.
void shadeSince(ImDrawList& draw, const DrawMark& mark, ImVec2 rectMin, ImVec2 rectMax,
                const std::array<ImVec4, 4>& corners) {
    // The floor keeps a rectangle without width or height from dividing by zero.
    const float w = std::max(rectMax.x - rectMin.x, 1e-3f), h = std::max(rectMax.y - rectMin.y, 1e-3f);
    for (int i = mark.vertices; i < draw.VtxBuffer.Size; ++i) {
        ImDrawVert& v = draw.VtxBuffer[i];
        // Vertices outside the rectangle, such as an antialiased fringe, take the colour at its
        // nearest edge.
        const float u = std::clamp((v.pos.x - rectMin.x) / w, 0.0f, 1.0f);
        const float t = std::clamp((v.pos.y - rectMin.y) / h, 0.0f, 1.0f);
        const auto mix = [&](float tl, float tr, float br, float bl) {
            return (tl * (1 - u) + tr * u) * (1 - t) + (bl * (1 - u) + br * u) * t;
        };
        const ImVec4 base = unpack(v.col);
        const ImVec4 shade{mix(corners[0].x, corners[1].x, corners[2].x, corners[3].x),
                           mix(corners[0].y, corners[1].y, corners[2].y, corners[3].y),
                           mix(corners[0].z, corners[1].z, corners[2].z, corners[3].z),
                           mix(corners[0].w, corners[1].w, corners[2].w, corners[3].w)};
        v.col =
            ImGui::ColorConvertFloat4ToU32({base.x * shade.x, base.y * shade.y, base.z * shade.z, base.w * shade.w});
    }
}

bool cutSince(ImDrawList& draw, const DrawMark& mark, const std::vector<std::vector<HalfPlane>>& pieces) {
    // With the command count unchanged, the new indices belong to the last command, whose
    // ElemCount is corrected below. Indices spread over several commands could not be taken off
    // that way.
    if (draw.CmdBuffer.Size != mark.commands || draw.CmdBuffer.Size == 0) return false;
    // Indices count from the command's vertex offset, not from the start of the buffer, so it is
    // added before looking a vertex up.
    const unsigned offset = draw._CmdHeader.VtxOffset;
    std::vector<ImDrawVert> kept;
    for (int i = mark.indices; i + 2 < draw.IdxBuffer.Size; i += 3) {
        std::vector<ImDrawVert> tri;
        tri.reserve(3);
        for (int k = 0; k < 3; ++k) tri.push_back(draw.VtxBuffer[static_cast<int>(offset + draw.IdxBuffer[i + k])]);
        for (const auto& piece : pieces) {
            // Each piece starts from the whole triangle, so an area shared by two pieces would be
            // drawn twice and show through translucent colours. The pieces from sectorPieces meet
            // only along their edges.
            std::vector<ImDrawVert> poly = tri;
            for (const HalfPlane& h : piece) {
                poly = clip(poly, h);
                if (poly.size() < 3) break;
            }
            // A convex polygon is split as a fan around its first vertex: five vertices give three
            // triangles. Fewer than three give none.
            for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
                kept.push_back(poly[0]);
                kept.push_back(poly[k]);
                kept.push_back(poly[k + 1]);
            }
        }
    }
    // Take the shape off the list and put the kept triangles back.
    const int removedIndices = draw.IdxBuffer.Size - mark.indices;
    const int removedVertices = draw.VtxBuffer.Size - mark.vertices;
    draw.IdxBuffer.resize(mark.indices);
    draw.VtxBuffer.resize(mark.vertices);
    // ImGui's own counters have to follow the shortened buffers: _VtxCurrentIdx is the number
    // PrimVtx gives the next vertex, and ElemCount would otherwise still claim the removed
    // indices.
    draw.CmdBuffer.back().ElemCount -= static_cast<unsigned>(removedIndices);
    draw._VtxCurrentIdx -= static_cast<unsigned>(removedVertices);
    draw._VtxWritePtr = draw.VtxBuffer.Data + draw.VtxBuffer.Size;
    draw._IdxWritePtr = draw.IdxBuffer.Data + draw.IdxBuffer.Size;
    // Nothing left is still a successful cut.
    if (kept.empty()) return true;
    const int n = static_cast<int>(kept.size());
    // The kept triangles share no vertices, so there is one index for each vertex.
    draw.PrimReserve(n, n);
    for (const ImDrawVert& v : kept) draw.PrimVtx(v.pos, v.uv, v.col);
    return true;
}

// A sweep of zero or less gives no pieces, and cutSince then removes the whole shape. From 0 over
// 270 degrees gives two pieces, 0 to 180 and 180 to 270.
std::vector<std::vector<HalfPlane>> sectorPieces(ImVec2 centre, float fromDegrees, float sweepDegrees) {
    std::vector<std::vector<HalfPlane>> pieces;
    const auto dir = [](float degrees) {
        const float r = degrees * kPi / 180.0f;
        return ImVec2{std::sin(r), -std::cos(r)};
    };
    // More than a full turn would cover part of the circle twice.
    sweepDegrees = std::min(sweepDegrees, 360.0f);
    // The small tolerance keeps a rounding remainder from adding a sliver as a further piece.
    for (float done = 0; done < sweepDegrees - 1e-4f; done += 180.0f) {
        const float a = fromDegrees + done;
        const float b = fromDegrees + std::min(done + 180.0f, sweepDegrees);
        const ImVec2 s = dir(a), e = dir(b);
        // Clockwise of the start ray, anticlockwise of the end ray.
        const HalfPlane afterStart{s.y, -s.x, s.y * centre.x - s.x * centre.y};
        // For a quarter turn from straight up, s is (0, -1) and e is (1, 0): the first plane keeps
        // x >= centre.x, this one keeps y <= centre.y, which leaves the upper right quarter.
        const HalfPlane beforeEnd{-e.y, e.x, -e.y * centre.x + e.x * centre.y};
        pieces.push_back({afterStart, beforeEnd});
    }
    return pieces;
}

}  // namespace sdl
