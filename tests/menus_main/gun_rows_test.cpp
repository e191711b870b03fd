// gun_rows_test.cpp: every gun reads the same everywhere: the shop's list, card, bars and
// figures, the HUD's badge and the gun the player fires all come from the kit's row; and the
// shop marks what the player owns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/weapons.h"
#include "progress/coin_amounts.h"
#include "progress/keys.h"
#include "tests/gameplay_scene/mission_world.h"
#include "tests/menus_main/menu_world.h"

namespace menus_test {
namespace {

namespace keys = progress::keys;

std::string entry(const std::string& array, int i) { return array + "[" + std::to_string(i) + "]"; }

float bar(MenuWorld& m, const std::string& stat, int gun) {
    return m.object(entry(stat, gun)).getComponent<engine::Slider>()->value();
}

// One stat as the kit has it, and the bar that shows it.
struct Stat {
    std::string bar;
    std::function<double(const fps::GunSpec&)> of;
};

const std::vector<Stat>& stats() {
    static const std::vector<Stat> all = {
        {"damage", [](const fps::GunSpec& g) { return static_cast<double>(g.damage); }},
        {"fireRate", [](const fps::GunSpec& g) { return 1.0 / g.fireInterval; }},
        {"range", [](const fps::GunSpec& g) { return static_cast<double>(g.range); }},
    };
    return all;
}

TEST(GunRows, TheShopsBarsMeasureWhatTheKitsGunsDo) {
    MenuWorld m;
    m.open();
    for (const Stat& stat : stats()) {
        SCOPED_TRACE(stat.bar);
        double best = 0;
        for (int g = 0; g < fps::kGunCount; ++g) best = std::max(best, stat.of(fps::gunSpec(g)));
        for (int a = 0; a < fps::kGunCount; ++a) {
            const float barA = bar(m, stat.bar, a);
            EXPECT_GT(barA, 0.0f) << "gun " << a;
            EXPECT_LE(barA, 1.0f) << "gun " << a;
            // The best gun fills its bar, and the others in proportion: a bar twice as long is
            // twice as much of the stat, so no two bars can rank two guns against the kit.
            EXPECT_NEAR(barA, stat.of(fps::gunSpec(a)) / best, 1e-4) << "gun " << a;
            for (int b = 0; b < fps::kGunCount; ++b) {
                const double kitA = stat.of(fps::gunSpec(a)), kitB = stat.of(fps::gunSpec(b));
                if (kitA > kitB) {
                    EXPECT_GT(barA, bar(m, stat.bar, b)) << "gun " << a << " over gun " << b;
                }
            }
        }
    }
}

TEST(GunRows, EveryGunHasTheKitsNameAndFiguresInTheShopAndOnTheHud) {
    MenuWorld shop;
    shop.open();
    for (int g = 0; g < fps::kGunCount; ++g) {
        SCOPED_TRACE("gun " + std::to_string(g));
        const fps::GunSpec& kit = fps::gunSpec(g);
        const std::string name(kit.name);
        EXPECT_EQ(shop.label(entry("gunListName", g)), name);
        EXPECT_EQ(shop.label(entry("gunName", g)), name);
        EXPECT_EQ(shop.message(menus::WeaponsSelection::kFirstGunText + g).rfind(name + ": ", 0), 0U)
            << "the description starts with the gun's name";
        EXPECT_EQ(shop.label(entry("damageFigure", g)), std::to_string(static_cast<int>(std::lround(kit.damage))));
        EXPECT_NEAR(std::atof(shop.label(entry("fireRateFigure", g)).c_str()), 1.0 / kit.fireInterval, 0.05);
        EXPECT_EQ(shop.label(entry("rangeFigure", g)), std::to_string(static_cast<int>(std::lround(kit.range))) + " m");
        if (g >= 1) {
            // The ladder's rung g brings up gun g and names it; from rung 2 on it quotes its bonus.
            const std::string rung = shop.message(menus::WeaponsSelection::kFirstRungText + g - 1);
            EXPECT_NE(rung.find("Get the " + name + "!"), std::string::npos) << rung;
            if (g >= 2) {
                const int bonus = progress::kLadderBonus[static_cast<std::size_t>(g - 1)];
                EXPECT_NE(rung.find(std::to_string(bonus) + " coins"), std::string::npos) << rung;
            }
        }

        // The mission with that gun: its badge names it and the player fires that row of the kit.
        gameplay_test::Mission mission;
        mission.open(2, g + 1);
        mission.frames(1);
        EXPECT_TRUE(mission.shown(entry("gunsDetectors", g)));
        auto* badge = mission.obj(entry("gunBadgeName", g)).getComponent<engine::Text>();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text, name);
        const auto* weapons = mission.gpm().player->getComponent<fps::Weapons>();
        ASSERT_NE(weapons, nullptr);
        EXPECT_EQ(weapons->currentGun(), g);
        EXPECT_EQ(&weapons->currentSpec(), &kit);
        EXPECT_EQ(weapons->state(g).magazine, kit.magazine);
    }
}

// What the shop's list row and card of gun `g` say about owning it.
struct Marks {
    std::string rowStatus;
    bool lockShown;
    std::string cardTag;
    bool coinShown;
};

Marks marksOf(MenuWorld& m, int g) {
    return {m.label(entry("gunListStatus", g)), m.object(entry("gunListLock", g)).activeSelf(),
            m.label(entry("priceLabel", g)), m.object(entry("priceIcon", g)).activeSelf()};
}

TEST(GunRows, TheListAndTheCardMarkOwnedAndLockedGunsAndFollowAPurchase) {
    MenuWorld m;
    m.write(keys::Vehicle4, 1);
    m.open();
    m.press("playMainMenu");
    m.frames(1);
    for (int g = 0; g < fps::kGunCount; ++g) {
        SCOPED_TRACE("gun " + std::to_string(g));
        const Marks marks = marksOf(m, g);
        const bool owned = g == 0 || g == 3;  // the first gun always; gun 3 from the save
        const std::string tag =
            owned ? "OWNED" : "$ " + std::to_string(m.menu().VehiclePrice[static_cast<std::size_t>(g)]);
        EXPECT_EQ(marks.rowStatus, tag);
        EXPECT_EQ(marks.cardTag, tag);
        EXPECT_EQ(marks.lockShown, !owned);
        EXPECT_EQ(marks.coinShown, !owned) << "no coin before OWNED";
    }

    m.write(keys::TotalEarning, m.menu().VehiclePrice[2]);
    m.press("SelectGun", 2);
    m.frames(1);
    ASSERT_TRUE(m.shown("BuyButton"));
    m.press("BuyGun");
    m.frames(1);
    const Marks bought = marksOf(m, 2);
    EXPECT_EQ(bought.rowStatus, "OWNED");
    EXPECT_EQ(bought.cardTag, "OWNED");
    EXPECT_FALSE(bought.lockShown);
    EXPECT_FALSE(bought.coinShown);
    EXPECT_TRUE(marksOf(m, 1).lockShown) << "the others keep their marks";
}

}  // namespace
}  // namespace menus_test
