// draw_edit.h: edits to what was just added to an ImGui draw list. Shapes are drawn upright and
// whole, then moved (press animation, the radar's rotation), recoloured (mesh gradients) or cut
// (fill amounts), so every shape and sprite gets these for free.
#pragma once

#include <imgui.h>

#include <array>
#include <vector>

namespace sdl {

// Where the draw list stood before a shape was added.
struct DrawMark {
    int vertices = 0;
    int indices = 0;
    int commands = 0;
};
DrawMark markOf(const ImDrawList& draw);

// x' = a x + c y + tx; y' = b x + d y + ty, on every vertex added since `mark`.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine scaleAbout(ImVec2 centre, float s) { return {s, 0, 0, s, centre.x * (1 - s), centre.y * (1 - s)}; }
    static Affine rotateAbout(ImVec2 centre, float clockwiseDegrees);
    ImVec2 apply(ImVec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};
void transformSince(ImDrawList& draw, const DrawMark& mark, const Affine& m);

// Multiplies every vertex added since `mark` by the colour at its place in `rect`, blended
// between the corner colours (top-left, top-right, bottom-right, bottom-left).
void shadeSince(ImDrawList& draw, const DrawMark& mark, ImVec2 rectMin, ImVec2 rectMax,
                const std::array<ImVec4, 4>& corners);

// Keeps the points p with nx * p.x + ny * p.y <= limit.
struct HalfPlane {
    float nx = 0, ny = 0, limit = 0;
};
// Cuts what was added since `mark` down to the union of `pieces`, each the intersection of its
// half-planes. False (nothing cut) when the list started a new command meanwhile.
bool cutSince(ImDrawList& draw, const DrawMark& mark, const std::vector<std::vector<HalfPlane>>& pieces);
// The pieces of a sector about `centre` from `fromDegrees` (clockwise from straight up) over
// `sweepDegrees` clockwise; at most half a turn each, so each is one intersection.
std::vector<std::vector<HalfPlane>> sectorPieces(ImVec2 centre, float fromDegrees, float sweepDegrees);

}  // namespace sdl
