// The layout rule places interface objects by anchors, pivots and local scales on a canvas that
// keeps the 1920 x 1080 reference on screen; the hit test answers with what is drawn on top.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input_control.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Apart from the canvas scale check, the tests here build a small tree of rectangles in a new
// TestWorld, let UiLayout::compute flatten it into nodes with screen rectangles, and check those
// nodes or the answers drawn from them. Offsets go in as reference units with Y up, while results
// come out in screen pixels with Y down from the top-left corner, so the expected numbers contain
// both the flip and the canvas scale. Creation order matters: a sibling made later is drawn later,
// so the hit tests make the lower object first and then put things over it.
GameObject& ui(Scene& s, std::string name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject& o = s.createUi(std::move(name), parent);
    o.rect()->anchoredPosition = {pos.x, pos.y, 0};
    o.rect()->size = size;
    return o;
}

// The expected corner rectangles rely on anchorTo moving the pivot along with the anchors. With
// anchor {0, 1}, offset {20, -20} and width 200 the left edge lands at 20; a pivot left in the
// centre would put it at -80.
GameObject& anchored(Scene& s, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = ui(s, "anchored", parent, pos, size);
    o.rect()->anchorTo(anchor);
    return o;
}

// The tolerance is absolute, a thousandth of a pixel, to absorb float rounding from scales such as
// 2/3. EXPECT rather than ASSERT lets one run report all the sides that are off.
void expectRect(const Rect& got, const Rect& want) {
    constexpr float kTol = 1e-3f;
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.width, want.width, kTol);
    EXPECT_NEAR(got.height, want.height, kTol);
}

// Joining name and depth in list order lets one comparison catch a missing object, a wrong order
// and a wrong nesting level together.
std::vector<std::string> names(const UiLayout& layout) {
    std::vector<std::string> out;
    for (const UiNode& n : layout.nodes()) out.push_back(n.object->name + "@" + std::to_string(n.depth));
    return out;
}

}  // namespace

TEST(UiLayout, CanvasKeepsTheReferenceOnScreen) {
    struct Case {
        int w, h;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of w/1920 and h/1080, and the canvas size is the screen divided by
    // it. For 1024 x 768 the ratios are 0.533 and 0.711, so the canvas is 1920 wide and 768 /
    // 0.533 = 1440 high. Sizes below one count as one pixel: 0 x -4 gives the scale 1/1920 and a
    // 1920 x 1920 canvas, with no division by zero.
    for (Case c : {Case{1920, 1080, 1, {1920, 1080}}, Case{1280, 720, 2.0f / 3, {1920, 1080}},
                   Case{2340, 1080, 1, {2340, 1080}}, Case{1024, 768, 1024.0f / 1920, {1920, 1440}},
                   Case{3840, 1080, 1, {3840, 1080}}, Case{0, -4, 1.0f / 1920, {1920, 1920}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CanvasScale s = canvasScaleFor(c.w, c.h);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
        // Dividing by a rounded scale magnifies its error, so the size gets a looser tolerance
        // than the rectangles do.
        EXPECT_NEAR(s.size.x, c.size.x, 1e-2f);
        EXPECT_NEAR(s.size.y, c.size.y, 1e-2f);
        // The whole reference canvas fits.
        EXPECT_GE(s.size.x + 1e-3f, kReferenceWidth);
        // The small allowance is for a height that should be exactly 1080 but comes back a hair
        // under it after the division.
        EXPECT_GE(s.size.y + 1e-3f, kReferenceHeight);
    }
}

TEST(UiLayout, AnchorsPivotsAndScalesPlaceTheRectangle) {
    struct Case {
        const char* what;
        int w, h;
        // Builders must spell out the reference return type. A deduced lambda return type drops
        // the reference and would ask for a copy of the object instead of naming the one in the
        // scene.
        std::function<GameObject&(Scene&)> build;
        Rect want;
    };
    const std::vector<Case> cases = {
        {"a title at the centre's offset",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             // The centre is at 960, 540. Up 380 puts the title's centre at y 160, and half of 600
             // x 80 taken off gives the corner 660, 120.
             return ui(s, "title", nullptr, {0, 380}, {600, 80});
         },
         {660, 120, 600, 80}},
        {"a button offset from a moved parent's centre",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& p = ui(s, "panel", nullptr, {100, 50}, {1920, 1080});
             // Offsets add up through the parent: the panel's centre is at 1060, 490, so the
             // button's is at 300, 930 and its corner at 160, 885.
             return ui(s, "button", &p, {-760, -440}, {280, 90});
         },
         {160, 885, 280, 90}},
        {"top-left corner, inset",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             return anchored(s, nullptr, {0, 1}, {20, -20}, {200, 100});
         },
         {20, 20, 200, 100}},
        {"bottom-right corner, inset",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             // The offset moves the bottom-right corner to 1910, 1070, and taking off the 50 x 60
             // size gives 1860, 1010.
             return anchored(s, nullptr, {1, 0}, {-10, 10}, {50, 60});
         },
         {1860, 1010, 50, 60}},
        {"stretched with an inset of 20",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& p = ui(s, "panel", nullptr, {}, {400, 200});
             GameObject& o = ui(s, "fill", &p, {}, {});
             // A negative margin pulls each side inwards. The panel covers 400 x 200 from 760,
             // 440, so the fill starts at 780, 460 and loses 40 from both dimensions.
             o.rect()->stretch(-20);
             return o;
         },
         {780, 460, 360, 160}},
        {"stretched across, fixed height",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& o = ui(s, "bar", nullptr, {0, 0}, {-100, 40});
             // Where the two anchors differ, the size is added to the span between them instead of
             // being the size itself: 1920 - 100 = 1820 wide, centred, so it starts at 50.
             // Vertically the anchors coincide and 40 is the plain height.
             o.rect()->anchorMin = {0, 0.5f};
             o.rect()->anchorMax = {1, 0.5f};
             return o;
         },
         {50, 520, 1820, 40}},
        {"pivot at the bottom-left corner",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& o = ui(s, "o", nullptr, {}, {100, 50});
             // The pivot is the point of the rectangle that sits on the anchor. Its bottom-left
             // corner is now at 960, 540, so the box extends right and up, and its top is at 540 -
             // 50 = 490.
             o.rect()->pivot = {0, 0};
             return o;
         },
         {960, 490, 100, 50}},
        {"a pulsing button at 1.2 grows about its pivot",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& o = ui(s, "pulse", nullptr, {100, 0}, {200, 100});
             // The pivot stays at 1060, 540 while the size grows to 240 x 120, which moves the
             // corner to 940, 480.
             o.transform().setLocalScale({1.2f, 1.2f, 1});
             return o;
         },
         {940, 480, 240, 120}},
        {"the pulsing button's caption follows it",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& b = ui(s, "pulse", nullptr, {100, 0}, {200, 100});
             b.transform().setLocalScale({1.2f, 1.2f, 1});
             // A parent's scale applies to the child's offset as well as its size: 50 becomes 60,
             // so the caption's centre is at 1120, and its width of 48 starts at 1096.
             return ui(s, "caption", &b, {50, 0}, {40, 20});
         },
         {1096, 528, 48, 24}},
        {"a scale about a corner pivot keeps that corner",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& o = ui(s, "o", nullptr, {}, {100, 50});
             o.rect()->pivot = {0, 0};
             o.transform().setLocalScale({2, 2, 1});
             return o;
         },
         {960, 440, 200, 100}},
        {"scales compose down the tree",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& p = ui(s, "p", nullptr, {}, {200, 200});
             p.transform().setLocalScale({2, 2, 1});
             GameObject& c = ui(s, "c", &p, {50, 50}, {20, 20});
             // The child's own scale changes its size but not its offset. The offset is doubled by
             // the parent to 100, 100, while the size is multiplied by 2 * 0.5 = 1 and stays 20 x
             // 20.
             c.transform().setLocalScale({0.5f, 0.5f, 1});
             return c;
         },
         {1050, 430, 20, 20}},
        {"an interface child of a plain object is a root",
         1920,
         1080,
         [](Scene& s) -> GameObject& {
             GameObject& holder = s.create("holder");
             // The holder's position must have no effect. It has no rectangle, so its child is
             // placed against the canvas and gets the same result as the title in the first case.
             holder.transform().setLocalPosition({500, 500, 0});
             return ui(s, "c", &holder, {0, 380}, {600, 80});
         },
         {660, 120, 600, 80}},
        {"1280 x 720 scales the centre box down",
         1280,
         720,
         [](Scene& s) -> GameObject& {
             // At scale 2/3 the offset 380 becomes 253.3 and the height 80 becomes 53.3, so the
             // top is 360 - 253.3 - 26.7 = 80.
             return ui(s, "title", nullptr, {0, 380}, {600, 80});
         },
         {440, 80, 400, 80.0f * 2 / 3}},
        {"19.5:9: top-left element at the real corner",
         2340,
         1080,
         [](Scene& s) -> GameObject& {
             return anchored(s, nullptr, {0, 1}, {}, {200, 100});
         },
         {0, 0, 200, 100}},
        {"19.5:9: top-right element at the real corner",
         2340,
         1080,
         [](Scene& s) -> GameObject& {
             return anchored(s, nullptr, {1, 1}, {}, {200, 100});
         },
         {2140, 0, 200, 100}},
        {"19.5:9: a centred panel stays centred",
         2340,
         1080,
         [](Scene& s) -> GameObject& {
             // The canvas is 2340 wide here, so a panel of the reference width leaves (2340 -
             // 1920) / 2 = 210 free on each side.
             return ui(s, "panel", nullptr, {}, {1920, 1080});
         },
         {210, 0, 1920, 1080}},
        {"4:3: the centre box is whole, the canvas taller",
         1024,
         768,
         [](Scene& s) -> GameObject& {
             // Width sets the scale, 1024 / 1920, so the panel's height is 576 and (768 - 576) / 2
             // = 96 pixels are left above and below it.
             return ui(s, "panel", nullptr, {}, {1920, 1080});
         },
         {0, 96, 1024, 576}},
        {"4:3: a bottom-anchored bar at the real bottom",
         1024,
         768,
         [](Scene& s) -> GameObject& {
             // Anchoring to the bottom edge uses the taller canvas, not the reference box: 90
             // units become 48 pixels, and 768 - 48 = 720.
             return anchored(s, nullptr, {0.5f, 0}, {}, {1920, 90});
         },
         {0, 720, 1024, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld t;
        t.world.setScreenSize(c.w, c.h);
        GameObject& target = c.build(t.scene());
        UiLayout layout = UiLayout::compute(t.world);
        const UiNode* n = layout.find(target);
        // This has to be an ASSERT, since the next line reads through the pointer. It also ends
        // the remaining cases.
        ASSERT_NE(n, nullptr);
        expectRect(n->rect, c.want);
        std::optional<Rect> alone = screenRectOf(t.world, target);
        ASSERT_TRUE(alone.has_value());
        expectRect(*alone, c.want);  // one object alone lands where the whole walk puts it
    }
}

TEST(UiLayout, WalksKeptThenSceneInPreOrderLeavingHiddenAndTemplatesOut) {
    TestWorld t;
    Scene& s = t.scene();
    GameObject& a = ui(s, "a", nullptr, {}, {100, 100});
    // The inner call makes a0 and the outer one puts a1 inside it, giving a chain three deep that
    // checks both the depth count and that parents come before children.
    ui(s, "a1", &ui(s, "a0", &a, {}, {10, 10}), {}, {5, 5});
    GameObject& hidden = ui(s, "hidden", &a, {}, {100, 100});
    ui(s, "underHidden", &hidden, {}, {100, 100});
    // Hiding a parent must take its whole subtree out, so underHidden is missing from the list
    // although it was never hidden itself.
    hidden.hide();
    GameObject& holder = s.create("holder");
    ui(s, "b", &holder, {}, {100, 100});
    GameObject& plainHidden = s.create("plainHidden");
    ui(s, "c", &plainHidden, {}, {100, 100});
    // This object has no rectangle and would not be listed anyway. The case shows that its hidden
    // state still reaches the interface child below it.
    plainHidden.hide();
    GameObject& tpl = s.createTemplate("tpl");
    tpl.addRect();
    ui(s, "tplChild", &tpl, {}, {10, 10});
    ui(s, "gone", nullptr, {}, {10, 10}).destroy();
    // The frame lets the first destroyed object be really removed. The second one is destroyed
    // after it, so both stages of removal are covered.
    t.frames(1);
    ui(t.world.keptObjects(), "kept", nullptr, {}, {100, 100});  // made last, drawn first
    ui(s, "gone", nullptr, {}, {10, 10}).destroy();              // marked for removal, not yet removed

    UiLayout layout = UiLayout::compute(t.world);
    // Kept objects come before scene objects whatever the creation order. b has depth 0 because
    // its parent is a plain object, and depth counts from the interface root.
    EXPECT_EQ(names(layout), (std::vector<std::string>{"kept@0", "a@0", "a0@1", "a1@2", "b@0"}));
    EXPECT_EQ(screenRectOf(t.world, hidden), std::nullopt);
    EXPECT_EQ(screenRectOf(t.world, *hidden.child(0)), std::nullopt);
    EXPECT_EQ(screenRectOf(t.world, holder), std::nullopt);  // not an interface object
}

TEST(UiLayout, HitTestFindsTheTopmostObjectThatTakesClicks) {
    struct Case {
        const char* what;
        // Runs after the button exists, so whatever it adds at the root comes later in the walk
        // and is drawn over the button.
        std::function<void(Scene&, GameObject& button)> over;
        const char* hitObject;  // nullptr: nothing is hit
        bool hitsButton;
    };
    const std::vector<Case> cases = {
        {"the bare button", [](Scene&, GameObject&) {}, "button", true},
        {"a blocking image over it",
         [](Scene& s, GameObject&) {
             ui(s, "veil", nullptr, {}, {1920, 1080}).addComponent<Image>();
         },
         "veil", false},
        {"a label over it does not block",
         [](Scene& s, GameObject&) {
             ui(s, "label", nullptr, {}, {1920, 1080}).addComponent<Text>();
         },
         "button", true},
        {"an image that is not a raycast target does not block",
         [](Scene& s, GameObject&) {
             ui(s, "glow", nullptr, {}, {1920, 1080}).addComponent<Image>().raycastTarget = false;
         },
         "button", true},
        {"a switched-off image does not block",
         [](Scene& s, GameObject&) {
             ui(s, "off", nullptr, {}, {1920, 1080}).addComponent<Image>().setEnabled(false);
         },
         "button", true},
        {"an image in a hidden panel does not block",
         [](Scene& s, GameObject&) {
             GameObject& p = ui(s, "panel", nullptr, {}, {1920, 1080});
             ui(s, "veil", &p, {}, {1920, 1080}).addComponent<Image>();
             p.hide();
         },
         "button", true},
        {"the button's own background image belongs to it",
         [](Scene& s, GameObject& b) {
             // The hit object is the child, while the button is found by going up from it. Without
             // that step a button would stop working under its own artwork.
             ui(s, "background", &b, {}, {280, 90}).addComponent<Image>();
         },
         "background", true},
        {"a switched-off button with no graphic takes nothing",
         [](Scene&, GameObject& b) { b.getComponent<Button>()->setEnabled(false); }, nullptr, false},
        {"a hidden button takes nothing", [](Scene&, GameObject& b) { b.hide(); }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld t;
        GameObject& b = ui(t.scene(), "button", nullptr, {}, {280, 90});
        Button& button = b.addComponent<Button>();
        // The button carries no image in any case, so the first one also proves that an enabled
        // button takes clicks over its bare rectangle.
        c.over(t.scene(), b);
        UiHit hit = UiLayout::compute(t.world).hitTest({960, 540});
        EXPECT_EQ(hit.object ? hit.object->name : "(none)", c.hitObject ? c.hitObject : "(none)");
        EXPECT_EQ(hit.button, c.hitsButton ? &button : nullptr);
        EXPECT_EQ(hit.control, nullptr);
    }
}

TEST(UiLayout, HitTestMissesOutsideAndFindsTheControlOfAPad) {
    TestWorld t;
    t.world.setScreenSize(1280, 720);
    GameObject& pad = ui(t.scene(), "pad", nullptr, {-760, -120}, {160, 160});
    auto& control = pad.addComponent<InputControl>();
    control.control = "Run";
    ui(t.scene(), "caption", &pad, {}, {160, 40}).addComponent<Text>();
    // The caption is a text and takes no hits; the icon does, and leads back to the control on its
    // parent.
    ui(t.scene(), "icon", &pad, {}, {60, 60}).addComponent<Image>();
    UiLayout layout = UiLayout::compute(t.world);
    const Vec2 centre = layout.find(pad)->rect.center();
    UiHit hit = layout.hitTest(centre);
    EXPECT_EQ(hit.object, pad.child(1));  // the icon, drawn last
    EXPECT_EQ(hit.control, &control);
    // At scale 2/3 the pad reaches 53.3 pixels from its centre and the icon only 20. An offset of
    // 50 is therefore past the icon but on the pad, and 60 is outside both.
    EXPECT_EQ(layout.hitTest({centre.x + 50, centre.y}).object, &pad);
    EXPECT_FALSE(layout.hitTest({centre.x + 60, centre.y}).blocked());
    EXPECT_FALSE(layout.hitTest({-1, -1}).blocked());
}

TEST(UiLayout, ATinyWindowStillLaysOutFiniteRectangles) {
    TestWorld t;
    t.world.setScreenSize(1, 1);
    GameObject& p = ui(t.scene(), "panel", nullptr, {}, {1920, 1080});
    p.addComponent<Image>();
    GameObject& corner = anchored(t.scene(), &p, {1, 1}, {-10, -10}, {0, 0});
    // A zero scale, a NaN scale, an infinite offset and a negative size must all come out as
    // finite numbers, because children and hit tests compute on from them.
    corner.transform().setLocalScale({0, std::nanf(""), 1});
    ui(t.scene(), "wild", &p, {std::numeric_limits<float>::infinity(), 0}, {1e30f, -5});
    UiLayout layout = UiLayout::compute(t.world);
    // Degenerate objects stay in the list; the layout does not drop them.
    ASSERT_EQ(layout.nodes().size(), 3u);
    for (const UiNode& n : layout.nodes()) {
        SCOPED_TRACE(n.object->name);
        for (float v : {n.rect.x, n.rect.y, n.rect.width, n.rect.height, n.scale.x, n.scale.y})
            EXPECT_TRUE(std::isfinite(v));
    }
    // At scale 1/1920 the panel is 1 pixel wide and about 0.56 high around 0.5, 0.5, so the middle
    // of the only pixel still hits it.
    EXPECT_EQ(layout.hitTest({0.5f, 0.5f}).object, &p);
}

// A plain opaque image over the whole screen hides the 3D world; anything that lets it show
// through, anywhere, does not.
TEST(UiLayout, OnlyAPlainOpaqueFullScreenImageHidesTheWorld) {
    struct Case {
        const char* what;
        std::function<void(Image&)> setUp;
        bool hides;
    };
    const std::vector<Case> cases = {
        {"a stretched opaque backdrop", [](Image&) {}, true},
        {"translucent", [](Image& i) { i.color.a = 0.6f; }, false},
        {"a picture (it may have holes)",
         [](Image& i) {
             // The colour stays opaque here, so having a sprite is enough by itself to keep the
             // world drawn.
             i.sprite = Texture{"scope_overlay", 64, 64};
         },
         false},
        {"half filled",
         [](Image& i) {
             i.fillMethod = FillMethod::Horizontal;
             i.setFillAmount(0.5f);
         },
         false},
        {"rounded corners on screen", [](Image& i) { i.cornerRadius = 24; }, false},
        {"rounded corners past the edges",
         [](Image& i) {
             i.cornerRadius = 24;
             // Each side moves 40 units outwards, more than the radius of 24, so the curved parts
             // lie wholly off screen and the visible area is solid.
             i.gameObject().rect()->stretch(40);
         },
         true},
        {"smaller than the screen", [](Image& i) { i.gameObject().rect()->stretch(-10); }, false},
        {"switched off", [](Image& i) { i.setEnabled(false); }, false},
        {"hidden", [](Image& i) { i.gameObject().hide(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld t;
        GameObject& canvas = ui(t.scene(), "canvas", nullptr, {}, {1920, 1080});
        canvas.rect()->stretch();
        GameObject& backdrop = ui(t.scene(), "backdrop", &canvas, {}, {});
        backdrop.rect()->stretch();
        Image& image = backdrop.addComponent<Image>();
        // Applied after the default stretch, so a case that calls stretch itself replaces the
        // full-screen margins.
        c.setUp(image);
        // The size is passed to compute directly, so one world serves three aspect ratios. A
        // backdrop that only covered the reference box would fail on the wide and the tall screen.
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}})
            EXPECT_EQ(UiLayout::compute(t.world, w, h).hidesWorld(), c.hides) << w << "x" << h;
    }
}
