// The menu screens at the four screen sizes: what a player reads and presses lies fully on
// screen, nothing of it overlaps, cards hold their content, and edge-bound things sit at the
// edge margin of the real screen edges.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "menus/level_selection_new.h"
#include "menus/weapons_selection.h"
#include "mission/game_over.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_kit.h"
#include "tests/scenes_look/look_world.h"

namespace look_test {
namespace {

namespace keys = progress::keys;
namespace names = progress::scenes;

// Works only once the gun selection scene is open: object() fails the test and throws when the
// name is absent, and the component is dereferenced without a check.
menus::WeaponsSelection& menu(LookWorld& w) {
    return *w.object("WeaponsSelection").getComponent<menus::WeaponsSelection>();
}
// The same for the level selection scene, which has to be open first.
menus::LevelSelectionNew& levels(LookWorld& w) {
    return *w.object("LevelSelectionNew").getComponent<menus::LevelSelectionNew>();
}

// The outcome and the figures are stored before the scene is opened, because open() already runs
// the first frames in which the controllers set up their views from what they find.
void openResults(LookWorld& w, std::string_view outcome) {
    w.world.settings().writeText(keys::GameOver, outcome);
    w.world.settings().writeInt(keys::Level, 4);
    w.world.settings().writeInt(keys::UnlockedLevel, 4);
    w.world.settings().writeInt(keys::TotalEarning, 123456);
    w.world.settings().writeInt(keys::Time, 95);
    w.open(names::GameOver);
}

// A corner or edge an object is bound to: {0,1} top-left, {1,1} top-right, {0,0} bottom-left...
// A top one on a menu hangs under the banner instead of at the top edge.
struct Pin {
    // Looked up by name through LookWorld::rect, so it must be on view in the state the case
    // reaches.
    std::string object;
    // An x of 0.5 matches neither side check, so such an object is judged by its height on the
    // screen alone. Here y counts upwards (1 is the top), while the rectangles count y downwards
    // from the top edge.
    engine::Vec2 corner;
    // Swaps the plain top-edge check for the two that place the object below the banner.
    bool underBanner = false;
};

// The smart banner the menus show, in screen pixels: 32, 50 or 90 dp high by the screen's
// height in dp, at 3 reference pixels per dp (as the window's advert cards draw it).
float bannerHeight(float canvasHeight, float scale) {
    // The canvas height is in reference pixels, so dividing by 3 gives dp: 1080 is 360 dp and 1440
    // is 480 dp.
    const float dp = canvasHeight / 3;
    // Both limits belong to the smaller banner: exactly 400 dp still gives 32, exactly 720 still
    // gives 50. A canvas 1080 high gets 32 dp, or 96 reference pixels, which at a scale of 0.5 is
    // 48 on the screen; one 1440 high gets 50 dp, or 150 reference pixels.
    return (dp <= 400 ? 32.0f : dp <= 720 ? 50.0f : 90.0f) * 3 * scale;
}

// Each content rectangle must lie within the card's. The contents are not compared with one
// another here; that takes an entry in a case's `apart` list.
struct Holds {
    std::string card;
    std::vector<std::string> content;
};

// A card and its own content cannot share one `apart` list, since the content lies on the card and
// would count as overlapping. That is why the shop and the level screen have further cases that
// reach the same state and list only what is inside a card or row.
struct LayoutCase {
    View view;
    std::vector<std::string> apart;  // on screen, pairwise apart
    std::vector<Holds> holds;
    std::vector<Pin> pins;
};

// Takes the first list by value and extends that copy, so shared constants such as kResultsShared
// can be passed in again and again unchanged.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected on view whatever the outcome, so all three results cases add these to their own titles
// and badges. Only the tiles are named; what they contain is in kResultsTiles.
const std::vector<std::string> kResultsShared = {"coinsTile", "timeTile",   "accuracyTile",  "homeButton",
                                                 "restart",   "nextButton", "_hidebutton[0]"};
const std::vector<Holds> kResultsTiles = {{"coinsTile", {"earningCaption", "earning", "earningIcon"}},
                                          {"timeTile", {"timeCaption", "time"}},
                                          {"accuracyTile", {"accuracyCaption", "accuracy"}}};

// The reach functions are kept in the returned cases and run long after this function has ended,
// so those that reuse `home` capture it by value; a reference would dangle.
std::vector<LayoutCase> layoutCases() {
    const auto home = [](LookWorld& w) { w.open(names::GunSelection); };
    // Calls the controller directly instead of clicking the button, then runs a frame so that the
    // views have caught up before any rectangle is read.
    const auto shop = [](LookWorld& w) {
        w.open(names::GunSelection);
        menu(w).playMainMenu();
        w.frames(1);
    };
    return {
        {{"splash", std::string(names::Splash), [](LookWorld& w) { w.open(names::Splash); }},
         {"splashKicker", "title", "splashRule", "tagline"},
         {},
         {}},
        {{"home", std::string(names::GunSelection), home},
         {"networkpb", "homeKicker", "title", "homeTagline", "playMainMenuButton", "youhavePill", "MainMenuPlusButton",
          "SettingOnn", "RateUsMButton", "MoreGameButton", "PrivacyPolicyButton", "ExitButton", "checknet"},
         {{"youhavePill", {"youhave", "youhaveIcon"}}, {"playMainMenuButton", {"playMainMenuIcon"}}},
         {{"MainMenuPlusButton", {1, 1}, true},
          {"youhavePill", {0.5f, 1}, true},
          {"SettingOnn", {0, 0}},
          {"ExitButton", {1, 0}}}},
        {{"shop", std::string(names::GunSelection), shop},
         join({"networkpb", "ExitButtonVehicle", "shopTitle", "youhave1Pill", "MainMenuPlusButton", "gunCard",
               "checknet"},
              indexed("SelectGunButton", 6)),
         {{"gunCard",
           {"gunName[0]", "gunPicture[0]", "prices[0]", "damageCaption[0]", "damage[0]", "damageFigure[0]",
            "fireRateCaption[0]", "fireRate[0]", "fireRateFigure[0]", "rangeCaption[0]", "range[0]", "rangeFigure[0]",
            "guntext", "selectButton", "AdsunlockGunBtn"}},
          {"SelectGunButton[0]", {"gunsSelectionArrows[0]", "gunThumb[0]", "gunListName[0]", "gunListStatus[0]"}},
          {"SelectGunButton[1]", {"gunThumb[1]", "gunListName[1]", "gunListStatus[1]", "gunListLock[1]"}},
          {"prices[0]", {"priceLabel[0]"}}},
         {{"ExitButtonVehicle", {0, 1}, true},
          {"MainMenuPlusButton", {1, 1}, true},
          {"youhave1Pill", {0.5f, 1}, true}}},
        {{"shop_gun_card_content", std::string(names::GunSelection), shop},
         {"gunName[0]", "gunPicture[0]", "prices[0]", "damageCaption[0]", "damage[0]", "damageFigure[0]",
          "fireRateCaption[0]", "fireRate[0]", "fireRateFigure[0]", "rangeCaption[0]", "range[0]", "rangeFigure[0]",
          "guntext", "selectButton", "AdsunlockGunBtn"},
         {},
         {}},
        {{"shop_gun_list_row", std::string(names::GunSelection), shop},
         {"gunThumb[1]", "gunListName[1]", "gunListStatus[1]", "gunListLock[1]"},
         {},
         {}},
        {{"free_coins", std::string(names::GunSelection),
          [home](LookWorld& w) {
              home(w);
              menu(w).MainMenuPlus();
              w.frames(1);
          }},
         {"freeCoinsTitle", "freeCoinsIcon", "freeCoinsText", "FreeCashButton", "backFreeCashButton"},
         {{"panel[3]Card",
           {"freeCoinsTitle", "freeCoinsIcon", "freeCoinsText", "FreeCashButton", "backFreeCashButton"}}},
         {}},
        {{"exit_prompt", std::string(names::GunSelection),
          [home](LookWorld& w) {
              home(w);
              // This state is reached through the input, not through a method of the menu, so the
              // frame that follows is needed for the press to be handled.
              w.world.input().pressBack();
              w.frames(1);
          }},
         {"exitQuestion", "YesButton", "NoButton", "RateUsButton"},
         {{"exitPanelCard", {"exitQuestion", "YesButton", "NoButton", "RateUsButton"}}},
         {}},
        {{"levels", std::string(names::LevelSelection), [](LookWorld& w) { w.open(names::LevelSelection); }},
         join({"title", "backButton", "freeCoinsButton", "youhavePill", "chosenLevelCard", "networkpb", "LockLvlText"},
              indexed("levelButton", 30)),
         {{"chosenLevelCard",
           {"chosenLevelKicker", "chosenLevelTitle", "chosenLevelTarget", "chosenLevelClock", "unlockLevelButton",
            "playButton"}},
          {"levelButton[29]", {"caption[29]", "number[29]", "lock[29]", "lockIcon[29]"}}},
         {{"backButton", {0, 1}, true}, {"youhavePill", {1, 1}, true}, {"freeCoinsButton", {0.5f, 1}, true}}},
        {{"levels_card_content", std::string(names::LevelSelection),
          [](LookWorld& w) { w.open(names::LevelSelection); }},
         {"chosenLevelKicker", "chosenLevelTitle", "chosenLevelTarget", "chosenLevelClock", "unlockLevelButton",
          "playButton"},
         {},
         {}},
        {{"levels_free_coins", std::string(names::LevelSelection),
          [](LookWorld& w) {
              w.open(names::LevelSelection);
              levels(w).LevelSelectionPlus();
              w.frames(1);
          }},
         {"freeCashIcon", "freeCashText", "watchVideoButton", "closeFreeCashButton"},
         {{"FreeCashPanelCard", {"freeCashIcon", "freeCashText", "watchVideoButton", "closeFreeCashButton"}}},
         {}},
        {{"levels_rate_prompt", std::string(names::LevelSelection),
          [](LookWorld& w) {
              w.open(names::LevelSelection);
              levels(w).RateUsPanelShow();
              w.frames(1);
          }},
         join({"rateUsText", "rateUsButton", "moreAppsButton", "laterButton"}, indexed("rateUsStar", 5)),
         {{"rateUsCard",
           join({"rateUsText", "rateUsButton", "moreAppsButton", "laterButton"}, indexed("rateUsStar", 5))}},
         {}},
        {{"results_won", std::string(names::GameOver),
          [](LookWorld& w) { openResults(w, progress::game_over::LevelCompleted); }},
         join(join({"levelCompleteTitle", "levelCompleteLine", "adsbreakNote"}, indexed("levelCompleteStar", 3)),
              kResultsShared),
         kResultsTiles,
         {{"adsbreakNote", {0.5f, 1}, true}}},
        {{"results_killed", std::string(names::GameOver),
          [](LookWorld& w) { openResults(w, progress::game_over::Crash); }},
         join({"crashBadge", "crashTitle", "crashLine", "adsbreakNote"}, kResultsShared),
         kResultsTiles,
         {}},
        {{"results_time_up", std::string(names::GameOver),
          [](LookWorld& w) {
              openResults(w, progress::game_over::TimeUp);
              w.frames(200);  // past the ad break note
              // The connection is cut only now, after the results have opened and the note has
              // gone, so that SkipLevel() meets a device without a network and the toast listed
              // below comes up.
              w.world.device().reachability = engine::Reachability::None;
              w.object("GameOver").getComponent<mission::GameOver>()->SkipLevel();
              w.frames(1);
          }},
         join({"timeUpBadge", "timeUpTitle", "timeUpLine", "netproblemToast"}, kResultsShared),
         kResultsTiles,
         {}},
    };
}

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// LayoutCase. It makes failures show the case's name in place of the struct's raw content.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.view.name; }

using Param = std::tuple<LayoutCase, ScreenSize>;

// Holds nothing: each test builds its own LookWorld, so settings, input and network state do not
// carry over from one case to the next.
class ScreenLayout : public testing::TestWithParam<Param> {};

TEST_P(ScreenLayout, ReadsWellOnScreen) {
    const auto& [c, size] = GetParam();
    LookWorld w;
    // Set before the scene is reached, so that it is opened and laid out at this size from its
    // first frame.
    w.world.setScreenSize(size.width, size.height);
    c.view.reach(w);
    const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};

    // Grows as the names are walked, and each new rectangle is compared with those already in it.
    // Each pair is thus compared once: four names make 0 + 1 + 2 + 3 = 6 comparisons.
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (const std::string& name : c.apart) {
        const auto r = w.rect(name);
        // An ASSERT, because the lines after it dereference the rectangle; a name that is not on
        // view ends this test at once.
        ASSERT_TRUE(r) << name << " is not on view";
        EXPECT_TRUE(inside(*r, screen)) << name << " " << *r << " is cut by the screen edge";
        for (const auto& [other, o] : placed)
            EXPECT_FALSE(overlap(*r, o)) << name << " " << *r << " overlaps " << other << " " << o;
        placed.emplace_back(name, *r);
    }
    for (const Holds& h : c.holds) {
        const auto outer = w.rect(h.card);
        // The card is looked up afresh, so it does not have to be in the `apart` list as well.
        ASSERT_TRUE(outer) << h.card << " is not on view";
        for (const std::string& name : h.content) {
            const auto r = w.rect(name);
            ASSERT_TRUE(r) << name << " is not on view";
            EXPECT_TRUE(inside(*r, *outer)) << name << " " << *r << " spills out of " << h.card << " " << *outer;
        }
    }
    // The margin is defined in reference pixels, while the rectangles are in screen pixels.
    const float margin = scenes::kit::kEdgeMargin * w.scale();
    // Dividing the screen height by the scale gives back the canvas height that bannerHeight()
    // expects. The height is worked out, not read from a banner on show.
    const float banner = bannerHeight(screen.height / w.scale(), w.scale());
    for (const Pin& p : c.pins) {
        const auto r = w.rect(p.object);
        ASSERT_TRUE(r) << p.object << " is not on view";
        if (p.underBanner) {
            // At least one whole pixel must separate the object's top from the banner's bottom.
            EXPECT_GE(r->y, banner + 1) << p.object << " " << *r << " lies under the banner";
            // The share is a fraction of the real screen height and needs no scaling; the gap is
            // in reference pixels and does. This fixes the exact place, where the check above only
            // sets a lower limit.
            EXPECT_NEAR(r->y, screen.height * scenes::kit::kBannerShare + scenes::kit::kBannerGap * w.scale(), 1.0f)
                << p.object << " hangs at the banner's edge";
        }
        // Comparing floats exactly is fine here, as the corners are written as literal 0, 0.5 or
        // 1.
        if (p.corner.x == 0) {
            EXPECT_NEAR(r->x, margin, 1.0f) << p.object << " left edge";
        }
        if (p.corner.x == 1) {
            EXPECT_NEAR(screen.width - (r->x + r->width), margin, 1.0f) << p.object << " right edge";
        }
        if (p.corner.y == 1 && !p.underBanner) {
            EXPECT_NEAR(r->y, margin, 1.0f) << p.object << " top edge";
        }
        // Only a minimum, unlike the side edges: an object bound to the bottom may sit higher than
        // the margin, but not more than a pixel closer to the edge.
        if (p.corner.y == 0) {
            EXPECT_GE(screen.height - (r->y + r->height), margin - 1.0f) << p.object << " bottom edge";
        }
    }
    // Comes last, so it covers errors from reaching the state too. The message is built only on
    // failure, so front() is not called on an empty list.
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Menus, ScreenLayout,
                         testing::Combine(testing::ValuesIn(layoutCases()), testing::ValuesIn(screenSizes())),
                         [](const testing::TestParamInfo<Param>& p) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name to be unique, so a new case needs a view name of
                             // its own without spaces, dashes or brackets.
                             return std::get<0>(p.param).view.name + "_" + std::get<1>(p.param).name;
                         });

}  // namespace
}  // namespace look_test
