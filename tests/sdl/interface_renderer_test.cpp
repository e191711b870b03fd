// The interface renderer without a GPU: ImGui builds its draw lists on the CPU, so what the
// renderer asks for is read back as vertices: where each colour lands, what is left out, how
// text fits, how fills cut, and what happens when fonts are missing.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "art/game_art.h"
#include "art/sprite_names.h"
#include "platform/backend/sdl/asset_paths.h"
#include "platform/backend/sdl/draw_edit.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/backend/sdl/sprite_drawer.h"
#include "platform/backend/sdl/text_fit.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui_pointer.h"
#include "presentation/gradient.h"
#include "tests/engine/recorder.h"

namespace {

// The game's look, as the window draws it.
const art::GameArt kGameArt;

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::TextAlign;
using engine::TextOverflow;

// The starting edge of an empty box: the first point is below +infinity and above -infinity, so it
// sets all four sides.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The box around a set of vertices. With no points its width and height are -infinity, so check
// count before relying on them.
struct Bounds {
    float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    int count = 0;
    void add(ImVec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        ++count;
    }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

::testing::AssertionResult inside(const Bounds& b, const Rect& r, float tolerance = 0.01f) {
    // Needed because an empty box, with its infinite edges turned inside out, would pass all four
    // comparisons below.
    if (b.count == 0) return ::testing::AssertionFailure() << "nothing was drawn";
    if (b.x0 < r.x - tolerance || b.y0 < r.y - tolerance || b.x1 > r.x + r.width + tolerance ||
        b.y1 > r.y + r.height + tolerance)
        return ::testing::AssertionFailure()
               << "drawn over " << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << ", outside " << r.x << ","
               << r.y << " .. " << r.x + r.width << "," << r.y + r.height;
    return ::testing::AssertionSuccess();
}

// One ImGui frame with no renderer behind it: the atlas is built on the CPU and the draw lists
// are only read.
class Frame {
public:
    // The renderer adds its fonts to the new context's atlas first, then the atlas is built, and
    // only then can NewFrame run. Fonts added after the build would be missing from it. The
    // renderer is only borrowed here, and several frames may use the same one in turn.
    Frame(sdl::InterfaceRenderer& renderer, int width, int height) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DeltaTime = 1.0f / 60;
        rebuilt_ = renderer.prepareFonts(engine::canvasScaleFor(width, height).scale);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    // The context owns the draw lists, so a reference from draw() must not be used once the Frame
    // is gone.
    ~Frame() {
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The background list belongs to the current ImGui frame and gathers whatever is drawn into
    // it, so tests that draw several things note its vertex count before each.
    ImDrawList& draw() { return *ImGui::GetBackgroundDrawList(); }
    bool rebuilt() const { return rebuilt_; }
    // The next frame, on empty draw lists.
    void next() {
        ImGui::EndFrame();
        ImGui::NewFrame();
    }

private:
    ImGuiContext* context_ = nullptr;
    bool rebuilt_ = false;
};

// Vertices added since `from` whose colour passes `pick`.
Bounds verticesOf(const ImDrawList& draw, int from, const std::function<bool(ImU32)>& pick) {
    // Passing the vertex count from before a drawing limits the result to that drawing, even when
    // others share the list. From 0 it covers the whole list.
    Bounds b;
    for (int i = from; i < draw.VtxBuffer.Size; ++i)
        if (pick(draw.VtxBuffer[i].col)) b.add(draw.VtxBuffer[i].pos);
    return b;
}
Bounds verticesColoured(const ImDrawList& draw, int from, Color c) {
    // Matches the packed colour exactly. The outer rim that ImGui adds for antialiasing has alpha
    // 0, so it doesn't match and the box follows the solid part of a shape.
    const ImU32 want = sdl::imColor(c);
    return verticesOf(draw, from, [want](ImU32 col) { return col == want; });
}
Bounds anyVertices(const ImDrawList& draw, int from) {
    // Takes in any vertex with some alpha, shadows included, but not the fully transparent rim
    // vertices.
    return verticesOf(draw, from, [](ImU32 col) { return (col >> IM_COL32_A_SHIFT) != 0; });
}

// A scene of interface objects on a 1920 x 1080 screen (scale 1), positions from the centre,
// Y up, as the scenes build them.
class InterfaceTest : public ::testing::Test {
protected:
    // At this size one interface unit is one pixel, so the tests can use the same numbers for
    // both.
    InterfaceTest() { tw.world.setScreenSize(1920, 1080); }

    // Objects stay in the fixture's scene until the test ends, so loops hide each one before they
    // add the next.
    GameObject& ui(std::string name, engine::Vec2 pos, engine::Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = tw.scene().createUi(std::move(name), parent);
        o.rect()->anchoredPosition = {pos.x, pos.y, 0};
        o.rect()->size = size;
        return o;
    }
    // The unusual colour lets verticesColoured pick the letters out from anything else in the
    // list.
    engine::Text& label(std::string text, engine::Vec2 pos, engine::Vec2 size, int fontSize = 40) {
        auto& t = ui("label", pos, size).addComponent<engine::Text>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.color = Color{0.9f, 0.2f, 0.3f, 1};
        return t;
    }
    // Turns a centre position with Y up into a screen rectangle with its origin at the top left
    // and Y down. Position (300, -200) with size 280 x 90 gives x = 960 + 300 - 140 = 1120 and y =
    // 540 + 200 - 45 = 695.
    static Rect rectAt(engine::Vec2 pos, engine::Vec2 size) {
        return {960 + pos.x - size.x / 2, 540 - pos.y - size.y / 2, size.x, size.y};
    }

    // Draws the interface into the next frame and hands its draw list to `check`.
    void drawn(const std::function<void(const ImDrawList&)>& check) {
        // The first call opens the frame and bakes the fonts; later calls move on to a new ImGui
        // frame in the same context. What `check` sees is therefore one drawing of the interface,
        // and the list it is given is emptied by the next call.
        if (frame_)
            frame_->next();
        else
            frame_ = std::make_unique<Frame>(renderer, 1920, 1080);
        // The checks read vertices from index 0, which is right only if the list starts out empty.
        ASSERT_EQ(frame_->draw().VtxBuffer.Size, 0);
        // The layout is computed anew on each call, so objects moved, resized or hidden since the
        // last one are drawn as they now stand.
        renderer.drawInterface(tw.world, engine::UiLayout::compute(tw.world), frame_->draw());
        check(frame_->draw());
    }

    // The order of these members matters. The renderer writes to `err` while it draws, so `err` is
    // declared before it and outlives it, and the frame comes last so that its context goes first.
    testing_support::TestWorld tw;
    std::ostringstream err;
    sdl::InterfaceRenderer renderer{err, &kGameArt};

private:
    std::unique_ptr<Frame> frame_;
};

// Covers where a button's colour comes from: its own image if it has one, otherwise a background
// that depends on isDefault. Each case looks for its expected colour alone, so a button in the
// wrong colour fails as if nothing had been drawn.
TEST_F(InterfaceTest, ButtonsDrawTheirGraphicInsideTheirRectangle) {
    struct Case {
        const char* what;
        bool image;
        bool isDefault;
        Color expected;
    };
    const Color blue{0.2f, 0.5f, 0.9f, 1};
    for (const Case& c : {Case{"its own image", true, false, blue},
                          Case{"no graphic: the olive background", false, false, engine::palette::kOlive},
                          Case{"no graphic, default: the accent", false, true, engine::palette::kAccent}}) {
        SCOPED_TRACE(c.what);
        GameObject& o = ui(std::string("button ") + c.what, {300, -200}, {280, 90});
        auto& b = o.addComponent<engine::Button>();
        b.isDefault = c.isDefault;
        if (c.image) o.addComponent<engine::Image>().color = blue;
        // The lower bound on the width is needed because a small shape in the right colour would
        // also lie inside the rectangle.
        drawn([&](const ImDrawList& d) {
            const Bounds got = verticesColoured(d, 0, c.expected);
            EXPECT_TRUE(inside(got, rectAt({300, -200}, {280, 90})));
            // It covers the button, not a corner of it.
            EXPECT_GT(got.width(), 0.9f * 280);
        });
        // Without this the next case would draw on top of this button, which sits in the same
        // place.
        o.hide();
    }
}

// Follows one button through two states, pressed and then disabled, and checks both the tint and
// the size in each.
TEST_F(InterfaceTest, APressedButtonTakesItsLookAndSinksAboutItsCentre) {
    GameObject& o = ui("fire", {0, 0}, {400, 200});
    auto& b = o.addComponent<engine::Button>();
    auto& img = o.addComponent<engine::Image>();
    img.color = Color{0.8f, 0.4f, 0.2f, 1};
    auto& pointer = tw.world.service<engine::UiPointer>();
    // The pointer works in screen pixels, and (960, 540) is where a button at the interface's
    // centre lies.
    pointer.down(engine::UiPointer::kMouse, {960, 540});
    const Color pressed = engine::paint::times(img.color, b.looks.pressed);
    // The first frame shows the pressed look at once; the rectangle sinks over ~80 ms.
    for (int i = 0; i < 6; ++i) {
        // Six steps of 20 ms make 120 ms, which is past the time the rectangle takes to sink.
        tw.world.runFrame(0.02);
        drawn([&](const ImDrawList&) {});
    }
    drawn([&](const ImDrawList& d) {
        const Bounds got = verticesColoured(d, 0, pressed);
        ASSERT_GT(got.count, 0);
        // Both sides shrink by the same factor. The middle staying at (960, 540) shows that the
        // scaling is about the centre and not about a corner.
        EXPECT_NEAR(got.width(), 400 * b.looks.pressedScale, 2.0f);
        EXPECT_NEAR(got.height(), 200 * b.looks.pressedScale, 2.0f);
        EXPECT_NEAR(0.5f * (got.x0 + got.x1), 960, 0.5f);
        EXPECT_NEAR(0.5f * (got.y0 + got.y1), 540, 0.5f);
    });
    // The button is disabled before the pointer is let go, and 0.2 s then pass so that the
    // rectangle can rise again. The width is measured on the second drawing after that.
    b.interactable = false;
    pointer.releaseAll();
    tw.world.runFrame(0.2);
    drawn([&](const ImDrawList&) {});
    drawn([&](const ImDrawList& d) {
        const Color disabled = engine::paint::times(img.color, b.looks.disabled);
        const Bounds got = verticesColoured(d, 0, disabled);
        ASSERT_GT(got.count, 0);
        EXPECT_NEAR(got.width(), 400, 1.0f);  // back up
    });
}

// Each case first checks that the panel and caption do draw, since a test for nothing drawn would
// otherwise pass on objects that never showed.
TEST_F(InterfaceTest, WhatIsNotShownDrawsNothing) {
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& child, engine::Image&, engine::Text&)> hideIt;
    };
    // Hiding the parent has to take the child with it. The other two cases switch off image and
    // text separately, because hiding the child alone leaves the parent's image on the screen.
    const std::vector<Case> cases = {
        {"a hidden parent", [](GameObject& p, GameObject&, engine::Image&, engine::Text&) { p.hide(); }},
        {"a hidden child and a disabled image",
         [](GameObject&, GameObject& c, engine::Image& i, engine::Text&) {
             c.hide();
             i.setEnabled(false);
         }},
        {"a disabled label and a clear image",
         [](GameObject&, GameObject&, engine::Image& i, engine::Text& t) {
             t.setEnabled(false);
             i.color.a = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = ui("panel", {0, 0}, {800, 600});
        auto& image = parent.addComponent<engine::Image>();
        GameObject& child = ui("caption", {0, 0}, {400, 80}, &parent);
        auto& text = child.addComponent<engine::Text>();
        text.text = "HELLO";
        drawn([&](const ImDrawList& d) { EXPECT_GT(anyVertices(d, 0).count, 0) << "shown, it draws"; });
        c.hideIt(parent, child, image, text);
        // Counts vertices with some alpha, so geometry that is emitted but fully transparent would
        // still pass as not drawn.
        drawn([&](const ImDrawList& d) { EXPECT_EQ(anyVertices(d, 0).count, 0); });
        // Clears the panel away, whatever the case did to it, so the next case starts with an
        // empty interface.
        parent.hide();
    }
}

// Runs each text through four alignments. Shrink has to fit one line by size alone, while
// WrapShrink may also break lines, so the cases include text too wide, too tall and too long for
// its box.
TEST_F(InterfaceTest, FittedTextStaysInsideItsRectangleAtEveryAlignment) {
    struct Case {
        const char* text;
        TextOverflow overflow;
        engine::Vec2 size;
        int fontSize;
    };
    const Case cases[] = {
        {"A VERY LONG CAPTION THAT CANNOT FIT", TextOverflow::Shrink, {300, 80}, 60},
        {"Short", TextOverflow::Shrink, {300, 30}, 120},
        {"Drag on the left of the screen to walk to the marker", TextOverflow::WrapShrink, {360, 120}, 44},
        {"Not enough coins: a revive needs more than $ 500", TextOverflow::WrapShrink, {500, 60}, 40},
    };
    const TextAlign aligns[] = {TextAlign::UpperLeft, TextAlign::MiddleCenter, TextAlign::LowerRight,
                                TextAlign::MiddleLeft};
    int n = 0;
    for (const Case& c : cases)
        for (TextAlign a : aligns) {
            SCOPED_TRACE(std::string(c.text) + " alignment " + std::to_string(static_cast<int>(a)));
            // Gives each of the 16 labels its own place, four to a row. For n = 5 the column is 1
            // and the row is 1, so the position is (-300, -150).
            const engine::Vec2 pos{static_cast<float>(-600 + 300 * (n % 4)), static_cast<float>(-300 + 150 * (n / 4))};
            engine::Text& t = label(c.text, pos, c.size, c.fontSize);
            t.overflow = c.overflow;
            t.alignment = a;
            drawn([&](const ImDrawList& d) {
                // The default tolerance of a hundredth of a pixel allows for rounding and no more:
                // fitted text may not spill over at all.
                EXPECT_TRUE(inside(verticesColoured(d, 0, t.color), rectAt(pos, c.size)));
            });
            t.gameObject().hide();
            ++n;
        }
}

TEST_F(InterfaceTest, AlignmentPutsTheTextAtItsSideOfTheRectangle) {
    // In a roomy rectangle the ink touches the sides it is aligned to (within the padding and a
    // letter's side bearing) and is centred otherwise.
    const engine::Vec2 size{800, 400};
    const Rect r = rectAt({0, 0}, size);
    // Relies on the order of TextAlign: nine values, row by row from the upper left. The remainder
    // by 3 gives the column and the quotient gives the row, so 5 is column 2, row 1: the right
    // side at middle height.
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE("alignment " + std::to_string(a));
        engine::Text& t = label("ALIGNED", {0, 0}, size, 60);
        t.alignment = static_cast<TextAlign>(a);
        t.role = engine::FontRole::Title;
        drawn([&](const ImDrawList& d) {
            const Bounds ink = verticesColoured(d, 0, t.color);
            ASSERT_GT(ink.count, 0);
            const float cx = 0.5f * (ink.x0 + ink.x1), cy = 0.5f * (ink.y0 + ink.y1);
            // The sides are allowed 4 pixels and the horizontal centre 2, because equal padding
            // left and right cancels out there.
            switch (a % 3) {
                case 0:
                    EXPECT_NEAR(ink.x0, r.x, 4);
                    break;
                case 1:
                    EXPECT_NEAR(cx, r.x + r.width / 2, 2);
                    break;
                default:
                    EXPECT_NEAR(ink.x1, r.x + r.width, 4);
                    break;
            }
            // The same division for the vertical, with 4 pixels allowed in all three rows.
            switch (a / 3) {
                case 0:
                    EXPECT_NEAR(ink.y0, r.y, 4);
                    break;
                case 1:
                    EXPECT_NEAR(cy, r.y + r.height / 2, 4);
                    break;
                default:
                    EXPECT_NEAR(ink.y1, r.y + r.height, 4);
                    break;
            }
        });
        t.gameObject().hide();
    }
}

// The text is much wider than 420 pixels at this size. Wrap has to break it rather than make it
// smaller, so the test checks the width of the ink and then its height.
TEST_F(InterfaceTest, WrappedTextBreaksIntoLinesWithinTheWidth) {
    engine::Text& t = label("Every target is down and the squad is heading home now", {0, 0}, {420, 400}, 40);
    t.overflow = TextOverflow::Wrap;
    drawn([&](const ImDrawList& d) {
        const Bounds ink = verticesColoured(d, 0, t.color);
        const Rect r = rectAt({0, 0}, {420, 400});
        EXPECT_GE(ink.x0, r.x);
        EXPECT_LE(ink.x1, r.x + r.width);
        // At least three lines of a 40 px font.
        EXPECT_GT(ink.height(), 2.5f * 40);
    });
}

// Checks two things for each fill: what is drawn stays in the part that should remain, and it
// reaches all the way to the cut. Either alone would let a fill that is too large or too small
// pass.
TEST_F(InterfaceTest, FillAmountsCutTheImage) {
    struct Case {
        const char* what;
        engine::FillMethod method;
        int origin;
        float amount;
        Rect keep;       // where what is drawn must lie, relative to the image's rectangle (unit)
        float coverage;  // the share of the rectangle the vertices span along the fill
    };
    // The origin means a different thing for each method: the direction of turn for a radial fill,
    // the starting side for the others. A clockwise quarter from the top keeps the upper right
    // quadrant, {0.5, 0, 0.5, 0.5}, which is x 960 to 1060 and y 440 to 540 on the screen.
    const Case cases[] = {
        {"radial, empty", engine::FillMethod::Radial360, 0, 0.0f, {}, 0},
        {"radial, full: the whole disc", engine::FillMethod::Radial360, 0, 1.0f, {0, 0, 1, 1}, 1},
        {"radial, a quarter clockwise from the top",
         engine::FillMethod::Radial360,
         0,
         0.25f,
         {0.5f, 0, 0.5f, 0.5f},
         0.5f},
        {"radial, a quarter anticlockwise", engine::FillMethod::Radial360, 1, 0.25f, {0, 0, 0.5f, 0.5f}, 0.5f},
        {"horizontal, from the left", engine::FillMethod::Horizontal, 0, 0.3f, {0, 0, 0.3f, 1}, 0.3f},
        {"horizontal, from the right", engine::FillMethod::Horizontal, 1, 0.3f, {0.7f, 0, 0.3f, 1}, 0.3f},
        {"vertical, from the bottom", engine::FillMethod::Vertical, 0, 0.6f, {0, 0.4f, 1, 0.6f}, 0.6f},
        {"vertical, from the top", engine::FillMethod::Vertical, 1, 0.25f, {0, 0, 1, 0.25f}, 0.25f},
    };
    const engine::Vec2 size{200, 200};
    const Rect r = rectAt({0, 0}, size);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = ui("dial", {0, 0}, size);
        auto& img = o.addComponent<engine::Image>();
        img.color = Color{0.1f, 0.8f, 0.4f, 1};
        // Half of the 200-pixel side. The straight fills therefore cut through a round outline,
        // not just a plain rectangle.
        img.cornerRadius = 100;  // a disc
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.setFillAmount(c.amount);
        drawn([&](const ImDrawList& d) {
            const Bounds got = anyVertices(d, 0);
            // An empty fill has to emit nothing visible. The check ends here because inside()
            // reports a failure for an empty box.
            if (c.amount == 0) {
                EXPECT_EQ(got.count, 0);
                return;
            }
            // Scales the unit rectangle up to the image. For 0.3 from the right it starts at 860 +
            // 0.7 * 200 = 1000 and is 60 wide.
            const Rect keep{r.x + c.keep.x * r.width, r.y + c.keep.y * r.height, c.keep.width * r.width,
                            c.keep.height * r.height};
            EXPECT_TRUE(inside(got, keep, 1.0f));
            // Along the fill's direction the cut lands where the amount says.
            const float span = c.method == engine::FillMethod::Vertical ? got.height() : got.width();
            EXPECT_NEAR(span, c.coverage * r.width, 2.0f);
        });
        o.hide();
    }
}

// StartColor belongs at the top edge and EndColor at the bottom. Both ends are checked, since a
// gradient drawn upside down would use the same two colours.
TEST_F(InterfaceTest, AGradientColoursTheQuadFromTopToBottom) {
    GameObject& o = ui("band", {0, 0}, {400, 100});
    o.addComponent<engine::Image>();
    auto& g = o.addComponent<presentation::Gradient>();
    g.StartColor = {250, 20, 20, 255};
    g.EndColor = {20, 20, 250, 255};
    drawn([&](const ImDrawList& d) {
        const Rect r = rectAt({0, 0}, {400, 100});
        int top = 0, bottom = 0;
        for (const ImDrawVert& v : d.VtxBuffer) {
            const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
            // Skips the faded rim, so the colours are read from solid vertices. Of the two
            // channels compared, 250 comes to about 0.98 and 20 to about 0.08, well clear of the
            // limits 0.9 and 0.15.
            if (c.w < 0.99f) continue;
            if (std::abs(v.pos.y - r.y) < 1.0f && c.x > 0.9f && c.z < 0.15f) ++top;
            if (std::abs(v.pos.y - (r.y + r.height)) < 1.0f && c.z > 0.9f && c.x < 0.15f) ++bottom;
        }
        EXPECT_GT(top, 0);
        EXPECT_GT(bottom, 0);
    });
}

// Fill, outline and shadow each have a colour of their own, so the three layers can be measured
// separately although they overlap.
TEST_F(InterfaceTest, OutlineAndShadowDrawAroundTheLetters) {
    engine::Text& t = label("OUTLINED", {0, 0}, {600, 120}, 60);
    t.outlineWidth = 3;
    t.outlineColor = Color{0, 0, 0.5f, 1};
    t.shadowOffset = {0, -8};  // down: the interface's Y is up
    t.shadowColor = Color{0, 0.5f, 0, 1};
    drawn([&](const ImDrawList& d) {
        const Bounds fill = verticesColoured(d, 0, t.color);
        const Bounds outline = verticesColoured(d, 0, t.outlineColor);
        const Bounds shadow = verticesColoured(d, 0, t.shadowColor);
        ASSERT_GT(fill.count, 0);
        // The outline reaches its full width past the letters on the left and at the bottom. The
        // shadow's offset of -8 moves it down, which is +8 in screen coordinates, and leaves its
        // left edge where it was.
        EXPECT_NEAR(outline.x0, fill.x0 - 3, 0.6f);
        EXPECT_NEAR(outline.y1, fill.y1 + 3, 0.6f);
        EXPECT_NEAR(shadow.y0, fill.y0 + 8, 1.0f);
        EXPECT_NEAR(shadow.x0, fill.x0, 1.0f);
    });
}

// An icon label holds a name, not a character. A known name draws its glyph, while an unknown one
// draws nothing and leaves a line in the log.
TEST_F(InterfaceTest, IconsDrawTheirGlyphAndUnknownNamesAreReportedOnce) {
    engine::Text& coin = label(std::string(engine::kIconCoin), {-300, 0}, {120, 120}, 80);
    coin.role = engine::FontRole::Icon;
    engine::Text& odd = label("rocket", {300, 0}, {120, 120}, 80);
    odd.role = engine::FontRole::Icon;
    odd.color = Color{0.1f, 0.1f, 0.9f, 1};
    // The second drawing meets the same unknown name again, which is what shows whether it is
    // reported once or on each frame.
    for (int i = 0; i < 2; ++i)
        drawn([&](const ImDrawList& d) {
            EXPECT_TRUE(inside(verticesColoured(d, 0, coin.color), rectAt({-300, 0}, {120, 120})));
            EXPECT_EQ(verticesColoured(d, 0, odd.color).count, 0);
        });
    const std::string log = err.str();
    EXPECT_NE(log.find("\"rocket\""), std::string::npos) << log;
    // The first and the last place where the word occurs are the same, so it occurs once.
    EXPECT_EQ(log.find("rocket"), log.rfind("rocket")) << log;
}

TEST(FontLibrary, TheGamesOwnFacesComeFromItsAssetsFolderWithoutAWord) {
    // The expected paths below are built from the folder found here, so a fallback face from
    // elsewhere would not match.
    const std::optional<std::filesystem::path> assets = sdl::findAssetDir(static_cast<const char*>(nullptr));
    ASSERT_TRUE(assets.has_value());
    std::ostringstream err;
    sdl::FontLibrary fonts(err);
    EXPECT_EQ(err.str(), "");
    const std::pair<engine::FontRole, const char*> faces[] = {{engine::FontRole::Title, "BebasNeue-Regular.otf"},
                                                              {engine::FontRole::Figure, "BebasNeue-Regular.otf"},
                                                              {engine::FontRole::Body, "Roboto-Medium.ttf"},
                                                              {engine::FontRole::Icon, "MaterialIcons-Regular.ttf"}};
    for (const auto& [role, name] : faces) {
        // Compares whole paths, so a file of the same name in another folder would fail.
        EXPECT_EQ(std::filesystem::path(fonts.file(role)), *assets / "fonts" / name) << name;
    }
    EXPECT_TRUE(fonts.hasIconFont());
}

// The committed fonts are cut down to what the game writes; a character or icon the game asks
// for and the cut left out would draw as nothing.
TEST(FontLibrary, TheGamesFontsHoldEveryCharacterAndIconItWrites) {
    // There is no Frame here, so the test makes the context itself. It has to exist before
    // prepare(), which fills that context's atlas, and the fonts may be looked up only after that.
    std::ostringstream err;
    sdl::FontLibrary fonts(err);
    ImGui::CreateContext();
    ASSERT_TRUE(fonts.prepare(1.0f));
    std::vector<unsigned> text;
    // The 95 printable ASCII characters plus nine others: signs, dashes, quotes, the bullet, the
    // ellipsis and an accented letter. When the game starts to use another character, add it here.
    for (unsigned c = 0x20; c <= 0x7E; ++c) text.push_back(c);
    for (unsigned c : {0xA9u, 0xB0u, 0xB7u, 0xD7u, 0xE9u, 0x2014u, 0x2019u, 0x2022u, 0x2026u}) text.push_back(c);
    // The Figure role uses the same file as Title, so these two cover the text faces.
    for (engine::FontRole role : {engine::FontRole::Title, engine::FontRole::Body}) {
        const ImFont* font = fonts.font(role, 40);
        ASSERT_NE(font, nullptr);
        // FindGlyph would hand back the fallback glyph for a missing character and hide the gap;
        // this variant returns null.
        for (unsigned c : text)
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << "U+" << std::hex << c << " in " << fonts.file(role);
    }
    const std::string_view icons[] = {engine::kIconCoin,  engine::kIconLock,    engine::kIconPlay,
                                      engine::kIconPause, engine::kIconSoundOn, engine::kIconSoundOff,
                                      engine::kIconBack,  engine::kIconStar,    engine::kIconGear};
    const ImFont* iconFont = fonts.font(engine::FontRole::Icon, 40);
    ASSERT_TRUE(fonts.hasIconFont());
    for (std::string_view name : icons) {
        // The name is turned into UTF-8 text and then decoded to the code point that the font is
        // searched for. The offset `at` starts at the first byte.
        const std::optional<std::string> glyph = sdl::FontLibrary::iconGlyph(name);
        ASSERT_TRUE(glyph.has_value()) << name;
        std::size_t at = 0;
        EXPECT_NE(iconFont->FindGlyphNoFallback(static_cast<ImWchar>(sdl::decodeUtf8(*glyph, at))), nullptr) << name;
    }
    EXPECT_EQ(err.str(), "");
    ImGui::DestroyContext();
}

// Text is as wide for its size at every bake: the rasteriser's whole-pixel advances would open
// small text's letter spacing by up to a pixel a letter.
TEST(FontLibrary, EveryBakeSpacesLettersAsTheFaceDoes) {
    std::ostringstream err;
    sdl::FontLibrary fonts(err);
    ImGui::CreateContext();
    ASSERT_TRUE(fonts.prepare(1.0f));
    const std::pair<engine::FontRole, const char*> lines[] = {
        {engine::FontRole::Body, "Watch a short video and get 100 coins."},
        {engine::FontRole::Title, "MISSION COMPLETE"},
    };
    for (const auto& [role, text] : lines) {
        const sdl::FontMeasure measure(fonts, role);
        // Sizes far below and far above the range pick the smallest and the largest bake. They
        // have to be more than a factor of four apart, since rounding shows most in small text and
        // a close pair would prove little.
        const float smallest = fonts.font(role, 1)->FontSize, largest = fonts.font(role, 1000)->FontSize;
        ASSERT_LT(smallest * 4, largest) << text;
        // Dividing by the size leaves a width per pixel of font size, which should be the same for
        // both bakes. An advance of 7.6 pixels rounded to 8 would be about 5 per cent too wide;
        // the limit is 0.2 per cent.
        const float perPixelSmall = measure.measure(text, smallest).advance / smallest;
        const float perPixelLarge = measure.measure(text, largest).advance / largest;
        EXPECT_NEAR(perPixelSmall, perPixelLarge, 0.002f * perPixelLarge) << text;
    }
    ImGui::DestroyContext();
}

// Each case breaks some of the font files, then checks the one line in the log and that text still
// appears.
TEST(FontLibrary, AMissingFontIsNamedOnceAndAFallbackDraws) {
    struct Case {
        const char* what;
        sdl::FontFiles files;
        std::vector<std::string> mentioned;  // in the one line
    };
    // The cases start from the program's real files and replace only the ones under test, so
    // nothing else can end up in the log.
    const sdl::FontFiles own = sdl::FontFiles::forThisProgram();
    sdl::FontFiles noDisplay = own;
    noDisplay.display = "/nowhere/Display.otf";
    sdl::FontFiles nothing = own;
    nothing.body = "/nowhere/Body.ttf";
    nothing.fallback = "/nowhere/Fallback.ttf";
    sdl::FontFiles noIcons = own;
    noIcons.icon = "/nowhere/Icons.ttf";
    // A file that is there but is no font.
    const std::string garbage = ::testing::TempDir() + "not_a_font.ttf";
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before a renderer tries to read it.
    std::ofstream(garbage) << "this is not a font, though it is named like one";
    sdl::FontFiles garbled = own;
    garbled.body = garbage;
    // The words have to appear in the log: the file that failed and what is used in its place. The
    // second case loses two files and still has to report them in one line.
    const Case cases[] = {
        {"display face: DejaVu Bold", noDisplay, {"/nowhere/Display.otf", "DejaVuSans-Bold.ttf"}},
        {"body and its fallback: built in", nothing, {"/nowhere/Body.ttf", "/nowhere/Fallback.ttf", "built-in"}},
        {"icons: generated shapes", noIcons, {"/nowhere/Icons.ttf", "generated"}},
        {"an unreadable body face: DejaVu", garbled, {garbage, "unreadable", "DejaVuSans.ttf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream err;
        sdl::InterfaceRenderer renderer(err, c.files, &kGameArt);
        { Frame frame(renderer, 1280, 720); }
        // The short-lived frame above made the renderer load its fonts, so whatever it has to say
        // about them is in the log by now.
        const std::string log = err.str();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        for (const std::string& word : c.mentioned) EXPECT_NE(log.find(word), std::string::npos) << log;

        // Every role still draws.
        testing_support::TestWorld tw;
        tw.world.setScreenSize(1280, 720);
        const engine::FontRole roles[] = {engine::FontRole::Title, engine::FontRole::Body, engine::FontRole::Icon};
        // Each role gets a new Frame, and with it a new context and an empty atlas, so the fonts
        // are loaded again each time. The comparison after the loop then shows that the report
        // isn't repeated.
        for (engine::FontRole role : roles) {
            auto& t = tw.scene().createUi("label").addComponent<engine::Text>();
            t.role = role;
            // An icon label needs a known icon name; an ordinary word in that role would draw
            // nothing.
            t.text = role == engine::FontRole::Icon ? std::string(engine::kIconStar) : "Fallback";
            t.gameObject().rect()->size = {400, 100};
            Frame frame(renderer, 1280, 720);
            const int from = frame.draw().VtxBuffer.Size;
            renderer.drawInterface(tw.world, engine::UiLayout::compute(tw.world), frame.draw());
            EXPECT_GT(anyVertices(frame.draw(), from).count, 0) << static_cast<int>(role);
            t.gameObject().hide();
        }
        EXPECT_EQ(err.str(), log) << "reported again";
    }
}

// prepareFonts returns true when it has rebuilt the atlas. Going from scale 1 to 1.04 keeps it,
// and going to 2 doesn't.
TEST(FontLibrary, BakesForTheScaleAndPicksABakeAtOrAboveTheSize) {
    std::ostringstream err;
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    ImGui::CreateContext();
    EXPECT_TRUE(renderer.prepareFonts(1.0f));
    EXPECT_FALSE(renderer.prepareFonts(1.04f)) << "a small drift keeps the atlas";
    EXPECT_TRUE(renderer.prepareFonts(2.0f));
    // Each of these scales is far from the one before it (2, then 0.5, 1 and 1.5), so each has to
    // rebuild.
    for (float s : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(renderer.prepareFonts(s));
        for (engine::FontRole role : {engine::FontRole::Body, engine::FontRole::Title})
            for (float em : {24.0f, 40.0f, 72.0f, 120.0f}) {
                // Looks fonts up in the way a caller would: the em size and scale give a size in
                // pixels, and font() then picks a bake for it.
                const float want = renderer.pixelSize(role, em, s);
                const ImFont* f = renderer.fonts().font(role, want);
                ASSERT_NE(f, nullptr);
                // Never a small bake blown up; never one far too big.
                EXPECT_GE(f->FontSize, 0.97f * want);
                EXPECT_LE(f->FontSize, 1.5f * want + 2);
            }
    }
    // A huge window: the atlas stays within what drivers take, the top sizes baked large.
    EXPECT_TRUE(renderer.prepareFonts(4.0f));
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_LE(atlas.TexWidth, 4096);
    EXPECT_LE(atlas.TexHeight, 4096);
    // Asking for 1000 pixels returns the largest bake there is. Staying within the atlas limit
    // must not cost the big titles their sharpness.
    EXPECT_GE(renderer.fonts().font(engine::FontRole::Title, 1000)->FontSize, 150);
    // Once the renderer made its texture from the atlas (it set the id), the pixels go.
    ASSERT_NE(ImGui::GetIO().Fonts->TexPixelsAlpha8, nullptr);
    // Any id other than null marks the texture as made. The value 1 is never used as a pointer,
    // because nothing here draws with it.
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(std::uintptr_t{1}));
    // The call returns false because the scale is unchanged, yet it is also the one that frees the
    // pixel buffers, so a false result doesn't mean that nothing happened.
    EXPECT_FALSE(renderer.prepareFonts(4.0f));
    EXPECT_EQ(ImGui::GetIO().Fonts->TexPixelsAlpha8, nullptr);
    EXPECT_EQ(ImGui::GetIO().Fonts->TexPixelsRGBA32, nullptr);
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 13.0f) << "ImGui's own font comes first";
    ImGui::DestroyContext();
}

// The player's view on the radar is as wide as its name says, pointing up from the middle (the
// radar turns it with the player), and nothing of it reaches below the player's badge.
TEST(Sprites, TheRadarsViewIsAsWideAsTheCameraSees) {
    // The sprites are drawn directly. The interface renderer is here because Frame needs one to
    // prepare the fonts.
    std::ostringstream err;
    sdl::SpriteDrawer sprites(err, &kGameArt);
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    Frame frame(renderer, 1920, 1080);
    // Draws one radar sprite into the same square each time and measures only the vertices it
    // added, so the sprites may lie on top of each other in the list.
    auto drawn = [&](const std::string& name) {
        ImDrawList& d = frame.draw();
        const int from = d.VtxBuffer.Size;
        sdl::SpriteCanvas c;
        c.draw = &d;
        c.min = {800, 400};
        c.max = {1200, 800};  // centre (1000, 600), 200 to the rim
        c.name = name;
        sprites.draw(c);
        return anyVertices(d, from);
    };
    // The number at the end of the name is the view's angle in degrees. The plain name has none
    // and still has to give a view that points up and stays centred.
    const Bounds narrow = drawn("radar_compass_40"), wide = drawn("radar_compass_120"), plain = drawn("radar_compass");
    EXPECT_LT(narrow.x1 - narrow.x0, wide.x1 - wide.x0);
    for (const Bounds& b : {narrow, wide, plain}) {
        EXPECT_LT(b.y0, 600 - 150) << "the view reaches towards the rim, upwards";
        EXPECT_LT(b.y1, 600 + 30) << "and not behind the player";
        // The two edges add up to twice the centre exactly when they are equally far from it.
        EXPECT_NEAR(b.x0 + b.x1, 2 * 1000, 2) << "centred on the player";
    }
    // A 40-degree view at 190 px reaches 65 px to each side; a 120-degree one 165 px.
    EXPECT_NEAR(narrow.x1 - 1000, 190 * std::sin(20 * 3.14159f / 180), 6);
    EXPECT_NEAR(wide.x1 - 1000, 190 * std::sin(60 * 3.14159f / 180), 6);

    // The background stays put while the player turns, so nothing in it may point anywhere: its
    // ink weighs the same on every side of the centre.
    ImDrawList& d = frame.draw();
    const int from = d.VtxBuffer.Size;
    sdl::SpriteCanvas c;
    c.draw = &d;
    c.min = {800, 400};
    c.max = {1200, 800};
    c.name = "radar_background";
    sprites.draw(c);
    // Sums the vertex positions relative to the centre, weighted by alpha. A vertex at +50 cancels
    // one of the same alpha at -50, so an even picture averages to about 0 and a mark on one side
    // pulls the result towards it.
    double weight = 0, x = 0, y = 0;
    for (int i = from; i < d.VtxBuffer.Size; ++i) {
        const double a = (d.VtxBuffer[i].col >> IM_COL32_A_SHIFT) & 0xff;
        weight += a;
        x += a * (d.VtxBuffer[i].pos.x - 1000);
        y += a * (d.VtxBuffer[i].pos.y - 600);
    }
    // Keeps the divisions below from dividing by zero, and fails if the background drew nothing
    // visible.
    ASSERT_GT(weight, 0);
    EXPECT_NEAR(x / weight, 0, 1.0) << "the background leans to one side";
    EXPECT_NEAR(y / weight, 0, 1.0) << "the background leans up or down";
    EXPECT_EQ(err.str(), "");
}

// A sprite the game starts to use should be added to this list, which checks that each name has a
// painter, draws something and keeps to its bounds.
TEST(Sprites, EveryNameTheGameUsesDrawsWithinItsBox) {
    const std::vector<std::string> names = {"control_Fire",
                                            "control_Reload",
                                            "control_Zoom",
                                            "control_Jump",
                                            "control_Run",
                                            "gun_badge_0",
                                            "gun_badge_5",
                                            "radar_compass_91",
                                            "radar_compass_35",
                                            "scope_overlay",
                                            "pauseMenu_background",
                                            "exitpanel_background",
                                            "rebirthPanel_background",
                                            "adsbreak_background",
                                            "loading_background",
                                            "missionComplete_banner",
                                            "welplayed_banner",
                                            "objective_background",
                                            "tutorial_move",
                                            "tutorial_look",
                                            "tutorial_run",
                                            "tutorial_jump",
                                            "tutorial_zoom",
                                            "tutorial_shoot",
                                            "tutorial_reload",
                                            "hint_map",
                                            "hint_enemy",
                                            "hand_swipe",
                                            "how_to_play",
                                            "hand_point",
                                            "hand",
                                            "arrow",
                                            "priceTag",
                                            "radar_background",
                                            "radar_enemy",
                                            "radar_compass",
                                            "panel",
                                            "card",
                                            "button",
                                            "level_button",
                                            "lock",
                                            "coin",
                                            "star",
                                            "crosshair",
                                            "gun_0",
                                            "gun_1",
                                            "gun_2",
                                            "gun_3",
                                            "gun_4",
                                            "gun_5",
                                            "play",
                                            "pause",
                                            "back",
                                            "gear",
                                            "sound-on",
                                            "sound-off"};
    std::ostringstream err;
    sdl::SpriteDrawer sprites(err, &kGameArt);
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    Frame frame(renderer, 1920, 1080);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // This has to be asked first. A name without a painter still draws a plain card, so the
        // checks on the vertices alone would accept it.
        ASSERT_NE(art::findSpritePainter(name), nullptr);
        ImDrawList& d = frame.draw();
        const int from = d.VtxBuffer.Size;
        sdl::SpriteCanvas c;
        c.draw = &d;
        c.min = {700, 400};
        c.max = {1100, 600};
        // Sprites that cover the whole screen, not just their box, take its size from here.
        c.screenMin = {0, 0};
        c.screenMax = {1920, 1080};
        c.name = name;
        sprites.draw(c);
        const Bounds got = anyVertices(d, from);
        EXPECT_GT(got.count, 0);
        // Shadows and star points may reach a little past the box; scrims and the scope cover
        // the screen.
        const bool screenWide =
            name == "scope_overlay" || (name.ends_with("_background") && name != "objective_background");
        // The box is 400 x 200 at (700, 400). The allowance is 30 pixels on the left and right, 50
        // above and 40 below. Names that end in _background are held to the screen alone, except
        // objective_background.
        EXPECT_TRUE(inside(got, screenWide ? Rect{0, 0, 1920, 1080} : Rect{670, 350, 460, 290}));
    }
    EXPECT_EQ(err.str(), "");

    // An unknown name is a card of its colour, reported once.
    ImDrawList& d = frame.draw();
    sdl::SpriteCanvas c;
    c.draw = &d;
    c.min = {10, 10};
    c.max = {110, 60};
    c.tint = Color{0.3f, 0.6f, 0.9f, 1};
    c.name = "no_such_sprite";
    // Taken once before both drawings, so the bounds cover the two cards together, while the log
    // may hold a single line for them.
    const int from = d.VtxBuffer.Size;
    sprites.draw(c);
    sprites.draw(c);
    EXPECT_TRUE(inside(verticesColoured(d, from, c.tint), Rect{10, 10, 100, 50}));
    const std::string log = err.str();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// The pivot is the rectangle's own centre: 100 + 300 / 2 = 250 and 100 + 100 / 2 = 150. A quarter
// turn therefore swaps width and height and leaves the middle in place, now x 200 to 300 and y 0
// to 300.
TEST(GuiCommands, ARotatedTextureIsDrawnTurnedAboutItsPivot) {
    std::ostringstream err;
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    Frame frame(renderer, 1920, 1080);
    engine::GuiDrawCommand cmd;
    cmd.texture = "radar_background";
    cmd.rect = {100, 100, 300, 100};
    cmd.tint = Color::white();
    cmd.transform = engine::GuiMatrix::rotation(90, {250, 150});
    ImDrawList& d = frame.draw();
    // Noted before the command is drawn, so the measurement covers its vertices alone.
    int from = d.VtxBuffer.Size;
    renderer.drawGuiCommands({cmd}, d);
    // The wide rectangle stands upright about its centre (its faint shadow left out; its rim
    // straddles the edge).
    Bounds got = verticesOf(d, from, [](ImU32 col) { return (col >> IM_COL32_A_SHIFT) > 100; });
    EXPECT_NEAR(got.width(), 100, 4);
    EXPECT_NEAR(got.height(), 300, 4);
    EXPECT_NEAR(0.5f * (got.x0 + got.x1), 250, 1);
    EXPECT_NEAR(0.5f * (got.y0 + got.y1), 150, 1);
    EXPECT_EQ(err.str(), "");
}

// The filled part of the bar is found by its accent colour. The test compares ratios, so it
// doesn't depend on how long the bar is: 0.75 / 0.25 is 3 and 1 / 0.25 is 4.
TEST(LoadingOverlay, TheBarFollowsTheProgress) {
    std::ostringstream err;
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    Frame frame(renderer, 1280, 720);
    const engine::CanvasScale canvas = engine::canvasScaleFor(1280, 720);
    std::vector<float> widths;
    for (float p : {0.25f, 0.75f, 1.0f}) {
        ImDrawList& d = frame.draw();
        const int from = d.VtxBuffer.Size;
        renderer.drawLoadingOverlay(p, canvas, d);
        // Allows 2 pixels for soft edges at the border of the screen.
        EXPECT_TRUE(inside(anyVertices(d, from), Rect{0, 0, 1280, 720}, 2));
        widths.push_back(verticesColoured(d, from, engine::palette::kAccent).width());
    }
    EXPECT_NEAR(widths[1] / widths[0], 3.0f, 0.1f);
    EXPECT_NEAR(widths[2] / widths[0], 4.0f, 0.15f);
}

// Fading in, the screen darkens first and the card only comes up in the second half, so a load of
// a few frames never shows a ghost of the card.
TEST(LoadingOverlay, FadesInBackdropFirstThenTheCard) {
    std::ostringstream err;
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    Frame frame(renderer, 1280, 720);
    const engine::CanvasScale canvas = engine::canvasScaleFor(1280, 720);
    // A backdropAlpha of -1 marks the case in which nothing at all may be added to the list.
    // Otherwise it is the opacity times 255: 0.3 gives 76.5, rounded to 77.
    struct Case {
        float opacity;
        int backdropAlpha;  // of the first (full-screen) vertices
        bool cardShown;     // any vertex past the backdrop with some alpha
    };
    for (const Case c : {Case{0.0f, -1, false}, Case{0.3f, 77, false}, Case{1.0f, 255, true}}) {
        SCOPED_TRACE(c.opacity);
        ImDrawList& d = frame.draw();
        const int from = d.VtxBuffer.Size;
        renderer.drawLoadingOverlay(0.5f, canvas, d, c.opacity);
        if (c.backdropAlpha < 0) {
            EXPECT_EQ(d.VtxBuffer.Size, from);
            continue;
        }
        // The backdrop is one quad, so its four vertices come first and the card starts at from +
        // 4. Card vertices have to be there even at opacity 0.3, where they are expected to have
        // no alpha.
        ASSERT_GT(d.VtxBuffer.Size, from + 4);
        EXPECT_NEAR(static_cast<int>((d.VtxBuffer[from].col >> IM_COL32_A_SHIFT) & 0xFF), c.backdropAlpha, 2);
        // One card vertex with some alpha is enough to count as shown.
        bool shown = false;
        for (int i = from + 4; i < d.VtxBuffer.Size; ++i)
            shown = shown || ((d.VtxBuffer[i].col >> IM_COL32_A_SHIFT) & 0xFF) > 0;
        EXPECT_EQ(shown, c.cardShown);
    }
}

// Text fitting as a pure function, with a measure whose numbers are easy to follow: every
// letter is half the size wide, ink runs from a tenth to eight tenths of the size down.
class Monospace final : public sdl::TextMeasure {
public:
    sdl::LineInk measure(std::string_view line, float px) const override {
        sdl::LineInk ink;
        std::size_t letters = 0;
        // Counts letters, not bytes: UTF-8 continuation bytes have the top bits 10 and are left
        // out, so an accented letter of two bytes counts once. At 20 pixels "hello" advances 5 *
        // 10 = 50.
        for (char c : line) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        ink.advance = 0.5f * px * static_cast<float>(letters);
        // A blank line still advances but has no ink, so its ink edges keep their defaults.
        if (line.find_first_not_of(' ') == std::string_view::npos) return ink;
        ink.left = 0, ink.right = ink.advance, ink.top = 0.1f * px, ink.bottom = 0.8f * px;
        return ink;
    }
    // The pitch from one line to the next equals the size, so the ink of two lines is 1.7 times
    // the size high: one pitch plus 0.7 for the ink of a line.
    float lineHeight(float px) const override { return px; }
};

TEST(TextFit, LinesAndSizesForEachOverflow) {
    struct Case {
        const char* text;
        TextOverflow overflow;
        float px, width, height;
        float wantPx;
        std::vector<std::string> wantLines;
    };
    // "hello" is 50 wide at 20 pixels, so a width of 25 halves the size. "hi" at 40 has ink 28
    // high, so a height of 14 halves it too. For "aaaa bbbb" in 50 x 20, two lines fit at 20 / 1.7
    // = 11.76, while a single line would have to go down to 50 / 4.5 = 11.11, so the broken text
    // is larger.
    const Case cases[] = {
        {"hello", TextOverflow::Overflow, 20, 10, 10, 20, {"hello"}},
        {"a\nb", TextOverflow::Overflow, 20, 100, 100, 20, {"a", "b"}},
        {"hello", TextOverflow::Shrink, 20, 25, 100, 10, {"hello"}},  // by the width
        {"hi", TextOverflow::Shrink, 40, 1000, 14, 20, {"hi"}},       // by the height
        {"fits", TextOverflow::Shrink, 20, 100, 100, 20, {"fits"}},   // never grows
        {"aaaa bbbb cc", TextOverflow::Wrap, 10, 25, 10, 10, {"aaaa", "bbbb", "cc"}},
        {"abcdefghij", TextOverflow::Wrap, 10, 22, 100, 10, {"abcd", "efgh", "ij"}},
        {"one  two", TextOverflow::Wrap, 10, 100, 100, 10, {"one  two"}},
        {"aaaa bbbb", TextOverflow::WrapShrink, 20, 50, 20, 11.76f, {"aaaa", "bbbb"}},
        {"", TextOverflow::WrapShrink, 20, 50, 20, 20, {""}},
    };
    const Monospace mono;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const sdl::FittedText fit = sdl::fitText(mono, c.text, c.px, c.width, c.height, c.overflow);
        // The tolerance leaves room for a fitter that searches for the size in small steps instead
        // of solving for it.
        EXPECT_NEAR(fit.pixelSize, c.wantPx, 0.3f);
        std::vector<std::string> lines;
        for (const auto& l : fit.lines) lines.emplace_back(l.text);
        // Compares the exact text of each line. Spaces at a break are dropped, spaces inside a
        // line are kept, and empty text still gives one empty line.
        EXPECT_EQ(lines, c.wantLines);
    }
}

TEST(TextFit, WithTheGameFontsShrunkTextFitsAndWrappedLinesKeepTheWidth) {
    std::ostringstream err;
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    // Has to exist before the text is measured: opening it bakes the fonts that FontMeasure reads.
    Frame frame(renderer, 1920, 1080);
    struct Case {
        engine::FontRole role;
        const char* text;
        TextOverflow overflow;
        float px, width, height;
        bool shrinks;
    };
    // The same sentence appears twice with different heights. At 200 it fits by wrapping and keeps
    // its size; at 40 it has to shrink as well.
    const Case cases[] = {
        {engine::FontRole::Title, "MISSION COMPLETE", TextOverflow::Shrink, 96, 300, 200, true},
        {engine::FontRole::Title, "PLAY", TextOverflow::Shrink, 48, 300, 90, false},
        {engine::FontRole::Body, "Watch a short video and get 100 coins.", TextOverflow::WrapShrink, 36, 300, 200,
         false},
        {engine::FontRole::Body, "Watch a short video and get 100 coins.", TextOverflow::WrapShrink, 36, 300, 40, true},
        {engine::FontRole::Figure, "$ 12500", TextOverflow::Shrink, 120, 160, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const sdl::FontMeasure measure(renderer.fonts(), c.role);
        const sdl::FittedText fit = sdl::fitText(measure, c.text, c.px, c.width, c.height, c.overflow);
        // Checks both directions: text that doesn't fit has to get smaller, and text that fits has
        // to keep its size exactly.
        EXPECT_EQ(fit.pixelSize < c.px, c.shrinks) << fit.pixelSize;
        EXPECT_LE(fit.height(), c.height);
        // The width limit applies to the ink, from its left edge to its right, not to the advance.
        for (const auto& l : fit.lines) EXPECT_LE(l.ink.right - l.ink.left, c.width) << l.text;
        // The sentence is too wide for 300 pixels at its full size, so if it kept that size it has
        // to be on more than one line.
        if (c.overflow == TextOverflow::WrapShrink && !c.shrinks) {
            EXPECT_GT(fit.lines.size(), 1u);
        }
    }
}

}  // namespace
