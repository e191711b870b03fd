// weapon_shop_test.cpp: gun selection and display, the lock check and buying, on the real scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "progress/keys.h"
#include "tests/menus_main/menu_world.h"

namespace menus_test {
namespace {

namespace keys = progress::keys;

// Each of these scene arrays holds one object per gun, numbered 0 to 5. shownEntries and entriesOf
// both walk the names in this order, so their results can be compared with a plain ==.
const std::vector<std::string> kDisplayArrays = {"gunsList", "HealthList", "gunsInArmyManHandList",
                                                 "gunsSelectionArrows", "prices"};

// Scene objects are found by name, index included: entry("prices", 4) gives "prices[4]".
std::string entry(const std::string& array, int i) { return array + "[" + std::to_string(i) + "]"; }

// Every entry of the five display arrays that is shown.
std::vector<std::string> shownEntries(MenuWorld& m) {
    std::vector<std::string> out;
    // activeSelf reads an entry's own switch, not its parents', so an entry left on under a hidden
    // parent still counts as shown.
    for (const std::string& array : kDisplayArrays)
        for (int i = 0; i < 6; ++i)
            if (m.object(entry(array, i)).activeSelf()) out.push_back(entry(array, i));
    return out;
}

// What shownEntries must return when exactly this gun is on display: one entry from each array.
// Comparing the whole list also catches an entry of another gun that was left on.
std::vector<std::string> entriesOf(int gun) {
    std::vector<std::string> out;
    for (const std::string& array : kDisplayArrays) out.push_back(entry(array, gun));
    return out;
}

class Shop : public testing::Test {
protected:
    void SetUp() override {
        m.open();
        m.press("playMainMenu");
    }
    // Brings a negative angle into the 0 to 360 range, so that -157 and 203, the same direction,
    // both read as 203.
    float yaw() {
        float y = m.object("soliderAnimator").transform().eulerAngles().y;
        return y < 0 ? y + 360.0f : y;
    }
    bool isGun() { return m.object("soliderAnimator").getComponent<engine::Animator>()->getBool("IsGun"); }
    MenuWorld m;
};

TEST_F(Shop, TheSceneOpensOnTheFirstGunAndItsDescription) {
    EXPECT_EQ(shownEntries(m), entriesOf(0));
    // Gun 0 is described by message 7; the gun 4 test below expects message 11, the same offset of
    // 7.
    EXPECT_EQ(m.label("guntext"), m.message(7));
    EXPECT_TRUE(m.shown("selectButton"));
    EXPECT_FALSE(m.shown("BuyButton"));
    EXPECT_TRUE(m.shown("AdsunlockGunBtn"));
}

TEST_F(Shop, PricesRiseWithTheGunAndTheirTagsShowThem) {
    auto& ws = m.menu();
    // Gun 0 is left out, so prices[i] belongs to gun i + 1; the tag names below add the same 1.
    const std::vector<int> prices = {ws.VehiclePrice[1], ws.VehiclePrice[2], ws.VehiclePrice[3], ws.VehiclePrice[4],
                                     ws.VehiclePrice[5]};
    for (std::size_t i = 0; i < prices.size(); ++i) {
        // The first price is compared with 0 and each later one with its predecessor, so a free
        // gun or two equal prices fail.
        EXPECT_GT(prices[i], i == 0 ? 0 : prices[i - 1]) << "gun " << i + 1;
        const engine::GameObject* tag =
            m.object(entry("prices", static_cast<int>(i) + 1)).findChild(entry("priceLabel", static_cast<int>(i) + 1));
        // A fatal check, because the next line dereferences the tag.
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->getComponent<engine::Text>()->text, "$ " + std::to_string(prices[i]));
    }
    EXPECT_EQ(ws.messages.size(), 14U);
    for (const std::string& text : ws.messages) EXPECT_FALSE(text.empty());
}

TEST_F(Shop, SelectGun4ShowsOnlyItsEntriesTurnsTheSoldierAndTypesItsDescription) {
    m.press("SelectGun", 4);
    EXPECT_EQ(m.menu().activeGun(), 4);
    EXPECT_EQ(shownEntries(m), entriesOf(4));
    EXPECT_NEAR(yaw(), 203.0f, 0.01f);
    EXPECT_FALSE(isGun());

    m.frames(1);
    EXPECT_EQ(m.label("guntext"), m.message(7)) << "the old text until the 0.1 s start delay is over";
    // Long enough to pass the start delay but too short to finish the text, so the label holds
    // only the beginning of message 11.
    m.runFor(0.2);
    const std::string typed = m.label("guntext");
    EXPECT_LT(typed.size(), m.message(11).size());
    // rfind with position 0 can match only at the very start, so a result of 0 means the typed
    // text is a prefix of the description.
    EXPECT_EQ(m.message(11).rfind(typed, 0), 0U) << "typing the new description: " << typed;
    EXPECT_TRUE(m.waitForLabel("guntext", m.message(11), 5.0));
    // The message line clears itself after a while; this wait shows that the description label
    // does not.
    m.runFor(6.0);
    EXPECT_EQ(m.label("guntext"), m.message(11)) << "a gun description stays";
}

TEST_F(Shop, EverySelectionButtonSelectsItsGunWithItsPose) {
    for (int gun = 0; gun < 6; ++gun) {
        // Read before the press, so the check covers this press alone. Gun 0 is already selected
        // when the loop starts, and pressing its button still clicks.
        const int clicks = m.clicks();
        m.press("SelectGun", gun);
        EXPECT_EQ(m.clicks(), clicks + 1);
        EXPECT_EQ(shownEntries(m), entriesOf(gun));
        // Guns 0 to 2 share one pose, yaw 240 with IsGun set; guns 3 to 5 share the other, yaw 203
        // with IsGun clear.
        EXPECT_NEAR(yaw(), gun <= 2 ? 240.0f : 203.0f, 0.01f) << "gun " << gun;
        EXPECT_EQ(isGun(), gun <= 2) << "gun " << gun;
    }
}

TEST_F(Shop, AGunNumberOutsideTheShopHidesEverythingAndHandsNothingOver) {
    // Valid guns are 0 to 5, so these lie past the end and before the start.
    for (int bad : {9, -1}) {
        m.menu().SelectGun(bad);
        EXPECT_TRUE(shownEntries(m).empty()) << bad;
        // The number is kept as given, not moved to the nearest gun, so code that indexes by
        // activeGun has to check the range itself.
        EXPECT_EQ(m.menu().activeGun(), bad);
        m.frames(1);
        EXPECT_TRUE(m.shown("selectButton")) << "the lock check leaves the controls as they were";
        EXPECT_FALSE(m.menu().gunLocked());
        // With no valid gun selected, Play neither stores a Vehicle nor starts loading a scene.
        m.menu().Play();
        EXPECT_EQ(m.read(keys::Vehicle), 0) << bad;
        EXPECT_FALSE(m.world.loadPending()) << bad;
    }
    EXPECT_FALSE(m.errors.empty()) << "the bad number is reported";
    // A bad number does no lasting harm: the next valid selection restores the display.
    m.menu().SelectGun(2);
    EXPECT_EQ(shownEntries(m), entriesOf(2));
}

// One stored value for gun 1 and the controls expected after the lock check has seen it.
// previousGun matters because some values leave the controls as the previous gun set them.
struct LockCase {
    std::string name;
    int ownedValue;   // stored under the selected gun's key
    int previousGun;  // selected first, to set the controls
    bool selectShown, buyShown, locked;
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class LockCheck : public testing::TestWithParam<LockCase> {};

TEST_P(LockCheck, ControlsFollowTheOwnedKeyOfTheActiveGun) {
    const LockCase& c = GetParam();
    MenuWorld m;
    // Owned keys are numbered one above the gun: Vehicle2 belongs to gun 1 and Vehicle3 to gun 2.
    // With Vehicle3 at 0, previousGun 2 sets the locked controls, while gun 0 sets the owned ones.
    m.write(keys::Vehicle2, c.ownedValue);
    m.write(keys::Vehicle3, 0);
    m.open();
    m.press("playMainMenu");
    m.press("SelectGun", c.previousGun);
    // The lock check runs during a frame. Without this one the previous gun would never set the
    // controls, and the "ChangesNothing" cases would have nothing to keep.
    m.frames(1);
    m.press("SelectGun", 1);
    m.frames(1);
    EXPECT_EQ(m.shown("selectButton"), c.selectShown);
    EXPECT_EQ(m.shown("BuyButton"), c.buyShown);
    EXPECT_EQ(m.menu().gunLocked(), c.locked);
}

// Only 0 locks and only 1 unlocks. A stored 2 therefore shows Select after gun 0 but Buy after gun
// 2, because the earlier state simply stays.
INSTANTIATE_TEST_SUITE_P(OwnedValues, LockCheck,
                         testing::Values(LockCase{"NotOwned", 0, 0, false, true, true},
                                         LockCase{"Owned", 1, 2, true, false, false},
                                         LockCase{"Value2AfterAnOwnedGunChangesNothing", 2, 0, true, false, false},
                                         LockCase{"Value2AfterALockedGunChangesNothing", 2, 2, false, true, true},
                                         LockCase{"NegativeValueChangesNothing", -1, 2, false, true, true}),
                         CaseName{});

// One purchase attempt. A negative coinsOverPrice is the shortfall, and after a purchase the same
// field is the change left over.
struct BuyCase {
    std::string name;
    int gun;
    int coinsOverPrice;  // coins held = the gun's price + this
    bool alreadyOwned;
    bool bought;
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }
};

class Buying : public testing::TestWithParam<BuyCase> {};

// Gun 0 counts as costing 0, so its case holds exactly coinsOverPrice coins. The gun must be 0 to
// 5, as the index is not checked.
int priceOf(menus::WeaponsSelection& ws, int gun) {
    const int prices[] = {
        0, ws.VehiclePrice[1], ws.VehiclePrice[2], ws.VehiclePrice[3], ws.VehiclePrice[4], ws.VehiclePrice[5]};
    return prices[gun];
}

// What the message line says when `missing` coins stand between the player and the gun.
std::string notEnoughCoins(MenuWorld& m, int missing) {
    std::string text = m.message(menus::WeaponsSelection::kNotEnoughCoinsText);
    const std::size_t mark = text.find(menus::WeaponsSelection::kShortfallMark);
    EXPECT_NE(mark, std::string::npos) << "the text has a place for the coins missing: " << text;
    // EXPECT_NE does not end the function, and replace throws when given npos, so the mark is
    // tested again here.
    if (mark != std::string::npos)
        text.replace(mark, menus::WeaponsSelection::kShortfallMark.size(), std::to_string(missing));
    return text;
}

TEST_P(Buying, BuyGunPaysThePriceOrSaysWhyNot) {
    const BuyCase& c = GetParam();
    // Gun 3 is stored as "Vehicle4".
    const std::string owned = "Vehicle" + std::to_string(c.gun + 1);
    MenuWorld m;
    m.open();
    // The prices live in the menu object, so the coins can be worked out only after open.
    const int coins = priceOf(m.menu(), c.gun) + c.coinsOverPrice;
    m.write(keys::TotalEarning, coins);
    if (c.alreadyOwned) m.write(owned, 1);
    m.press("playMainMenu");
    m.press("SelectGun", c.gun);
    m.frames(1);
    const int clicks = m.clicks();
    // Called directly, so that the owned cases, where the Buy button is hidden, reach it too.
    m.menu().BuyGun();
    EXPECT_EQ(m.clicks(), clicks + 1);
    if (c.bought) {
        EXPECT_EQ(m.log(), std::vector<std::string>{"index " + std::to_string(c.gun)});
        EXPECT_EQ(m.read(owned), 1);
        EXPECT_EQ(m.read(keys::TotalEarning), c.coinsOverPrice);
        // The buttons change within BuyGun itself; gunLocked and the coin label are checked after
        // the next frame.
        EXPECT_FALSE(m.shown("BuyButton"));
        EXPECT_TRUE(m.shown("selectButton"));
        m.frames(1);
        EXPECT_FALSE(m.menu().gunLocked());
        EXPECT_EQ(m.label("youhave1"), "$ " + std::to_string(c.coinsOverPrice));
        return;
    }
    EXPECT_TRUE(m.log().empty());
    // Gun 0 reads as owned although the test never wrote its key; a gun that was refused for lack
    // of coins must stay at 0.
    EXPECT_EQ(m.read(owned), c.gun == 0 || c.alreadyOwned ? 1 : 0);
    EXPECT_EQ(m.read(keys::TotalEarning), coins);
    const bool owns = c.gun == 0 || c.alreadyOwned;
    // Owning the gun is the reason given even when there are coins to spare. Otherwise the
    // shortfall is the negated field: -3650 reads as 3650 missing.
    const std::string why =
        owns ? m.message(menus::WeaponsSelection::kAlreadyOwnedText) : notEnoughCoins(m, -c.coinsOverPrice);
    EXPECT_TRUE(m.waitForLabel("networkpb", why, 5.0)) << "reads: " << m.label("networkpb");
    // Both refusals say what they are about; neither is the other's text.
    EXPECT_NE(m.message(menus::WeaponsSelection::kAlreadyOwnedText), notEnoughCoins(m, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, Buying,
                         testing::Values(BuyCase{"ExactCoinsBuyAndLeaveZero", 3, 0, false, true},
                                         BuyCase{"Gun1WithChange", 1, 37, false, true},
                                         BuyCase{"Gun2", 2, 1, false, true}, BuyCase{"Gun4", 4, 0, false, true},
                                         BuyCase{"Gun5", 5, 10, false, true},
                                         BuyCase{"OneCoinShortSaysOneMore", 5, -1, false, false},
                                         BuyCase{"FarShortSaysHowFar", 4, -3650, false, false},
                                         BuyCase{"AlreadyOwnedSaysSo", 2, 5000, true, false},
                                         BuyCase{"TheFirstGunIsNeverForSaleItIsOwned", 0, 5000, false, false}),
                         CaseName{});

TEST(ShopCoins, ANegativeTotalIsShownAsItIsAndBuysNothing) {
    MenuWorld m;
    // Written before open, because the label is checked straight after it. Every price is above
    // zero, so -250 covers none of them.
    m.write(keys::TotalEarning, -250);
    m.open();
    EXPECT_EQ(m.label("youhave"), "$ -250");
    m.press("playMainMenu");
    m.press("SelectGun", 1);
    m.frames(1);
    m.press("BuyGun");
    EXPECT_EQ(m.read(keys::Vehicle2), 0);
    EXPECT_EQ(m.read(keys::TotalEarning), -250);
}

}  // namespace
}  // namespace menus_test
