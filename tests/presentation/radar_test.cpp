// radar_test.cpp: the radar's layout, mapping, range and rim tests, drawing order and rotation.
#include <gtest/gtest.h>

#include <optional>

#include "presentation/radar_system.h"
#include "tests/presentation/recording_gui.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::Alignment1;
using presentation::RadarSystem;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

// Checks a radar component by running whole frames of a small world and reading back the textures
// it drew through a recording GUI. A scene fixture builds the player, the radar on it and the
// enemies; a test sets the radar's public fields, runs a frame, then compares rectangles, tints
// and angles with worked values. The layout, icon and rotation tables feed parameterised tests,
// while the remaining tests change state between frames. The radar's position is settled during a
// frame, so expectations measured from its centre are read only after one has run.
constexpr double kFrame = 0.1;
const engine::Texture kIcon{"icon", 16, 8};
const engine::Texture kBackground{"bg", 400, 400};
const engine::Texture kCompass{"compass", 32, 32};

// The radar sits on the player; the player stands away from the origin so that the mapping
// must subtract its position.
struct RadarScene {
    TestWorld t;
    RecordingGui gui;
    // Members initialise in declaration order: the player needs the world's scene and the radar
    // needs the player, so these lines cannot be reordered.
    engine::GameObject& player = t.scene().create("Player");
    RadarSystem& radar = player.addComponent<RadarSystem>();
    static constexpr engine::Vec3 kPlayerAt{100, 3, 200};

    RadarScene() {
        t.world.setGui(&gui);
        player.transform().setLocalPosition(kPlayerAt);
        // Tags and icons pair up by index. Background and compass stay unset, so one enemy in view
        // makes exactly one recorded texture.
        radar.EnemyTag = {"Enemy"};
        radar.Navtexture = {kIcon};
    }
    // Places the enemy relative to the player: an offset of {60, 0, 80} stands at {160, 3, 280}.
    engine::GameObject& enemy(engine::Vec3 offset, const char* tag = "Enemy") {
        auto& e = t.scene().create("enemy");
        e.tag = tag;
        e.transform().setLocalPosition(kPlayerAt + offset);
        return e;
    }
    // Clearing first means the record holds the latest frame alone and tintCalls counts from zero.
    void frame() {
        gui.clear();
        t.world.runFrame(kFrame);
    }
    // Uses the current inposition and Size; a 400 square at {0, 0} gives {200, 200}.
    engine::Vec2 centre() const { return radar.inposition + engine::Vec2{radar.Size * 0.5f, radar.Size * 0.5f}; }
};

// ---- layout ----------------------------------------------------------------

struct LayoutCase {
    const char* name;
    Alignment1 alignment;
    int width, height;
    engine::Vec2 offset;
    engine::Vec2 expected;
};

class RadarLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RadarLayout, PlacesTheSquare) {
    const LayoutCase& c = GetParam();
    RadarScene s;
    s.t.world.setScreenSize(c.width, c.height);
    s.radar.PositionAlignment = c.alignment;
    s.radar.PositionOffset = c.offset;
    // No computed corner in the table equals this, so a layout that was skipped shows up as {7,
    // 7}.
    s.radar.inposition = {7, 7};
    s.frame();
    EXPECT_EQ(s.radar.inposition, c.expected);
    EXPECT_FLOAT_EQ(s.radar.Size, 400);
}

// Right and bottom alignments subtract the 400 square: 1920 - 400 = 1520 and 1080 - 400 = 680. The
// middle halves the width as an integer: 1921 / 2 = 960, then 960 - 200 = 760, where a float half
// would give 760.5. Offsets come on top, 1520 + 10 and 680 - 20, but the value outside the enum
// gets neither a corner nor its offset.
const LayoutCase kLayoutCases[] = {
    {"NoneIsTopLeft", Alignment1::None, 1920, 1080, {0, 0}, {0, 0}},
    {"LeftTop", Alignment1::LeftTop, 1920, 1080, {0, 0}, {0, 0}},
    {"RightTop", Alignment1::RightTop, 1920, 1080, {0, 0}, {1520, 0}},
    {"LeftBot", Alignment1::LeftBot, 1920, 1080, {0, 0}, {0, 680}},
    {"RightBotOnFullHd", Alignment1::RightBot, 1920, 1080, {0, 0}, {1520, 680}},
    {"MiddleTopUsesTheIntegerHalfWidth", Alignment1::MiddleTop, 1921, 1080, {0, 0}, {760, 0}},
    {"MiddleBot", Alignment1::MiddleBot, 1921, 1081, {0, 0}, {760, 681}},
    {"OffsetIsAdded", Alignment1::RightBot, 1920, 1080, {10, -20}, {1530, 660}},
    {"AValueOutsideTheEnumKeepsTheLastLayout", static_cast<Alignment1>(9), 1920, 1080, {10, 10}, {7, 7}},
};

INSTANTIATE_TEST_SUITE_P(RadarSystem, RadarLayout, testing::ValuesIn(kLayoutCases), CaseName{});

TEST(RadarFixUps, AScaleOfZeroOrLessReadsAsOneFromTheNextFrame) {
    // Both sides of the boundary: -3 and 0 become 1, while 0.5 and 2 are kept, so a fraction below
    // one is a valid scale.
    for (float scale : {-3.0f, 0.0f, 0.5f, 2.0f}) {
        RadarScene s;
        s.radar.Scale = scale;
        s.frame();
        EXPECT_FLOAT_EQ(s.radar.Scale, scale > 0 ? scale : 1.0f) << "Scale " << scale;
    }
}

TEST(RadarFixUps, AMissingPlayerIsTheRadarsOwnObject) {
    RadarScene s;
    EXPECT_EQ(s.radar.ConvertToNavPosition({1, 2, 3}), (engine::Vec2{0, 0})) << "no player yet";
    auto& other = s.t.scene().create("other");
    other.transform().setLocalPosition({-50, 0, 0});
    // A player set from outside must survive the frame; the fallback to the radar's own object
    // applies only when the reference is empty.
    s.radar.Player = &other;
    s.frame();
    EXPECT_EQ(s.radar.Player.get(), &other);
    EXPECT_EQ(s.radar.ConvertToNavPosition({-50, 9, 0}), s.centre()) << "centred on the player it was given";
    // The object still exists while the next frame runs, so the radar needs a second frame to find
    // its reference empty and fall back.
    other.destroy();
    s.frame();  // removed at the end of this frame
    s.frame();
    EXPECT_EQ(s.radar.Player.get(), &s.player);
    EXPECT_EQ(s.radar.ConvertToNavPosition(RadarScene::kPlayerAt), s.centre());
}

TEST(RadarFixUps, ATemplateCopyCentresOnItsOwnPlayer) {
    TestWorld t;
    auto& templ = t.scene().createTemplate("squad");
    auto& head = t.scene().create("head", &templ);
    head.transform().setLocalPosition({0, 0, 10});
    // The reference points at a child inside the template. Instantiating has to redirect it to the
    // matching child of the copy, or the copied radar would centre on the template's head.
    templ.addComponent<RadarSystem>().Player = &head;
    auto& copy = t.scene().instantiate(templ, {5, 0, 0}, engine::Quat::identity());
    auto* radar = copy.getComponent<RadarSystem>();
    ASSERT_NE(radar, nullptr);
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(radar->Player.get(), copy.child(0));
}

// ---- which icons are drawn, and where --------------------------------------

struct IconCase {
    const char* name;
    float scale;
    float distance;
    float scaleIndicator;
    engine::Texture texture;
    engine::Vec3 offset;                // enemy position relative to the player
    std::optional<engine::Rect> drawn;  // relative to the radar's centre; none: skipped
};

class RadarIcons : public testing::TestWithParam<IconCase> {};

TEST_P(RadarIcons, DrawsOrSkipsTheEnemy) {
    const IconCase& c = GetParam();
    RadarScene s;
    s.radar.Scale = c.scale;
    s.radar.Distance = c.distance;
    s.radar.ScaleIndicator = c.scaleIndicator;
    s.radar.Navtexture = {c.texture};
    s.enemy(c.offset);
    s.frame();
    // An empty optional means that nothing at all may be drawn. The checks below read the first
    // record, so this case has to leave here.
    if (!c.drawn) {
        EXPECT_TRUE(s.gui.drawn.empty());
        return;
    }
    ASSERT_EQ(s.gui.drawn.size(), 1u);
    const engine::Vec2 m = s.centre();
    const engine::Rect got = s.gui.drawn[0].rect;
    EXPECT_EQ(s.gui.drawn[0].texture, c.texture.name);
    EXPECT_NEAR(got.x - m.x, c.drawn->x, 1e-3);
    EXPECT_NEAR(got.y - m.y, c.drawn->y, 1e-3);
    EXPECT_NEAR(got.width, c.drawn->width, 1e-4);
    EXPECT_NEAR(got.height, c.drawn->height, 1e-4);
}

// Odd sizes make integer and float halves differ: half of 17 is 8 as an integer and 8.5 as a
// float.
const engine::Texture kOddIcon{"odd", 17, 9};

// An offset maps to x / Scale and -z / Scale, less half the icon. At the rim, 192 + 8 = 200
// reaches the half size of 400 and is skipped, while 191 + 8 = 199 is drawn; the odd icon passes
// because 191.5 + 8 = 199.5, though 8.5 would reach 200. Scale 2 turns 100 into 50 and the icon
// into 8x4, so x is 50 - 4 = 46, and stretches the range to 200. Scale 0.5 maps 10 to 20 but
// leaves the icon 16 wide: 20 - 8 = 12.
const IconCase kIconCases[] = {
    // 60 east and 80 north: exactly 100 away, so in range; north is up on screen.
    {"ExactlyInRangeIsDrawn", 1, 100, 1, kIcon, {60, 0, 80}, engine::Rect{52, -84, 16, 8}},
    {"JustOutOfRangeIsSkipped", 1, 100, 1, kIcon, {60, 0, 80.01f}, std::nullopt},
    {"HeightCountsForTheRange", 1, 100, 1, kIcon, {0, 100.5f, 0}, std::nullopt},
    {"HeightDoesNotMoveTheIcon", 1, 100, 1, kIcon, {0, 99, 0}, engine::Rect{-8, -4, 16, 8}},
    {"AnIconTouchingTheRimIsSkipped", 1, 1000, 1, kIcon, {192, 0, 0}, std::nullopt},
    {"AnIconInsideTheRimIsDrawn", 1, 1000, 1, kIcon, {191, 0, 0}, engine::Rect{183, -4, 16, 8}},
    {"TheRimTestUsesTheIntegerHalfWidth", 1, 1000, 1, kOddIcon, {191.5f, 0, 0}, engine::Rect{183, -4.5f, 17, 9}},
    {"ScaleTwoHalvesDistancesAndIcons", 2, 100, 1, kIcon, {100, 0, 0}, engine::Rect{46, -2, 8, 4}},
    {"ScaleTwoDoublesTheRange", 2, 100, 1, kIcon, {0, 0, -199}, engine::Rect{-4, 97.5f, 8, 4}},
    {"ScaleIndicatorSizesTheIcon", 2, 100, 1.5f, kIcon, {100, 0, 0}, engine::Rect{44, -3, 12, 6}},
    {"ASmallScaleDoesNotEnlargeTheIcon", 0.5f, 100, 1, kIcon, {10, 0, 0}, engine::Rect{12, -4, 16, 8}},
};

INSTANTIATE_TEST_SUITE_P(RadarSystem, RadarIcons, testing::ValuesIn(kIconCases), CaseName{});

// ---- the drawing step --------------------------------------------------------

TEST(RadarDrawing, IconsPerTagThenBackgroundThenCompassAllTinted) {
    RadarScene s;
    const engine::Texture sniperIcon{"sniper", 8, 8};
    s.radar.EnemyTag = {"Enemy", "Sniper"};
    s.radar.Navtexture = {kIcon, sniperIcon};
    s.radar.NavBG = kBackground;
    s.radar.NavCompass = kCompass;
    s.radar.ColorMult = {0.5f, 0.25f, 1, 0.75f};
    // Created before the others on purpose: the expected order follows the tag list, not the order
    // of creation.
    s.enemy({10, 0, 0}, "Sniper");
    s.enemy({20, 0, 0});
    s.enemy({-20, 0, 0});
    s.enemy({0, 0, 500});  // out of range
    s.enemy({30, 0, 0}, "Untagged");
    s.frame();
    EXPECT_EQ(s.gui.textures(), (std::vector<std::string>{"icon", "icon", "sniper", "bg", "compass"}));
    for (const auto& d : s.gui.drawn) EXPECT_EQ(d.tint, s.radar.ColorMult) << d.texture;
    // Index 3 comes after the three icons. The background fills the whole square, while the
    // compass keeps its own size and is centred: 200 - 16 = 184.
    EXPECT_EQ(s.gui.drawn[3].rect, (engine::Rect{0, 0, 400, 400}));
    EXPECT_EQ(s.gui.drawn[4].rect, (engine::Rect{184, 184, 32, 32}));
}

TEST(RadarDrawing, NothingWhenHiddenOrDisabledAndNoUnsetTextures) {
    RadarScene s;
    s.enemy({10, 0, 0});
    s.frame();
    EXPECT_EQ(s.gui.textures(), (std::vector<std::string>{"icon"})) << "no background, no compass set";

    s.radar.Show = false;
    s.frame();
    EXPECT_TRUE(s.gui.drawn.empty());
    EXPECT_EQ(s.gui.tintCalls, 0);

    s.radar.Show = true;
    s.radar.setEnabled(false);
    // A running radar would turn this into 1, so the value shows whether the layout step ran.
    s.radar.Scale = -3;
    s.frame();
    EXPECT_TRUE(s.gui.drawn.empty());
    EXPECT_FLOAT_EQ(s.radar.Scale, -3) << "a disabled radar does not lay out either";
    s.radar.setEnabled(true);
    s.frame();
    EXPECT_EQ(s.gui.drawn.size(), 1u);
}

TEST(RadarDrawing, MoreTagsThanIconsDrawsTheTagsThatHaveOneAndSaysSoOnce) {
    RadarScene s;
    std::vector<std::string> errors;
    // Lines gather here over both frames, because frame() clears only the GUI's record; that is
    // how a repeated report would be noticed.
    s.t.world.errorSink = [&](const std::string& line) { errors.push_back(line); };
    s.radar.EnemyTag = {"Enemy", "Sniper"};
    s.radar.NavCompass = kCompass;
    s.enemy({10, 0, 0});
    s.enemy({20, 0, 0}, "Sniper");
    s.frame();
    s.frame();
    // The second tag has no icon, so its enemy is left out, yet the compass is still drawn after
    // the shortfall.
    EXPECT_EQ(s.gui.textures(), (std::vector<std::string>{"icon", "compass"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("2 enemy tags but 1 icons"), std::string::npos) << errors[0];
}

struct TurnCase {
    const char* name;
    bool mapRotation;
    float yaw;
    float iconAngle;
    engine::Vec2 iconSeen;  // where the icon of an enemy 50 east shows, relative to the centre
    float compassAngle;
};

class RadarTurning : public testing::TestWithParam<TurnCase> {};

TEST_P(RadarTurning, MapAndCompassTurnSo) {
    const TurnCase& c = GetParam();
    RadarScene s;
    s.radar.MapRotation = c.mapRotation;
    s.radar.NavCompass = kCompass;
    s.player.transform().setEulerAngles({0, c.yaw, 0});
    s.enemy({50, 0, 0});
    s.frame();
    ASSERT_EQ(s.gui.textures(), (std::vector<std::string>{"icon", "compass"}));
    const auto& icon = s.gui.drawn[0];
    const auto& compass = s.gui.drawn[1];
    // The rectangle as passed and the centre after rotation are checked separately: a turning map
    // rotates the GUI around the radar's centre and leaves the icon's rectangle where it was.
    const engine::Vec2 m = s.centre();
    EXPECT_NEAR(icon.rect.center().x - m.x, 50, 1e-3) << "the icon is placed world-fixed";
    EXPECT_NEAR(icon.angle, c.iconAngle, 1e-3);
    EXPECT_NEAR(icon.seenCentre.x - m.x, c.iconSeen.x, 1e-3);
    EXPECT_NEAR(icon.seenCentre.y - m.y, c.iconSeen.y, 1e-3);
    EXPECT_NEAR(compass.angle, c.compassAngle, 1e-3);
    EXPECT_NEAR(compass.seenCentre.x, m.x, 1e-3) << "the compass turns in place";
    EXPECT_NEAR(compass.seenCentre.y, m.y, 1e-3);
}

// A turning map rotates by the opposite of the yaw: yaw 90 gives -90 and moves an icon from {50,
// 0} to {0, -50}, which is up on screen. Yaw 270 gives -270, the same as 90, and moves it down.
// The compass carries the yaw only on the fixed map.
const TurnCase kTurnCases[] = {
    {"FixedMapFacingNorth", false, 0, 0, {50, 0}, 0},
    {"FixedMapTurnedEastOnlyTheCompassTurns", false, 90, 0, {50, 0}, 90},
    {"TurningMapTurnedEastShowsTheEnemyAhead", true, 90, -90, {0, -50}, 0},
    {"TurningMapTurnedWestShowsTheEnemyBehind", true, 270, 90, {0, 50}, 0},
};

INSTANTIATE_TEST_SUITE_P(RadarSystem, RadarTurning, testing::ValuesIn(kTurnCases), CaseName{});

}  // namespace
}  // namespace presentation_test
