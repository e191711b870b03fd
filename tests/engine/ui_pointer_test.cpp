// Pointers click on release over the button they pressed, and hold on-screen pads while down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input_control.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_pointer.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// At 1920 x 1080 a reference offset from the centre is a screen offset (Y flipped).
Vec2 screenAt(Vec2 ref) { return {960 + ref.x, 540 - ref.y}; }

// A world whose buttons all report to one Recorder, so a click shows up in the journal as a line
// such as "t:Pick 1". Tests place boxes by reference offsets, feed the pointer through atInput and
// read the clicks back with picks. Both box and button sizes are in reference units, which equal
// pixels at this screen size.
struct PointerWorld : TestWorld {
    Recorder* target = nullptr;
    PointerWorld() { target = &scene().create("target").addComponent<Recorder>(journal, "t"); }

    GameObject& box(std::string name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject& o = scene().createUi(std::move(name), parent);
        o.rect()->anchoredPosition = {pos.x, pos.y, 0};
        o.rect()->size = size;
        return o;
    }
    Button& button(std::string name, int arg, Vec2 pos, GameObject* parent = nullptr) {
        Button& b = box(std::move(name), parent, pos, {200, 100}).addComponent<Button>();
        // The argument is what tells buttons apart in the journal, so buttons in one test need
        // different numbers.
        b.bind(*target, "Pick", arg);
        return b;
    }
    InputControl& pad(std::string control, Vec2 pos) {
        // The object's name is built from control before the string is moved away on the next
        // line; swapping the two would leave only "Pad".
        InputControl& c = box(control + "Pad", nullptr, pos, {160, 160}).addComponent<InputControl>();
        c.control = std::move(control);
        // The icon covers the middle of the pad, so a press there lands on a child and must be
        // traced up to the control.
        box("icon", &c.gameObject(), {}, {80, 80}).addComponent<Image>();
        return c;
    }
    UiPointer& pointer() { return world.service<UiPointer>(); }
    // Runs `fn` at the next input step, as a backend does, and plays that frame.
    void atInput(std::function<void(UiPointer&)> fn) {
        // The callback holds its own copy of fn, and the frame is played before this method
        // returns, so callers may pass lambdas that capture locals by reference.
        world.atNextInputStep([this, fn] { fn(pointer()); });
        frames(1);
    }
    // Drains the whole journal and keeps only the clicks. Lines of other kinds are lost too, and a
    // second call returns only what came after the first.
    std::vector<std::string> picks() {
        std::vector<std::string> out;
        for (const std::string& line : take())
            if (line.rfind("t:Pick", 0) == 0) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST(UiPointer, ClicksFireOnReleaseOverThePressedButtonOnly) {
    const Vec2 a{-300, 0}, b{300, 0}, empty{0, 400};
    struct Case {
        const char* what;
        // Runs between the frame with the press and the frame with the release, so the release
        // must judge the state as it is then, not as it was at the press.
        std::function<void(PointerWorld&, Button& first)> between;  // after down on A
        Vec2 releaseAt;
        std::vector<std::string> picks;
    };
    const std::vector<Case> cases = {
        {"down and up on A", [](PointerWorld&, Button&) {}, a, {"t:Pick 1"}},
        {"dragged off and back onto A",
         [&](PointerWorld& w, Button&) { w.pointer().move(UiPointer::kMouse, screenAt(b)); },
         a,
         {"t:Pick 1"}},
        {"down on A, up on B", [](PointerWorld&, Button&) {}, b, {}},
        {"down on A, up on nothing", [](PointerWorld&, Button&) {}, empty, {}},
        {"A made non-interactable while down", [](PointerWorld&, Button& first) { first.interactable = false; }, a, {}},
        {"A hidden while down", [](PointerWorld&, Button& first) { first.gameObject().hide(); }, a, {}},
        {"A covered by a modal card while down",
         [](PointerWorld& w, Button&) {
             // Made last, the card is drawn over both buttons. The release at A therefore hits the
             // card, and the click is dropped although A itself is still clickable.
             w.box("card", nullptr, {}, {1920, 1080}).addComponent<Image>();
         },
         a,
         {}},
        {"everything released while down", [](PointerWorld& w, Button&) { w.pointer().releaseAll(); }, a, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerWorld w;
        Button& first = w.button("A", 1, a);
        Button& second = w.button("B", 2, b);
        w.frames(1);
        // Throws away what setting up the scene wrote to the journal.
        w.take();
        w.atInput([&](UiPointer& p) {
            p.down(UiPointer::kMouse, screenAt(a));
            EXPECT_TRUE(p.isPressed(first));
            EXPECT_FALSE(p.isPressed(second));
        });
        c.between(w, first);
        w.atInput([&](UiPointer& p) { p.up(UiPointer::kMouse, screenAt(c.releaseAt)); });
        EXPECT_EQ(w.picks(), c.picks);
        // The press ends with the release even where no click came of it.
        EXPECT_FALSE(w.pointer().isPressed(first));
    }
}

TEST(UiPointer, TapHoverAndHiddenPanels) {
    PointerWorld w;
    // The panel has no graphic, so once shown it does not block the button beneath its area.
    GameObject& panel = w.box("panel", nullptr, {}, {1920, 1080});
    Button& inPanel = w.button("inPanel", 7, {0, 0}, &panel);
    Button& outside = w.button("outside", 8, {600, 300});
    panel.hide();
    w.frames(1);
    w.take();
    EXPECT_FALSE(w.pointer().tap(screenAt({0, 0})));  // a hidden panel's button takes no click
    EXPECT_TRUE(w.pointer().tap(screenAt({600, 300})));
    panel.show();
    EXPECT_TRUE(w.pointer().tap(screenAt({0, 0})));
    // The refused tap left no line, and the two others appear in the order they were made.
    EXPECT_EQ(w.picks(), (std::vector<std::string>{"t:Pick 8", "t:Pick 7"}));

    w.pointer().move(UiPointer::kMouse, screenAt({600, 300}));
    EXPECT_TRUE(w.pointer().isHovered(outside));
    EXPECT_FALSE(w.pointer().isHovered(inPanel));
    w.pointer().move(3, screenAt({0, 0}));  // a finger never hovers
    EXPECT_TRUE(w.pointer().isHovered(outside));
    w.pointer().move(UiPointer::kMouse, screenAt({0, 0}));
    EXPECT_TRUE(w.pointer().isHovered(inPanel));
    // Letting everything go also forgets the hover, although the mouse has not moved.
    w.pointer().releaseAll();
    EXPECT_FALSE(w.pointer().isHovered(inPanel));
    EXPECT_FALSE(w.pointer().up(UiPointer::kMouse, screenAt({0, 0})));  // an up without a down
    EXPECT_TRUE(w.picks().empty());
}

TEST(UiPointer, FingersHoldPadsUntilTheyLetGo) {
    PointerWorld w;
    w.pad("Fire", {700, -300});
    w.pad("Run", {-700, -300});
    w.frames(1);
    Input& in = w.world.input();
    // Reads Fire first, then Run, so each check below compares both pads at once.
    auto held = [&] { return std::vector<bool>{in.controlHeld("Fire"), in.controlHeld("Run")}; };

    w.atInput([](UiPointer& p) {
        p.down(1, screenAt({700, -300}));
        p.down(2, screenAt({-700, -300}));
    });
    EXPECT_EQ(held(), (std::vector<bool>{true, true}));  // latched by the same frame's input step
    EXPECT_TRUE(in.controlPressed("Fire"));
    EXPECT_FALSE(w.pointer().mouseDrivesControls());

    // Finger 3 lands before finger 1 lifts, so the pad is never without a holder. Finger 1 lifts
    // at the screen centre, far from any pad, and its hold must end all the same: a hold belongs
    // to the finger, not to the place where it is released.
    w.atInput([](UiPointer& p) {
        p.down(3, screenAt({730, -330}));  // a second finger on the same pad (on its icon)
        p.up(1, screenAt({0, 0}));         // the first slides off and lets go elsewhere
    });
    EXPECT_EQ(held(), (std::vector<bool>{true, true}));
    // This was the last finger on Fire, so only now does the control let go. Run is still held by
    // finger 2, which has not lifted.
    w.atInput([](UiPointer& p) { p.up(3, screenAt({700, -300})); });
    EXPECT_EQ(held(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(in.controlReleased("Fire"));

    w.atInput([](UiPointer& p) { p.down(UiPointer::kMouse, screenAt({700, -300})); });
    EXPECT_TRUE(w.pointer().mouseDrivesControls());
    // Run comes from finger 2 and Fire from the mouse, so touch and mouse holds exist side by
    // side.
    EXPECT_EQ(held(), (std::vector<bool>{true, true}));
    w.atInput([](UiPointer& p) { p.releaseAll(); });
    EXPECT_EQ(held(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(w.pointer().mouseDrivesControls());

    // A switched-off pad, or a press on nothing, holds no control.
    w.scene().find("RunPad")->getComponent<InputControl>()->setEnabled(false);
    w.atInput([](UiPointer& p) {
        p.down(UiPointer::kMouse, screenAt({-700, -300}));
        // Nothing lies at the centre, so this finger is down without holding a control.
        p.down(4, screenAt({0, 0}));
    });
    EXPECT_EQ(held(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(w.pointer().mouseDrivesControls());
}

TEST(UiPointer, EnterPressesTheTopmostShownClickableDefaultButton) {
    struct Case {
        const char* what;
        std::function<void(Button& under, Button& over, GameObject& overPanel)> setup;
        std::vector<std::string> picks;
    };
    const std::vector<Case> cases = {
        {"the later one is on top", [](Button&, Button&, GameObject&) {}, {"t:Pick 2"}},
        {"its panel hidden", [](Button&, Button&, GameObject& p) { p.hide(); }, {"t:Pick 1"}},
        {"not interactable", [](Button&, Button& o, GameObject&) { o.interactable = false; }, {"t:Pick 1"}},
        {"not a default", [](Button&, Button& o, GameObject&) { o.isDefault = false; }, {"t:Pick 1"}},
        {"no default at all",
         [](Button& u, Button& o, GameObject&) {
             u.isDefault = false;
             o.isDefault = false;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerWorld w;
        Button& under = w.button("under", 1, {0, 0});
        GameObject& panel = w.box("panel", nullptr, {}, {800, 600});
        // The buttons do not overlap: each is 100 high and their centres are 200 apart. On top
        // here means later in the drawing order, not covering the other.
        Button& over = w.button("over", 2, {0, -200}, &panel);
        w.button("plain", 3, {0, 200}, &panel);  // on top, but not a default
        // Both are defaults before the case's setup runs, so each row only has to take something
        // away.
        under.isDefault = over.isDefault = true;
        c.setup(under, over, panel);
        w.frames(1);
        w.take();
        // The return value tells whether a button was pressed, so it has to agree with the
        // journal, including the row with no default.
        EXPECT_EQ(w.pointer().pressDefault(), !c.picks.empty());
        EXPECT_EQ(w.picks(), c.picks);
    }
}
