// advert_unlock_test.cpp: the advert gun unlock: requests, the rung ladder, skips, and the end of
// the ladder, on the real scene with the simulated ad service.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "progress/keys.h"
#include "tests/menus_main/menu_world.h"

namespace menus_test {
namespace {

namespace keys = progress::keys;
using Lines = std::vector<std::string>;

// Each press on the unlock button raises a counter that picks the rung, and a completed video
// settles the request in the next frame: the rung may add a bonus and bring up its gun, and then
// the active gun is bought if the coins allow. The tests follow this through the stored coins and
// gun keys, the active gun and the log. The counter lives only as long as the visit, while coins,
// owned guns and the end of the ladder are saved.
class AdvertUnlock : public testing::Test {
protected:
    void openShop(int coins) {
        m.write(keys::TotalEarning, coins);
        m.open();
        m.press("playMainMenu");
    }
    // One request and its completed video, paid in the next frame.
    void requestAndComplete() {
        m.press("UnlockGun");
        m.completeVideo();
        m.frames(1);
    }
    MenuWorld m;
};

TEST_F(AdvertUnlock, ARequestShowsAVideoRaisesTheCounterAndWaitsWithoutAClick) {
    openShop(0);
    m.frames(1);  // the ad service reports initialised from here
    m.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    // Calls made while the service started are dropped, so the list below holds the press's own
    // call alone.
    m.ads().clearCalls();
    const int clicks = m.clicks();
    m.press("UnlockGun");
    EXPECT_EQ(m.ads().calls(), Lines{"show rewarded default"});
    EXPECT_EQ(m.menu().unlockCounter(), 1);
    EXPECT_EQ(m.read(keys::UnlockGun), 1);
    EXPECT_EQ(m.clicks(), clicks);
    m.frames(5);
    EXPECT_EQ(m.read(keys::TotalEarning), 0) << "nothing is paid before the video ends";
}

TEST_F(AdvertUnlock, WithNoConnectionNothingIsRequestedAndTheNoticeTypes) {
    openShop(0);
    m.world.device().reachability = engine::Reachability::None;
    m.ads().clearCalls();
    m.press("UnlockGun");
    EXPECT_TRUE(m.ads().calls().empty());
    EXPECT_EQ(m.menu().unlockCounter(), 0);
    EXPECT_EQ(m.read(keys::UnlockGun), 0);
    // The notice does not start at once: the line is still empty after 0.9 seconds, and then gets
    // up to six more to finish.
    m.runFor(0.9);
    EXPECT_EQ(m.label("networkpb"), "");
    EXPECT_TRUE(m.waitForLabel("networkpb", m.message(0), 6.0));
}

constexpr int kOwnedText = menus::WeaponsSelection::kAlreadyOwnedText;

struct FirstRungCase {
    std::string name;
    int coins;
    bool gun1Owned;
    // The total after both steps, with the bonus added and the price taken off if the gun was
    // bought.
    int coinsAfter;
    int activeGun;
    // The complete log in order: "counter N" when rung N pays, "index N" when gun N is bought.
    Lines log;
    int typedMessage;  // what the message line ends up typing
    // GoogleTest calls this to describe a parameter, so a failure names the case.
    friend void PrintTo(const FirstRungCase& c, std::ostream* os) { *os << c.name; }
};

class FirstRung : public testing::TestWithParam<FirstRungCase> {};

// Gun 1 costs 500 in the scene; the cases are worked out for that price.
TEST_P(FirstRung, PaysByTheCoinsHeldThenTriesToBuy) {
    const FirstRungCase& c = GetParam();
    MenuWorld m;
    // The keys number the guns from one, so gun 1 is kept under Vehicle2.
    if (c.gun1Owned) m.write(keys::Vehicle2, 1);
    m.write(keys::TotalEarning, c.coins);
    m.open();
    ASSERT_EQ(m.menu().VehiclePrice[1], 500);
    m.press("playMainMenu");
    m.press("UnlockGun");
    m.completeVideo();
    m.frames(1);
    EXPECT_EQ(m.read(keys::TotalEarning), c.coinsAfter);
    EXPECT_EQ(m.menu().activeGun(), c.activeGun);
    EXPECT_EQ(m.log(), c.log);
    // The log tells whether a purchase took place, and the stored key must agree with it.
    const bool bought = std::find(c.log.begin(), c.log.end(), "index 1") != c.log.end();
    EXPECT_EQ(m.read(keys::Vehicle2), c.gun1Owned || bought ? 1 : 0);
    EXPECT_EQ(m.read(keys::UnlockGun), 0);
    EXPECT_EQ(m.read(keys::rewardvdo), 0);
    m.frames(1);
    EXPECT_EQ(m.label("youhave1"), "$ " + std::to_string(c.coinsAfter));
    // A refusal typed in the same frame as the rung's text wins the line: both type the newest.
    EXPECT_TRUE(m.waitForLabel("networkpb", m.message(c.typedMessage), 6.0));
}

// The rows test both sides of each limit. A total of 500 still gets 1000, while 501 gets 500: 501
// + 500 - 500 = 501. At 1000 the half bonus still applies, but at 1200 nothing is paid and gun 0
// stays active; it is already owned, so the purchase is refused. A negative total counts in full:
// -100 + 1000 - 500 = 400.
INSTANTIATE_TEST_SUITE_P(
    Coins, FirstRung,
    testing::Values(FirstRungCase{"From300Gets1000AndBuysGun1", 300, false, 800, 1, {"counter 1", "index 1"}, 2},
                    FirstRungCase{"From300WithGun1OwnedKeeps1300", 300, true, 1300, 1, {"counter 1"}, kOwnedText},
                    FirstRungCase{"From500StillGets1000", 500, false, 1000, 1, {"counter 1", "index 1"}, 2},
                    FirstRungCase{"From501Gets500", 501, false, 501, 1, {"counter 1", "index 1"}, 2},
                    FirstRungCase{"From800Gets500AndBuysGun1", 800, false, 800, 1, {"counter 1", "index 1"}, 2},
                    FirstRungCase{"From1000StillGets500", 1000, false, 1000, 1, {"counter 1", "index 1"}, 2},
                    FirstRungCase{"From1200NothingAndTheFirstGunIsNotForSale", 1200, false, 1200, 0, {}, kOwnedText},
                    FirstRungCase{"FromANegativeTotalGets1000", -100, false, 400, 1, {"counter 1", "index 1"}, 2}),
    CaseName{});

TEST_F(AdvertUnlock, FiveRequestsInOneVisitClimbTheWholeLadderAndEndIt) {
    openShop(300);
    auto& ws = m.menu();
    ASSERT_EQ((std::vector<int>{ws.VehiclePrice[1], ws.VehiclePrice[2], ws.VehiclePrice[3], ws.VehiclePrice[4],
                                ws.VehiclePrice[5]}),
              (std::vector<int>{500, 1200, 2500, 4000, 6000}))
        << "the steps below are worked out for these prices";
    // Only the lines a rung adds are given here; the loop joins them up and compares the whole
    // log, so a stray or repeated line from an earlier rung fails too.
    struct Step {
        int coinsAfter;
        Lines newLines;
        bool bought;
    };
    const std::vector<Step> steps = {
        {800, {"counter 1", "index 1"}, true},   // 300 + 1000 - 500
        {1100, {"counter 2", "index 2"}, true},  // + 1500 - 1200
        {600, {"counter 3", "index 3"}, true},   // + 2000 - 2500
        {3100, {"counter 4"}, false},            // + 2500, short of 4000
        {100, {"counter 5", "index 5"}, true},   // + 3000 - 6000
    };
    Lines log;
    for (int rung = 1; rung <= 5; ++rung) {
        const Step& s = steps[static_cast<std::size_t>(rung - 1)];
        ASSERT_TRUE(m.pressable("UnlockGun")) << "rung " << rung;
        requestAndComplete();
        log.insert(log.end(), s.newLines.begin(), s.newLines.end());
        EXPECT_EQ(m.log(), log) << "rung " << rung;
        EXPECT_EQ(m.read(keys::TotalEarning), s.coinsAfter) << "rung " << rung;
        // The rung's gun becomes active even when it cannot be paid for, as gun 4 does.
        EXPECT_EQ(m.menu().activeGun(), rung);
        EXPECT_EQ(m.read("Vehicle" + std::to_string(rung + 1)), s.bought ? 1 : 0) << "rung " << rung;
        if (!s.bought) {
            // The gun it brought up is still too dear: the line says by how much.
            const int missing = ws.VehiclePrice[static_cast<std::size_t>(rung)] - s.coinsAfter;
            m.runFor(4.0);
            // The leading space keeps 900 from matching the end of a longer number such as 1900.
            EXPECT_NE(m.label("networkpb").find(" " + std::to_string(missing) + " more"), std::string::npos)
                << m.label("networkpb");
        }
    }
    EXPECT_EQ(m.read(keys::counterValue5), 1);
    // The fifth rung saves the end of the ladder and sets the counter back to 0; the button is
    // gone a frame later.
    EXPECT_EQ(m.menu().unlockCounter(), 0);
    m.frames(1);
    EXPECT_FALSE(m.shown("AdsunlockGunBtn"));

    m.world.loadScene("Gun Selection", engine::LoadMode::Waiting);
    m.frames(2);
    m.press("playMainMenu");
    EXPECT_FALSE(m.shown("AdsunlockGunBtn")) << "gone for good";
}

TEST_F(AdvertUnlock, ReenteringTheMenuStartsTheLadderAgain) {
    openShop(0);
    requestAndComplete();
    requestAndComplete();
    ASSERT_EQ(m.log(), (Lines{"counter 1", "index 1", "counter 2", "index 2"}));
    // 0 + 1000 - 500 = 500, then 500 + 1500 - 1200 = 800.
    ASSERT_EQ(m.read(keys::TotalEarning), 800);

    m.world.loadScene("Gun Selection", engine::LoadMode::Waiting);
    m.frames(2);
    m.press("playMainMenu");
    // Loading the scene again resets the counter but keeps the coins and guns, so rung 1 can pay a
    // second time.
    EXPECT_EQ(m.menu().unlockCounter(), 0);
    requestAndComplete();
    EXPECT_EQ(m.log().back(), "counter 1");
    EXPECT_EQ(m.read(keys::TotalEarning), 1300) << "800 pays the half bonus; gun 1 is owned already";
    EXPECT_EQ(m.menu().activeGun(), 1);
}

TEST_F(AdvertUnlock, ASkippedVideoKeepsTheRequestAndTheRaisedCounter) {
    openShop(0);
    m.press("UnlockGun");
    m.skipVideo();
    m.frames(1);
    EXPECT_EQ(m.read(keys::rewardvdo), 0);
    EXPECT_EQ(m.read(keys::UnlockGun), 1);
    EXPECT_EQ(m.read(keys::TotalEarning), 0);
    EXPECT_TRUE(m.log().empty());

    m.press("UnlockGun");
    // The skipped press still counts, so this one stands on rung 2. Rung 1 is passed over: its
    // bonus is not paid and gun 1 is not bought.
    ASSERT_EQ(m.menu().unlockCounter(), 2);
    m.completeVideo();
    m.frames(1);
    EXPECT_EQ(m.log(), (Lines{"counter 2", "index 2"}));
    EXPECT_EQ(m.read(keys::TotalEarning), 300) << "1500 - 1200";
    EXPECT_EQ(m.read(keys::UnlockGun), 0);
}

TEST_F(AdvertUnlock, RequestsPastTheLastRungPayNothingAndOnlyTryToBuy) {
    openShop(5000);
    m.press("SelectGun", 3);
    // Six presses take the counter one past the five rungs, and a single completed video then
    // settles the request.
    for (int i = 0; i < 6; ++i) m.press("UnlockGun");
    m.completeVideo();
    m.frames(1);
    EXPECT_EQ(m.log(), Lines{"index 3"}) << "no rung pays; the active gun is bought with the coins held";
    // 5000 - 2500 = 2500, the plain price of gun 3 with no bonus added.
    EXPECT_EQ(m.read(keys::TotalEarning), 2500);
    // Overshooting the ladder does not save its end; in the full climb above, that came with rung
    // 5 being paid.
    EXPECT_EQ(m.read(keys::counterValue5), 0);
    EXPECT_EQ(m.read(keys::UnlockGun), 0);
}

TEST(AdvertUnlockButton, ASavedEndOfTheLadderHidesItFromTheFirstFrame) {
    MenuWorld m;
    // The key is written before the scene opens, so the menu finds the ladder finished from the
    // start.
    m.write(keys::counterValue5, 1);
    m.open();
    m.press("playMainMenu");
    EXPECT_FALSE(m.shown("AdsunlockGunBtn"));
    EXPECT_FALSE(m.pressable("UnlockGun"));
}

}  // namespace
}  // namespace menus_test
