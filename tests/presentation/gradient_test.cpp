// gradient_test.cpp: the colour gradient an interface graphic gets when its mesh is rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/gradient.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::Gradient;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

// Colours whose halfway blend is exact in every channel, and whose ends differ in each.
constexpr engine::Color32 kStart{220, 140, 60, 200};
constexpr engine::Color32 kEnd{20, 40, 0, 100};
// Channel by channel: 220 and 20 give 120, 140 and 40 give 90, 60 and 0 give 30, 200 and 100 give
// 150. Being whole numbers, they let the tests compare exactly without caring about rounding.
constexpr engine::Color32 kHalf{120, 90, 30, 150};

struct QuadCase {
    const char* name;
    Gradient::Type type;
    float offset;
    engine::Vec2 size;
    // The quad's corners as the graphic builds them: bottom-left, top-left, top-right, bottom-right.
    std::vector<engine::Color32> expected;
};

class GradientQuad : public testing::TestWithParam<QuadCase> {};

// The gradient sits on the same object as the image, and rebuilding the image's mesh is what runs
// it. Size, type, offset and colours must therefore be set before the rebuild.
TEST_P(GradientQuad, CornersGetTheseColours) {
    const QuadCase& c = GetParam();
    TestWorld t;
    auto& object = t.scene().createUi("panel");
    object.rect()->size = c.size;
    auto& image = object.addComponent<engine::Image>();
    auto& gradient = object.addComponent<Gradient>();
    gradient.GradientType = c.type;
    gradient.Offset = c.offset;
    gradient.StartColor = kStart;
    gradient.EndColor = kEnd;
    std::vector<engine::Color32> colours;
    for (const auto& v : image.rebuildMesh()) colours.push_back(v.color);
    EXPECT_EQ(colours, c.expected);
}

// The rows fit a blend position, 0 at the bottom or left and 1 at the top or right, less the
// offset and clamped to 0 to 1. With offset 0.5 the top is 1 - 0.5 = 0.5, the half colour, and the
// bottom stays at End; with -0.5 the bottom rises to 0.5 and the top stays at Start. A mesh of no
// height has no span to divide by and takes Start throughout.
const QuadCase kQuadCases[] = {
    {"VerticalTopIsStartBottomIsEnd", Gradient::Type::Vertical, 0, {100, 50}, {kEnd, kStart, kStart, kEnd}},
    {"VerticalOffsetHalfMovesTheTopHalfwayToEnd",
     Gradient::Type::Vertical,
     0.5f,
     {100, 50},
     {kEnd, kHalf, kHalf, kEnd}},
    {"VerticalNegativeOffsetMovesTheBottomTowardStart",
     Gradient::Type::Vertical,
     -0.5f,
     {100, 50},
     {kHalf, kStart, kStart, kHalf}},
    {"HorizontalRightIsStartLeftIsEnd", Gradient::Type::Horizontal, 0, {100, 50}, {kEnd, kEnd, kStart, kStart}},
    {"AFlatMeshTakesTheStartColour", Gradient::Type::Vertical, 0.5f, {100, 0}, {kStart, kStart, kStart, kStart}},
};

INSTANTIATE_TEST_SUITE_P(Gradient, GradientQuad, testing::ValuesIn(kQuadCases), CaseName{});

// A stretched backdrop's `size` is zero (it only adds to the span it fills); the blend must
// still run over the rectangle it is laid out at.
TEST(GradientMesh, AStretchedImageBlendsOverItsLaidOutRectangle) {
    TestWorld t;
    auto& canvas = t.scene().createUi("canvas");
    canvas.rect()->size = {1920, 1080};
    auto& backdrop = t.scene().createUi("backdrop", &canvas);
    backdrop.rect()->stretch();
    auto& image = backdrop.addComponent<engine::Image>();
    auto& gradient = backdrop.addComponent<Gradient>();
    gradient.GradientType = Gradient::Type::Vertical;
    gradient.StartColor = kStart;
    gradient.EndColor = kEnd;
    const auto& mesh = image.rebuildMesh();
    ASSERT_EQ(mesh.size(), 4u);
    // Vertex 2 is the top-right corner and vertex 0 the bottom-left, so their difference is the
    // full laid-out size.
    EXPECT_FLOAT_EQ(mesh[2].position.x - mesh[0].position.x, 1920);
    EXPECT_FLOAT_EQ(mesh[2].position.y - mesh[0].position.y, 1080);
    std::vector<engine::Color32> colours;
    for (const auto& v : mesh) colours.push_back(v.color);
    EXPECT_EQ(colours, (std::vector<engine::Color32>{kEnd, kStart, kStart, kEnd}));
}

TEST(GradientMesh, DefaultsToAVerticalWhiteToBlackBlend) {
    const Gradient g;
    EXPECT_EQ(g.GradientType, Gradient::Type::Vertical);
    // The numeric value is pinned as well as the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(Gradient::Type::Horizontal), 1);
    EXPECT_FLOAT_EQ(g.Offset, 0);
    EXPECT_EQ(g.StartColor, (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(g.EndColor, (engine::Color32{0, 0, 0, 255}));
}

// A vertex that varies only in y. Its colour matches none of the blends expected in these tests,
// so an untouched vertex can be told from a coloured one.
engine::UIVertex at(float y) { return {{0, y, 0}, {1, 2, 3, 4}}; }

// The range is -10 to 10, a span of 20, though neither end comes first in the list. So y 0 lies at
// 10/20 and gets half of Start, y 5 lies at 15/20 and gets three quarters, as in 200 to 150. The
// vertex's own colour is replaced, not mixed in.
TEST(GradientMesh, SpansTheSmallestToTheLargestCoordinateInAnyOrder) {
    TestWorld t;
    auto& gradient = t.scene().create("g").addComponent<Gradient>();
    gradient.StartColor = {200, 100, 40, 200};
    gradient.EndColor = {0, 0, 0, 0};
    std::vector<engine::UIVertex> mesh{at(0), at(10), at(5), at(-10)};
    engine::VertexHelper vh(mesh);
    gradient.modifyMesh(vh);
    std::vector<engine::Color32> colours;
    for (const auto& v : mesh) colours.push_back(v.color);
    EXPECT_EQ(colours, (std::vector<engine::Color32>{
                           {100, 50, 20, 100}, {200, 100, 40, 200}, {150, 75, 30, 150}, {0, 0, 0, 0}}));
}

TEST(GradientMesh, AnInactiveEffectOrAnEmptyMeshChangesNothing) {
    TestWorld t;
    auto& object = t.scene().create("g");
    auto& gradient = object.addComponent<Gradient>();
    // With no vertices there is no smallest or largest coordinate to take, so the effect must
    // return without reading one.
    std::vector<engine::UIVertex> none;
    engine::VertexHelper empty(none);
    gradient.modifyMesh(empty);
    EXPECT_TRUE(none.empty());

    std::vector<engine::UIVertex> mesh{at(0), at(10)};
    engine::VertexHelper vh(mesh);
    // Each reason for being inactive is tried alone: first the component is disabled on a visible
    // object, then it is enabled again and the object hidden. The colours are checked once at the
    // end, because a change made by either call would still show.
    gradient.setEnabled(false);
    gradient.modifyMesh(vh);
    gradient.setEnabled(true);
    object.hide();
    gradient.modifyMesh(vh);
    for (const auto& v : mesh) EXPECT_EQ(v.color, (engine::Color32{1, 2, 3, 4}));
}

}  // namespace
}  // namespace presentation_test
