// video_every_press_test.cpp: with networks that fill their loads, as the player's game has them,
// every press of FREE GUN (VIDEO) and WATCH VIDEO plays a video; with none ready the message
// line says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "advertising/screen_ads.h"
#include "progress/keys.h"
#include "tests/menus_main/menu_world.h"

namespace menus_test {
namespace {

namespace keys = progress::keys;

class VideoEveryPress : public testing::Test {
protected:
    void openWithFillingNetworks() {
        m.ads().setAutofill(true);
        m.open();
        m.runFor(1.5);  // the screen's preload fills
    }
    // Plays the video on show to its end, then waits as a player would before the next press.
    void watchToTheEnd() {
        ASSERT_TRUE(m.ads().advertOnShow().has_value()) << "a video went on show";
        m.runFor(0.5);
        m.completeVideo();
        m.frames(1);
        m.runFor(1.5);
    }
    MenuWorld m;
};

TEST_F(VideoEveryPress, TheWholeFreeGunLadderPaysOneVideoAfterAnother) {
    openWithFillingNetworks();
    m.press("playMainMenu");
    for (int rung = 1; rung <= 5; ++rung) {
        SCOPED_TRACE(rung);
        m.press("UnlockGun");
        watchToTheEnd();
        EXPECT_EQ(m.read(keys::UnlockGun), 0) << "paid";
        EXPECT_EQ(std::count(m.log().begin(), m.log().end(), "counter " + std::to_string(rung)), 1);
    }
    EXPECT_EQ(m.read(keys::counterValue5), 1);
    EXPECT_FALSE(m.shown("AdsunlockGunBtn"));
}

TEST_F(VideoEveryPress, FreeCoinsPayEveryTime) {
    openWithFillingNetworks();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        m.press("MainMenuPlus");
        m.press("FreeCash");
        watchToTheEnd();
        EXPECT_EQ(m.read(keys::TotalEarning), 100 * i);
    }
}

// No video anywhere: the press is answered on the message line, and the request stands, so the
// next completed video still pays it. Once a video is ready the same press plays it and the
// line stays quiet.
TEST_F(VideoEveryPress, WithNoVideoReadyTheMessageLineSaysSo) {
    m.open();
    m.frames(2);
    for (const char* operation : {"FreeCash", "UnlockGun"}) {
        SCOPED_TRACE(operation);
        if (std::string(operation) == "UnlockGun") m.press("playMainMenu");
        if (std::string(operation) == "FreeCash") m.press("MainMenuPlus");
        m.press(operation);
        EXPECT_FALSE(m.ads().advertOnShow().has_value());
        EXPECT_TRUE(m.waitForLabel("networkpb", std::string(advertising::kNoVideoReadyText), 4.0));
        EXPECT_TRUE(m.waitForLabel("networkpb", "", 10.0)) << "the line clears itself";
    }
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 1);
    EXPECT_EQ(m.read(keys::UnlockGun), 1);

    m.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    m.press("UnlockGun");
    EXPECT_TRUE(m.ads().advertOnShow().has_value());
    m.runFor(2.0);
    EXPECT_EQ(m.label("networkpb"), "");
}

}  // namespace
}  // namespace menus_test
