// The shop's gun stand is seen through the interface while the shop is open, where the gun's
// flat picture would be; the home view shows the map through its scrim (menu_backdrop_test.cpp).
#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "tests/menus_main/menu_world.h"

namespace {

struct ShopLook {
    bool worldHidden;
    float cardAlpha;
    bool silhouettesDrawn;
};

ShopLook lookOf(menus_test::MenuWorld& m) {
    ShopLook look{engine::UiLayout::compute(m.world).hidesWorld(),
                  m.object("gunCard").getComponent<engine::Image>()->color.a, true};
    for (int i = 0; i < 6; ++i)
        look.silhouettesDrawn =
            look.silhouettesDrawn &&
            m.object("gunPicture[" + std::to_string(i) + "]").getComponent<engine::Image>()->enabled();
    return look;
}

TEST(ShopWindow, TheCardIsGlassOnlyWhileTheGunStandIsShown) {
    menus_test::MenuWorld m;
    m.world.setScreenSize(1280, 720);
    m.open();
    m.frames(2);
    const ShopLook home = lookOf(m);
    EXPECT_FALSE(home.worldHidden);
    EXPECT_FLOAT_EQ(home.cardAlpha, 1.0f);

    m.press("playMainMenu");
    m.frames(2);
    ASSERT_TRUE(m.shown("panel[2]"));
    const ShopLook shop = lookOf(m);
    EXPECT_FALSE(shop.worldHidden);
    EXPECT_LT(shop.cardAlpha, 0.5f);
    EXPECT_FALSE(shop.silhouettesDrawn);
    EXPECT_TRUE(m.shown("gunsList[0]"));

    // Back home, and into the shop once more: each way round the looks come back whole.
    for (int round = 0; round < 2; ++round) {
        m.press("ExitButtonVehicle");
        m.frames(2);
        ASSERT_FALSE(m.shown("panel[2]"));
        const ShopLook back = lookOf(m);
        EXPECT_FALSE(back.worldHidden) << round;
        EXPECT_FLOAT_EQ(back.cardAlpha, 1.0f) << round;
        EXPECT_TRUE(back.silhouettesDrawn) << round;
        m.press("playMainMenu");
        m.frames(2);
        EXPECT_FALSE(lookOf(m).worldHidden) << round;
    }
}

}  // namespace
