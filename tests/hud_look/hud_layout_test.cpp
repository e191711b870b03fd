// The mission's HUD, tutorial and panels at the four screen sizes a player meets: every part on
// screen and clear of its neighbours, panel contents inside their cards, edge-bound parts at the
// edge margin, and clicks landing where the look says they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "advertising/ads.h"
#include "platform/ads/banner_layout.h"
#include "platform/engine/input_control.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui_layout.h"
#include "platform/fps/player_damage_handler.h"
#include "presentation/radar_system.h"
#include "tests/gameplay_scene/mission_world.h"

namespace {

using gameplay_test::Mission;

// Measures parts of the running mission as rectangles in screen pixels and compares them with the
// screen, with a card or with one another. The parameterised tests share a fixture whose helpers
// turn object names into rectangles and hand lists of them to one check for containment and
// overlap. In that fixture the mission is opened first, since the other helpers look objects up in
// its world, and play() then leaves the briefing. Two plain tests at the end build their own
// mission and change its screen size or the player's health while it runs.
struct ScreenSize {
    int width;
    int height;
    const char* name;
};
// A 16:9 laptop, full HD, a 19.5:9 phone and a 4:3 tablet.
const ScreenSize kSizes[] = {
    {1280, 720, "laptop"}, {1920, 1080, "fullHd"}, {2340, 1080, "phone"}, {1024, 768, "tablet"}};

// Works in favour of the layout both ways: an overlap has to be wider and taller than this to
// count, and a part may stick out of its container by this much on each side.
constexpr float kSlack = 0.5f;  // screen pixels of rounding

struct Part {
    std::string name;
    engine::Rect rect;
};

// Used in failure messages only, so a failing case shows the numbers it was judged by.
std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// w and h are the sides of the shared area and go negative when the rectangles are apart. With a
// spanning x 0 to 100, b starting at 99.6 gives w = 0.4, which passes as touching; b starting at
// 99 gives w = 1, an overlap if h is large enough too.
bool intersects(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

// Depth first, with o itself included. It does not ask whether a button is shown, so a second
// default button would be found wherever it sits under the panel.
void buttonsUnder(const engine::GameObject& o, std::vector<engine::Button*>& out) {
    if (auto* b = o.getComponent<engine::Button>()) out.push_back(b);
    for (const engine::GameObject* c : o.children()) buttonsUnder(*c, out);
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class HudLook : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The test framework builds a new fixture for each test and size, so no case sees panels or
    // settings left by another.
    Mission m;

    // Opens the mission at this size and runs its first frames.
    void open(int level) {
        // The size is set before the mission opens, so the scene is never opened at some other
        // size first.
        m.world.setScreenSize(GetParam().width, GetParam().height);
        m.open(level);
        m.frames(2);
    }
    // Through the briefing into play.
    void play() {
        m.seconds(2.25);
        // ASSERT_ macros return without a value, so this helper has to stay void.
        ASSERT_TRUE(m.press("startbtn"));
        m.frames(2);
    }
    // The origin is the top left corner and y grows downwards: the margin test reads a part's y as
    // its distance from the top edge.
    engine::Rect screen() const {
        return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
    // Screen pixels per reference pixel; multiply a designed margin by it before comparing it with
    // a rectangle.
    float scale() const { return engine::canvasScaleFor(GetParam().width, GetParam().height).scale; }

    engine::Rect rect(const std::string& name) {
        std::optional<engine::Rect> r = engine::screenRectOf(m.world, m.obj(name));
        // EXPECT and not ASSERT, because the function returns a value. A missing part is recorded
        // as a failure and the test goes on with an empty rectangle at the origin, which overlaps
        // nothing.
        EXPECT_TRUE(r.has_value()) << name << " is not on view";
        return r.value_or(engine::Rect{});
    }
    // The radar's square as it draws it (screen pixels).
    engine::Rect radar() {
        auto& r = *m.gpm().player->getComponent<presentation::RadarSystem>();
        return {r.inposition.x, r.inposition.y, r.Size, r.Size};
    }
    std::vector<Part> parts(const std::vector<std::string>& names) {
        std::vector<Part> out;
        for (const std::string& n : names) out.push_back({n, rect(n)});
        return out;
    }
    std::vector<Part> hud() {
        std::vector<Part> p = parts(
            {"pauseButton", "hudStatus", "timePill", "gunsDetectors[0]", "Fire", "Reload", "Jump", "Zoom", "Run"});
        // The radar's rectangle comes from its component and not from a named object, so it is
        // added by hand. The banner test picks it out again by this label.
        p.push_back({"radar", radar()});
        return p;
    }

    // Every part lies on screen (inside `within`) and no two overlap.
    void expectLaidOut(const std::vector<Part>& all, const engine::Rect& within) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_TRUE(inside(all[i].rect, within))
                << all[i].name << " " << describe(all[i].rect) << " is not inside " << describe(within);
            // Starting at i + 1 takes each pair once and never compares a part with itself: the
            // ten parts of hud() make 45 pairs.
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(intersects(all[i].rect, all[j].rect))
                    << all[i].name << " " << describe(all[i].rect) << " overlaps " << all[j].name << " "
                    << describe(all[j].rect);
        }
    }
};

TEST_P(HudLook, TheHudInPlayAndTheTutorialKeepTheirPartsApartOnScreen) {
    open(1);
    // Level 1 is opened here, and its intro is skipped before play() goes through the briefing.
    ASSERT_TRUE(m.press("skipIntroButton"));
    m.frames(1);
    play();
    ASSERT_TRUE(m.press("howtoPlayButton"));
    m.obj("maptutorial").show();  // it comes with the enemies, while the how-to card is up
    m.frames(1);

    // One list holds the HUD and the tutorial together, so the tutorial's parts are checked
    // against the pads and the radar as well as against one another.
    std::vector<Part> tutorial = hud();
    for (Part& p : parts({"tutorialImages[0]", "howtoPlay", "tutorialskip", "handskip", "maptutorial", "howtoplayimg"}))
        tutorial.push_back(p);
    expectLaidOut(tutorial, screen());

    // Then the enemies' hint takes the how-to card's place.
    m.obj("howtoplayimg").hide();
    m.obj("maptutorial").hide();
    m.obj("enemytutorial").show();
    m.frames(1);
    std::vector<Part> enemies = hud();
    for (Part& p : parts({"tutorialImages[0]", "howtoPlay", "tutorialskip", "handskip", "enemytutorial"}))
        enemies.push_back(p);
    // With the enemies' hint up the aiming point has to stay uncovered too, so the crosshair joins
    // this second list.
    enemies.push_back({"crosshair", rect("hudCrosshair")});
    expectLaidOut(enemies, screen());
}

TEST_P(HudLook, EdgeBoundPartsKeepTheirMarginFromTheRealEdges) {
    open(2);
    play();
    const engine::Rect s = screen();
    const float k = scale();
    struct Edge {
        engine::Rect r;
        std::string name;
        // An empty value means that edge is not checked, so a part lists just the edges it is
        // bound to.
        std::optional<float> left, top, right, bottom;  // reference pixels from that edge
    };
    const Edge edges[] = {
        {rect("pauseButton"), "pauseButton", 40.0f, 40.0f, {}, {}},
        {rect("hudStatus"), "hudStatus", 188.0f, 40.0f, {}, {}},
        {rect("timePill"), "timePill", {}, 32.0f, {}, {}},
        {radar(), "radar", {}, 40.0f, 40.0f, {}},
        {rect("gunsDetectors[0]"), "gunsDetectors[0]", {}, {}, {}, 40.0f},
        {rect("Fire"), "Fire", {}, {}, 90.0f, 70.0f},
        {rect("Run"), "Run", 125.0f, {}, {}, {}},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        if (e.left) {
            EXPECT_NEAR(e.r.x, *e.left * k, 1.0f);
        }
        if (e.top) {
            // The margin grows with the canvas: at a scale of 0.5, a top margin of 40 reference
            // pixels is expected at y = 20.
            EXPECT_NEAR(e.r.y, *e.top * k, 1.0f);
        }
        if (e.right) {
            // A rectangle stores its left side and width, so the right margin is what remains past
            // its far side: on a screen 1920 wide, a part at x 1700 with width 140 leaves 80.
            EXPECT_NEAR(s.width - (e.r.x + e.r.width), *e.right * k, 1.0f);
        }
        if (e.bottom) {
            EXPECT_NEAR(s.height - (e.r.y + e.r.height), *e.bottom * k, 1.0f);
        }
    }
    // Top middle and bottom middle stay centred however wide the screen is: the clock, and the
    // gun badge with the ammo pill beside it as one pair.
    EXPECT_NEAR(rect("timePill").center().x, s.width / 2, 1.0f);
    const engine::Rect badge = rect("gunsDetectors[0]"), ammo = rect("ammoPill");
    // The middle of the pair lies halfway between the badge's left side and the pill's right side.
    // A badge at x 800 and a pill at x 1000 that is 120 wide give (800 + 1120) / 2 = 960, the
    // centre of a 1920 screen.
    EXPECT_NEAR((badge.x + ammo.x + ammo.width) / 2, s.width / 2, 1.0f);
}

// A panel to show and what must fit on its card, which is the object named after the panel with
// "Card" added. An empty primary means the panel must have no default button.
struct Modal {
    std::string panel;
    std::vector<std::string> contents;
    std::string primary;  // the one button Enter presses
};

TEST_P(HudLook, ModalPanelsDimTheWholeScreenAndHoldTheirContentsApartOnTheirCard) {
    const Modal modals[] = {
        {"objectivepanel", {"objectivepanelKicker", "objectiveTitle", "objectivetext", "startbtn"}, "startbtn"},
        {"pauseMenu", {"pauseMenuTitle", "resumeButton", "restartButton", "homeButton"}, "resumeButton"},
        {"exitpanel", {"exitpanelTitle", "exitpanelLine", "yesButton", "noButton"}, "noButton"},
        {"rebirthPanel",
         {"rebirthCoinsPill", "crossButton", "rebirthPanelTitle", "rebirthOffer", "watchAdButton", "spendMoneyButton",
          "noAdButton", "rebirthCashPill"},
         "watchAdButton"},
        {"adsbreak", {"adsbreakTitle", "adsbreakLine"}, ""},
        {"loading", {"loadingTitle", "loadingLine"}, ""},
    };
    open(2);
    // The panels take turns in one mission, so each is hidden again before the next is measured.
    for (const Modal& modal : modals) {
        SCOPED_TRACE(modal.panel);
        engine::GameObject& panel = m.obj(modal.panel);
        panel.show();
        // rebirthCashPill is among the contents measured below, and rect() fails for a part that
        // is not on view.
        if (modal.panel == "rebirthPanel") m.obj("rebirthCash").show();
        m.frames(1);
        // Compared exactly, with no slack: a dimmer that stops short of an edge by any amount
        // fails.
        EXPECT_EQ(rect(modal.panel), screen());
        const engine::Rect card = rect(modal.panel + "Card");
        EXPECT_TRUE(inside(card, screen())) << describe(card);
        expectLaidOut(parts(modal.contents), card);

        int defaults = 0;
        std::vector<engine::Button*> buttons;
        buttonsUnder(panel, buttons);
        for (engine::Button* b : buttons)
            if (b->isDefault) {
                ++defaults;
                EXPECT_EQ(b->gameObject().name, modal.primary);
            }
        // The name check above catches a wrong default button; the count catches a missing one or
        // two with the same name.
        EXPECT_EQ(defaults, modal.primary.empty() ? 0 : 1);
        panel.hide();
    }
}

// A win panel at rest is on view but placed outside the screen. The test puts it at its landing
// place by hand, so it checks the layout without needing a kill or waiting for the tween.
TEST_P(HudLook, WinPanelsWaitOutOfSightAndLandClearOfThePads) {
    open(2);
    play();
    const std::vector<Part> pads = parts({"Fire", "Reload", "Jump", "Zoom", "Run"});
    for (const char* name : {"missionComplete", "welplayed"}) {
        SCOPED_TRACE(name);
        engine::GameObject& win = m.obj(name);
        EXPECT_FALSE(intersects(rect(name), screen())) << describe(rect(name));
        const engine::Vec3 resting = win.rect()->anchoredPosition;
        win.rect()->anchoredPosition = {};  // where the kill hook's tween takes it
        // A fresh copy of the pads for each panel, so the first panel's rectangle is not compared
        // with the second's.
        std::vector<Part> landed = pads;
        landed.push_back({name, rect(name)});
        expectLaidOut(landed, screen());
        // Moves the panel back out, so that it is not lying on screen while the other one is
        // checked.
        win.rect()->anchoredPosition = resting;
    }
}

TEST_P(HudLook, ClicksReachThePadsThroughTheScopeButNotThroughAPanel) {
    open(2);
    play();
    auto hitAt = [&](const std::string& name) {
        // The layout is computed anew for each query, so an object shown or hidden just before is
        // already taken into account.
        return engine::UiLayout::compute(m.world).hitTest(rect(name).center());
    };
    // Pictures and hints over the world take no clicks: dragging there still looks around.
    for (const char* over : {"tutorialImages[0]", "enemytutorial", "hudCrosshair"}) {
        m.obj(over).show();
        m.frames(1);
        // blocked() tells whether something swallows the click, which is a different question from
        // whether a control was hit: under the pause menu below it is true while control is null.
        EXPECT_FALSE(hitAt(over).blocked()) << over;
        m.obj(over).hide();
    }
    // The scope stays up to the end of the test, so the pause menu below is tested with the scope
    // still shown.
    m.gpm().secondScreen->show();
    for (const char* pad : {"Fire", "Zoom", "Reload"}) {
        engine::UiHit hit = hitAt(pad);
        ASSERT_NE(hit.control, nullptr) << pad;
        EXPECT_EQ(hit.control->control, pad);
    }
    m.obj("pauseMenu").show();
    engine::UiHit under = hitAt("Fire");
    EXPECT_TRUE(under.blocked());
    EXPECT_EQ(under.control, nullptr);
}

TEST_P(HudLook, ABannerThatComesUpInPlayPushesTheTopRowBelowItAndLetsItBackWhenItGoes) {
    open(2);
    play();
    const std::vector<std::string> top{"pauseButton", "hudStatus", "timePill"};
    // Taken before the banner exists; these are the positions the row has to return to.
    std::vector<Part> before = parts(top);
    const engine::Rect radarBefore = radar();
    const engine::Rect fireBefore = rect("Fire");

    // A banner asked for before the ad service was ready comes up in the middle of the mission.
    ads::SimulatedAdService& service = *m.world.service<advertising::Ads>().simulated();
    service.setInitialised(true);
    service.showBanner(ads::BannerPosition::TopLeft, ads::BannerSize::Smart);
    m.frames(2);
    const engine::CanvasScale canvas = engine::canvasScaleFor(GetParam().width, GetParam().height);
    // The cover is worked out on the canvas in reference pixels, and the scale turns it into the
    // screen pixels of the rectangles: a cover of 100 at a scale of 0.5 ends at 50.
    const float bannerBottom = ads::bannerCover(service, canvas.size.x, canvas.size.y) * canvas.scale;
    // With a height of zero the checks below would pass without anything having moved.
    ASSERT_GT(bannerBottom, 0);
    std::vector<Part> pushed = hud();
    for (const Part& p : pushed) {
        // Skips the pads and the gun badge, which need not clear the banner; the top row and the
        // radar have to.
        if (p.name != "radar" && std::find(top.begin(), top.end(), p.name) == top.end()) continue;
        EXPECT_GE(p.rect.y, bannerBottom - kSlack) << p.name << " " << describe(p.rect) << " is under the banner";
    }
    // Parts that moved down could run into those that stayed, so the whole HUD is checked again.
    expectLaidOut(pushed, screen());
    EXPECT_NEAR(rect("Fire").y, fireBefore.y, kSlack) << "the pads stay where they are";

    service.hideBanner();
    m.frames(2);
    for (const Part& p : before) EXPECT_NEAR(rect(p.name).y, p.rect.y, kSlack) << p.name << " is back up";
    EXPECT_NEAR(radar().y, radarBefore.y, kSlack);
}

// The size's name becomes the end of the test's name, as in ".../phone", so names have to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, HudLook, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) { return std::string(size.param.name); });

// A plain test that shares just the suite's name, not the fixture. One mission stays open through
// the four sizes, so the radar has to follow a resize during play.
TEST(HudLook, TheRadarKeepsItsShareOfTheScreenAndHidesUnderAModalPanel) {
    Mission m;
    m.open(2);
    m.seconds(2.25);
    ASSERT_TRUE(m.press("startbtn"));
    auto& radar = *m.gpm().player->getComponent<presentation::RadarSystem>();
    for (const ScreenSize& s : kSizes) {
        m.world.setScreenSize(s.width, s.height);
        m.frames(1);
        const float k = engine::canvasScaleFor(s.width, s.height).scale;
        // Size is in screen pixels and Scale shrinks as it grows, so that their product stays 120:
        // at k = 0.5 the size is 140 and the scale about 0.857.
        EXPECT_NEAR(radar.Size, 280 * k, 0.01f) << s.name;
        // The same stretch of ground at every size.
        EXPECT_NEAR(radar.Size * radar.Scale, 120, 0.01f) << s.name;
    }
    EXPECT_TRUE(radar.Show);
    m.world.input().pressBack();  // the exit prompt, which leaves the radar switched on
    m.frames(2);
    ASSERT_TRUE(m.shown("exitpanel"));
    // The component stays enabled under the prompt and only Show drops, so play resumes with the
    // radar as it was.
    EXPECT_TRUE(radar.enabled());
    EXPECT_FALSE(radar.Show);
    ASSERT_TRUE(m.press("noButton"));
    m.frames(2);
    EXPECT_TRUE(radar.Show);
}

TEST(HudLook, TheHealthBarTurnsRedWhenAFewHitsWouldEndIt) {
    Mission m;
    m.open(2);
    m.frames(1);
    auto& fill = *m.obj("throtle").getComponent<engine::Image>();
    struct Case {
        float health;
        engine::Color color;
    };
    // Health 31 and 30 pin the threshold from both sides, and the last case makes sure the bar
    // turns back after healing. The cases run in order on one mission.
    const Case cases[] = {{100, engine::palette::kSuccess},
                          {31, engine::palette::kSuccess},
                          {30, engine::palette::kDanger},
                          {5, engine::palette::kDanger},
                          {100, engine::palette::kSuccess}};
    for (const Case& c : cases) {
        // Health is written straight into the handler with no hit dealt, so the bar has to pick up
        // the value within the two frames that follow.
        m.gpm().playerDamage->currentHealth = c.health;
        m.frames(2);
        EXPECT_EQ(fill.color, c.color) << c.health;
    }
}

}  // namespace
