// draw_list_replay_test.cpp: a recorded draw list lands on an ImGui draw list exactly as the same
// shapes drawn there directly, so art moved out of the backend looks the same to the pixel.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/sdl/draw_edit.h"
#include "platform/backend/sdl/draw_list_replay.h"
#include "platform/engine/draw_list.h"

namespace {

using engine::Color32;
using engine::Vec2;

// Two draw lists of one ImGui frame with no renderer behind it.
class TwoLists : public ::testing::Test {
protected:
    // The order of these steps matters. ImGui's NewFrame asserts unless the font atlas is built,
    // and GetTexDataAsRGBA32 builds it as a side effect, so the pixels themselves are ignored.
    // NewFrame then fills the shared draw data, such as the full-screen clip and the antialiasing
    // flags, which the lists from fresh() take over.
    TwoLists() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    ~TwoLists() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }

    // Sets up by hand what ImGui does for its own windows' lists: a reset that leaves one open
    // command, then a clip rectangle and the font texture on their stacks. Call it while the
    // fixture's frame is open, since the shared data belongs to that context.
    static ImDrawList fresh() {
        ImDrawList d(ImGui::GetDrawListSharedData());
        d._ResetForNewFrame();
        d.PushClipRectFullScreen();
        d.PushTextureID(ImGui::GetIO().Fonts->TexID);
        return d;
    }

    // Compares with exact equality, floats included, because both lists come from the same ImGui
    // code with the same inputs. The sizes are checked first, which keeps the loops below within
    // both buffers.
    static ::testing::AssertionResult same(const ImDrawList& a, const ImDrawList& b) {
        if (a.VtxBuffer.Size != b.VtxBuffer.Size || a.IdxBuffer.Size != b.IdxBuffer.Size)
            return ::testing::AssertionFailure() << a.VtxBuffer.Size << " vertices against " << b.VtxBuffer.Size << ", "
                                                 << a.IdxBuffer.Size << " indices against " << b.IdxBuffer.Size;
        // Two empty lists would match, so a case in which neither side draws fails here instead of
        // passing.
        if (a.VtxBuffer.Size == 0) return ::testing::AssertionFailure() << "nothing was drawn";
        for (int i = 0; i < a.VtxBuffer.Size; ++i) {
            const ImDrawVert &p = a.VtxBuffer[i], &q = b.VtxBuffer[i];
            if (p.pos.x != q.pos.x || p.pos.y != q.pos.y || p.uv.x != q.uv.x || p.uv.y != q.uv.y || p.col != q.col)
                return ::testing::AssertionFailure() << "vertex " << i << " differs";
        }
        for (int i = 0; i < a.IdxBuffer.Size; ++i)
            if (a.IdxBuffer[i] != b.IdxBuffer[i]) return ::testing::AssertionFailure() << "index " << i << " differs";
        // Commands are compared by their number. The clip case, for instance, ends with two: one
        // for the polygon under the clip and one for the polygon after it.
        if (a.CmdBuffer.Size != b.CmdBuffer.Size) return ::testing::AssertionFailure() << "the commands differ";
        return ::testing::AssertionSuccess();
    }

private:
    ImGuiContext* context_ = nullptr;
};

TEST_F(TwoLists, EveryRecordedShapeLandsAsTheSameShapeDrawnDirectly) {
    // The same two colours in both notations. Blue is translucent (alpha 160), so an alpha lost on
    // the way shows up in the vertex colours.
    const Color32 red{220, 40, 30, 255}, blue{20, 60, 200, 160};
    const ImU32 imRed = IM_COL32(220, 40, 30, 255), imBlue = IM_COL32(20, 60, 200, 160);
    const std::vector<Vec2> quad{{10, 10}, {90, 20}, {80, 70}, {15, 60}};
    const std::vector<ImVec2> imQuad{{10, 10}, {90, 20}, {80, 70}, {15, 60}};
    struct Case {
        const char* what;
        std::function<void(engine::DrawList&)> record;
        std::function<void(ImDrawList&)> direct;
    };
    // Each case draws one picture twice, once through the engine's recorder and once with the
    // ImGui calls it should turn into. A new kind of recorded shape needs both halves here.
    const std::vector<Case> cases{
        {"a rounded rectangle, top corners only",
         [&](engine::DrawList& l) {
             l.fillRect({5, 5}, {105, 55}, red, 12, engine::kCornersTop);
         },
         [&](ImDrawList& d) {
             d.AddRectFilled({5, 5}, {105, 55}, imRed, 12, ImDrawFlags_RoundCornersTop);
         }},
        {"square corners",
         [&](engine::DrawList& l) {
             l.fillRect({5, 5}, {105, 55}, red, 12, engine::kCornersNone);
         },
         [&](ImDrawList& d) {
             d.AddRectFilled({5, 5}, {105, 55}, imRed, 12, ImDrawFlags_RoundCornersNone);
         }},
        {"an outline",
         [&](engine::DrawList& l) {
             l.strokeRect({5, 5}, {105, 55}, blue, 8, engine::kCornersAll, 3);
         },
         [&](ImDrawList& d) {
             d.AddRect({5, 5}, {105, 55}, imBlue, 8, ImDrawFlags_RoundCornersAll, 3);
         }},
        {"a gradient",
         [&](engine::DrawList& l) {
             l.fillRectShaded({0, 0}, {50, 50}, red, blue, red, blue);
         },
         [&](ImDrawList& d) {
             d.AddRectFilledMultiColor({0, 0}, {50, 50}, imRed, imBlue, imRed, imBlue);
         }},
        {"a polygon, circles, a line and a polyline",
         [&](engine::DrawList& l) {
             l.fillConvex(quad.data(), 4, red);
             l.fillCircle({40, 40}, 20, blue);
             l.strokeCircle({40, 40}, 25, red, 2);
             l.line({0, 0}, {70, 30}, blue, 4);
             l.polyline(quad.data(), 4, red, true, 1.5f);
         },
         [&](ImDrawList& d) {
             d.AddConvexPolyFilled(imQuad.data(), 4, imRed);
             // A segment count of 0 lets ImGui choose one from the radius. The replay has to leave
             // that choice to ImGui too, or the vertex counts would differ.
             d.AddCircleFilled({40, 40}, 20, imBlue, 0);
             d.AddCircle({40, 40}, 25, imRed, 0, 2);
             d.AddLine({0, 0}, {70, 30}, imBlue, 4);
             d.AddPolyline(imQuad.data(), 4, imRed, ImDrawFlags_Closed, 1.5f);
         }},
        {"arcs joined into one closed stroke",
         [&](engine::DrawList& l) {
             // Angles are in radians. The second arc continues the path of the first, so a
             // straight edge joins them, and the closing flag adds another from the last point
             // back to the first.
             const engine::DrawArc arcs[] = {{{50, 50}, 30, 0, 1.5f}, {{50, 20}, 30, 2.0f, 3.0f}};
             l.strokeArcs(arcs, 2, blue, true, 2);
         },
         [&](ImDrawList& d) {
             d.PathArcTo({50, 50}, 30, 0, 1.5f, 0);
             d.PathArcTo({50, 20}, 30, 2.0f, 3.0f, 0);
             d.PathStroke(imBlue, ImDrawFlags_Closed, 2);
         }},
        {"raw triangles, each vertex its own colour",
         [&](engine::DrawList& l) {
             engine::DrawVertex* v = l.triangles(3);
             v[0] = {{0, 0}, red}, v[1] = {{50, 0}, blue}, v[2] = {{0, 50}, red};
         },
         [&](ImDrawList& d) {
             // Untextured shapes sample the white pixel of the font texture, so raw triangles have
             // to carry this coordinate to match. PrimReserve makes room for three indices and
             // three vertices, and each PrimVtx writes one of both.
             const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
             d.PrimReserve(3, 3);
             d.PrimVtx({0, 0}, uv, imRed), d.PrimVtx({50, 0}, uv, imBlue), d.PrimVtx({0, 50}, uv, imRed);
         }},
        {"text",
         [&](engine::DrawList& l) {
             l.text(engine::FontRole::Body, 26, {10, 10}, red, "Squad");
         },
         [&](ImDrawList& d) {
             // The expected side uses ImGui's current font, so the Body role has to resolve to
             // that same font in a replay built without arguments.
             d.AddText(ImGui::GetFont(), 26, {10, 10}, imRed, "Squad");
         }},
        {"a shade and a turn of what came after a mark, not before",
         [&](engine::DrawList& l) {
             l.fillRect({0, 0}, {20, 20}, blue);
             // The blue square lies before the mark and must come out unshaded and unturned. The
             // shade comes before the turn because its box is given in the coordinates the red
             // rectangle was drawn in.
             const int mark = l.mark();
             l.fillRect({30, 30}, {90, 60}, red, 6);
             l.shadeSince(mark, {30, 30}, {90, 60},
                          {engine::Color{1.1f, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.9f, 0.9f, 1}});
             l.transformSince(mark, engine::GuiMatrix{0, 1, -1, 0, 100, 0});
         },
         [&](ImDrawList& d) {
             d.AddRectFilled({0, 0}, {20, 20}, imBlue);
             const sdl::DrawMark mark = sdl::markOf(d);
             d.AddRectFilled({30, 30}, {90, 60}, imRed, 6);
             sdl::shadeSince(d, mark, {30, 30}, {90, 60},
                             {ImVec4{1.1f, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.9f, 0.9f, 1}});
             sdl::transformSince(d, mark, sdl::Affine{0, 1, -1, 0, 100, 0});
         }},
        {"hard edges and a clip, both undone after",
         [&](engine::DrawList& l) {
             // Without antialiasing a four-cornered polygon takes 4 vertices, and with it 8,
             // because of the soft rim. If the blue polygon were still drawn with hard edges, the
             // totals would be 8 against 12.
             l.pushClip({0, 0}, {40, 40});
             l.beginHardEdges();
             l.fillConvex(quad.data(), 4, red);
             l.endHardEdges();
             l.popClip();
             l.fillConvex(quad.data(), 4, blue);
         },
         [&](ImDrawList& d) {
             d.PushClipRect({0, 0}, {40, 40}, true);
             // The flags are saved and put back whole, so the second polygon gets the antialiasing
             // that the list started with.
             const ImDrawListFlags flags = d.Flags;
             d.Flags &= ~ImDrawListFlags_AntiAliasedFill;
             d.AddConvexPolyFilled(imQuad.data(), 4, imRed);
             d.Flags = flags;
             d.PopClipRect();
             d.AddConvexPolyFilled(imQuad.data(), 4, imBlue);
         }},
    };
    // One replay object serves all the cases in turn, so state left over from one list would show
    // in the next. The target lists are new each time.
    sdl::DrawListReplay replay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DrawList list;
        c.record(list);
        ImDrawList replayed = fresh(), direct = fresh();
        replay.replay(list, replayed);
        c.direct(direct);
        // An EXPECT lets the remaining cases run after a mismatch, and the trace above names the
        // one that failed.
        EXPECT_TRUE(same(replayed, direct));
    }
}

}  // namespace
