// The looks that follow a screen's state: the chosen level and its card, the outcome's main
// action on the results screen, and which of the shop's two main actions is on show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menus/level_selection_new.h"
#include "menus/weapons_selection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_pointer.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/chosen_level_view.h"
#include "tests/scenes_look/look_world.h"

namespace look_test {
namespace {

namespace keys = progress::keys;
namespace names = progress::scenes;
namespace palette = engine::palette;

bool same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// The component pointer is used unchecked here and in text(), so the name must belong to an object
// that carries an Image, or a Text for text().
engine::Color face(LookWorld& w, std::string_view name) { return w.object(name).getComponent<engine::Image>()->color; }
std::string text(LookWorld& w, std::string_view name) { return w.object(name).getComponent<engine::Text>()->text; }

TEST(ChosenLevelLook, FollowsTheScreensMarkAndShowsItsMission) {
    LookWorld w;
    // Written before the screen opens, because the first step makes no pick: level 6 has to be
    // marked from this setting alone.
    w.world.settings().writeInt(keys::UnlockedLevel, 6);
    w.open(names::LevelSelection);
    auto& screen = *w.object("LevelSelectionNew").getComponent<menus::LevelSelectionNew>();

    struct Step {
        int pick;  // 0: as the screen opens
        int shown;
        std::string target;
        std::string clock;
    };
    // The steps run on one open screen, each starting from the mark the last one left. All three
    // levels lie within the first ten, which is why the loop can expect the same map name each
    // time.
    const Step steps[] = {
        {0, 6, "Destroy 6 enemy soldiers", "3:17 ON THE CLOCK"},
        {1, 1, "Tutorial: learn the controls, then destroy 3 enemy soldiers", "2:00 ON THE CLOCK"},
        {3, 3, "Destroy 5 enemy soldiers", "2:27 ON THE CLOCK"},
    };
    for (const Step& s : steps) {
        if (s.pick > 0) screen.LoadLevel(s.pick);
        // The look has one frame to catch up with a pick; reading the labels before it could still
        // give the previous level's card.
        w.frames(1);
        SCOPED_TRACE("level " + std::to_string(s.shown));
        EXPECT_EQ(text(w, "chosenLevelTitle"), "LEVEL " + std::to_string(s.shown));
        EXPECT_EQ(text(w, "chosenLevelKicker"), "SUPPLY COMPOUND");
        EXPECT_EQ(text(w, "chosenLevelTarget"), s.target);
        EXPECT_EQ(text(w, "chosenLevelClock"), s.clock);
        // Going through all 30 buttons proves that exactly one has the accent, so the button
        // marked in the step before must have lost it. Levels count from 1 and object names from
        // 0: level 6 is levelButton[5].
        for (int level = 1; level <= 30; ++level) {
            const std::string button = "levelButton[" + std::to_string(level - 1) + "]";
            EXPECT_EQ(same(face(w, button), palette::kAccent), level == s.shown) << button;
        }
        const std::string number = "number[" + std::to_string(s.shown - 1) + "]";
        EXPECT_TRUE(same(w.object(number).getComponent<engine::Text>()->color, palette::kTextOnAccent));
    }
}

// Every level button carries its map's colour, the legend names the map of those colours, and
// the card names the chosen level's map.
TEST(ChosenLevelLook, EveryLevelShowsTheMapItPlaysOn) {
    LookWorld w;
    // With all 30 unlocked, the loop never picks a locked level.
    w.world.settings().writeInt(keys::UnlockedLevel, 30);
    w.open(names::LevelSelection);
    auto& screen = *w.object("LevelSelectionNew").getComponent<menus::LevelSelectionNew>();
    const std::string names[] = {"SUPPLY COMPOUND", "VILLAGE AT DUSK", "DESERT OUTPOST"};
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Ten levels to a map, by integer division: level 10 gives 9 / 10 = 0, level 11 gives 1
        // and level 30 gives 2. The result indexes the legend's objects as well as the names
        // above.
        const std::size_t map = static_cast<std::size_t>((level - 1) / 10);
        const engine::Color legend = face(w, "mapLegendBadge[" + std::to_string(map) + "]");
        EXPECT_TRUE(same(face(w, "mapBadge[" + std::to_string(level - 1) + "]"), legend));
        // A search rather than an equality, so the legend's line may hold more than the map's
        // name.
        EXPECT_NE(text(w, "mapLegendName[" + std::to_string(map) + "]").find(names[map]), std::string::npos);
        screen.LoadLevel(level);
        w.frames(1);
        EXPECT_EQ(text(w, "chosenLevelKicker"), names[map]);
    }
    // Without these two checks the loop would also pass if every badge and legend entry had one
    // and the same colour.
    EXPECT_FALSE(same(face(w, "mapLegendBadge[0]"), face(w, "mapLegendBadge[1]")));
    EXPECT_FALSE(same(face(w, "mapLegendBadge[1]"), face(w, "mapLegendBadge[2]")));
}

TEST(ChosenLevelLook, LockedLevelsKeepTheirNumberUnderTheLock) {
    LookWorld w;
    w.world.settings().writeInt(keys::UnlockedLevel, 2);
    w.open(names::LevelSelection);
    // Zero-based: 0 and 1 are the two unlocked levels, 2 is the first locked one and 29 the last
    // on the screen.
    for (int i : {0, 1, 2, 29}) {
        const std::string n = std::to_string(i);
        const bool locked = i >= 2;
        // rect() gives no value for something that is not on show, so this checks both that locks
        // appear and that unlocked levels have none.
        EXPECT_EQ(w.rect("lock[" + n + "]").has_value(), locked) << i;
        EXPECT_EQ(text(w, "number[" + n + "]"), std::to_string(i + 1));
        if (locked) {
            EXPECT_EQ(text(w, "lockIcon[" + n + "]"), engine::kIconLock);
        }
    }
}

TEST(ChosenLevelLook, LinesForLevelsOutsideTheTableAreEmpty) {
    // 0 and 31 sit just outside the valid range of 1 to 30; -1 and 500 lie further out on either
    // side.
    for (int level : {0, -1, 31, 500}) {
        EXPECT_EQ(scenes::ChosenLevelView::targetLine(level), "") << level;
        EXPECT_EQ(scenes::ChosenLevelView::clockLine(level), "") << level;
    }
}

// Enter presses the outcome's main action: Next after a win, Restart after a death or the clock,
// and Restart after the last level is won, where there is no next one.
TEST(ResultsLook, TheOutcomesMainActionIsTheAccentOneAndEnterPressesIt) {
    struct Case {
        std::string_view outcome;
        int level;
        std::string primary;
        std::string other;
    };
    // The two completed rows differ only in the level: after 3 there is a level 4 to go to, after
    // 30 there is none, so the roles of the two buttons swap.
    const Case cases[] = {
        {progress::game_over::LevelCompleted, 3, "nextButton", "restart"},
        {progress::game_over::LevelCompleted, 30, "restart", "nextButton"},
        {progress::game_over::Crash, 3, "restart", "nextButton"},
        {progress::game_over::TimeUp, 3, "restart", "nextButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " on level " + std::to_string(c.level));
        LookWorld w;
        // The outcome and levels must be stored before the screen opens, since nothing later in
        // the test tells it how the mission ended.
        w.world.settings().writeText(keys::GameOver, c.outcome);
        w.world.settings().writeInt(keys::Level, c.level);
        w.world.settings().writeInt(keys::UnlockedLevel, c.level);
        w.open(names::GameOver);
        EXPECT_TRUE(same(face(w, c.primary), palette::kAccent));
        EXPECT_FALSE(same(face(w, c.other), palette::kAccent));
        EXPECT_TRUE(w.object(c.primary).getComponent<engine::Button>()->isDefault);
        EXPECT_FALSE(w.object(c.other).getComponent<engine::Button>()->isDefault);
        EXPECT_FALSE(w.object("homeButton").getComponent<engine::Button>()->isDefault);

        // Read again just before the press, so the comparison below measures only what the press
        // itself changes.
        const int level = w.world.settings().readInt(keys::Level, 0);
        // This has to stop the test on failure: in the Restart rows the level stays the same, so
        // the check below would pass even if nothing had been pressed.
        ASSERT_TRUE(w.world.service<engine::UiPointer>().pressDefault());
        // Next moves on a level, Restart keeps it.
        EXPECT_EQ(w.world.settings().readInt(keys::Level, 0), c.primary == "nextButton" ? level + 1 : level);
    }
}

TEST(ShopLook, SelectAndBuyShareOnePlaceAndOnlyTheOneForTheGunShows) {
    LookWorld w;
    w.open(names::GunSelection);
    auto& ws = *w.object("WeaponsSelection").getComponent<menus::WeaponsSelection>();
    ws.playMainMenu();
    w.frames(1);
    // Kept as a value, because the button is hidden by the time its place is compared with the
    // other one's.
    const auto select = w.rect("selectButton");
    ASSERT_TRUE(select);
    EXPECT_FALSE(w.rect("BuyButton")) << "the first gun is owned";

    // The same index 3 appears in the names of the gun's card and price label checked below.
    ws.SelectGun(3);
    w.frames(1);
    EXPECT_FALSE(w.rect("selectButton"));
    const auto buy = w.rect("BuyButton");
    ASSERT_TRUE(buy) << "a gun not owned yet is bought";
    // Both optionals were asserted to hold a value, so they can be dereferenced. Equality is
    // exact: the buttons must match in place and size.
    EXPECT_EQ(*buy, *select);
    EXPECT_TRUE(w.rect("gunName[3]"));
    EXPECT_FALSE(w.rect("gunName[0]")) << "one gun card at a time";
    EXPECT_EQ(text(w, "priceLabel[3]"), "$ 2500");
}

}  // namespace
}  // namespace look_test
