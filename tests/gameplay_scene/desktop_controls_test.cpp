// The mission with a mouse and keyboard: the mouse is held for looking only while nothing on
// screen needs clicking, keys reach what the hidden pointer cannot (P pauses, H and T in the
// tutorial, Enter skips), and the pads give way to key hints until the first touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission_world.h"
#include "platform/engine/ui_pointer.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/weapons.h"

namespace {

using namespace gameplay_test;

struct Desk : Mission {
    // Does the mission want the mouse captured for looking, as of the last frame?
    bool wantsPointer() { return world.input().pointerCaptureWanted(); }
    void key(std::string_view name) {
        world.atNextInputStep([this, k = std::string(name)] { world.service<engine::UiPointer>().pressShortcut(k); });
        frames(2);
    }
    void enter() {
        world.atNextInputStep([this] { world.service<engine::UiPointer>().pressDefault(); });
        frames(2);
    }
    // Level 1 through the intro (by SKIP) and the briefing into the tutorial.
    void intoTutorial() {
        open(1);
        frames(2);
        ASSERT_TRUE(press("skipIntroButton"));
        startPlaying();
        frames(2);
    }
    int shotsFired() { return obj("player").getComponent<fps::Weapons>()->shotsFired(); }
};

}  // namespace

// The intro and the briefing run the world at full speed with SKIP and START on screen: the
// mouse must stay free for them, or a click there turns the view and fires instead.
TEST(DesktopPointer, IsFreeWhileTheIntroTheBriefingOrACardIsUpAndHeldInPlay) {
    Desk d;
    d.open(1);
    d.frames(3);
    ASSERT_TRUE(d.shown("startscene"));
    EXPECT_EQ(d.world.time().timeScale(), 1.0);
    EXPECT_FALSE(d.wantsPointer()) << "the intro";
    ASSERT_TRUE(d.press("skipIntroButton"));
    d.frames(3);
    ASSERT_TRUE(d.shown("objectivepanel"));
    EXPECT_EQ(d.world.time().timeScale(), 1.0);
    EXPECT_FALSE(d.wantsPointer()) << "the briefing before the freeze";
    d.startPlaying();
    d.frames(2);
    EXPECT_TRUE(d.wantsPointer()) << "play";
    ASSERT_TRUE(d.press("howtoPlayButton"));
    d.frames(2);
    EXPECT_FALSE(d.wantsPointer()) << "the how-to-play card";
    ASSERT_TRUE(d.press("howtoplayimgClose"));
    d.frames(2);
    EXPECT_FALSE(d.shown("howtoplayimg"));
    EXPECT_TRUE(d.wantsPointer()) << "play again";
    d.obj("player").getComponent<fps::PlayerDamageHandler>()->applyDamage(100000, {});
    d.frames(2);
    ASSERT_TRUE(d.shown("rebirthPanel"));
    EXPECT_FALSE(d.wantsPointer()) << "the revive offer";
}

// P pauses and resumes as the pause button does; it does nothing where a panel covers the
// button (the briefing, the exit prompt), as a click there would not reach it either.
TEST(DesktopKeys, PPausesAndResumesOnlyWhereThePauseButtonCanBeReached) {
    Desk d;
    d.open(2);
    d.frames(2);
    d.key("P");
    EXPECT_FALSE(d.ui().isPause) << "under the briefing";
    d.startPlaying();
    d.key("p");
    EXPECT_TRUE(d.ui().isPause);
    EXPECT_TRUE(d.shown("pauseMenu"));
    EXPECT_TRUE(d.shown("lookFasterButton"));  // the look settings are on the card
    EXPECT_FALSE(d.wantsPointer());
    d.key("P");
    EXPECT_FALSE(d.ui().isPause);
    EXPECT_FALSE(d.shown("pauseMenu"));
    EXPECT_EQ(d.world.time().timeScale(), 1.0);
    d.world.input().pressBack();
    d.frames(2);
    ASSERT_TRUE(d.ui().isExit);
    d.key("P");
    EXPECT_FALSE(d.ui().isPause) << "under the exit prompt";
    EXPECT_TRUE(d.shown("exitpanel"));
}

TEST(DesktopKeys, EnterSkipsTheIntroAndStartsTheMissionHAndTReachTheTutorial) {
    Desk d;
    d.open(1);
    d.frames(2);
    d.enter();
    EXPECT_FALSE(d.shown("startscene"));
    EXPECT_TRUE(d.shown("objectivepanel"));
    d.seconds(2.25);
    d.enter();
    EXPECT_FALSE(d.shown("objectivepanel"));
    EXPECT_EQ(d.logged("tutorial script played"), 1);
    d.key("H");
    EXPECT_TRUE(d.shown("howtoplayimg"));
    d.key("H");
    EXPECT_FALSE(d.shown("howtoplayimg"));
    d.key("T");
    EXPECT_FALSE(d.shown("tutorialskip"));
    EXPECT_EQ(d.soldiers().size(), static_cast<std::size_t>(d.gpm().targetFor(1)));
}

// The pads give way to key hints with a mouse and keyboard, and come back at the first touch;
// the tutorial and its card name the keys instead of the pads.
TEST(DesktopHints, ReplaceThePadsAndTheTouchWordsUntilTheFirstTouch) {
    Desk d;
    d.intoTutorial();
    const std::vector<std::string> pads = {"Fire", "Reload", "Jump", "Zoom", "Run"};
    const std::vector<std::string> hints = {"keyHintsMove", "keyHintsGun", "pauseButtonKeyCap", "howtoPlayButtonKeyCap",
                                            "tutorialCaptionDesktop[0]"};
    auto check = [&](bool desktop) {
        for (const std::string& p : pads) EXPECT_EQ(d.shown(p), !desktop) << p;
        for (const std::string& h : hints) EXPECT_EQ(d.shown(h), desktop) << h;
        EXPECT_EQ(d.shown("tutorialCaption[0]"), !desktop);
    };
    check(false);  // a phone, and a window nobody has touched yet
    d.world.input().setDesktopControls(true);
    d.frames(1);
    check(true);
    ASSERT_TRUE(d.press("howtoPlayButton"));
    d.frames(1);
    EXPECT_TRUE(d.shown("howtoplayimgDesktop"));
    EXPECT_FALSE(d.shown("howtoplayimgTouch"));
    d.world.input().setDesktopControls(false);
    d.frames(1);
    check(false);
    EXPECT_TRUE(d.shown("howtoplayimgTouch"));
}

// A key that is nobody's shortcut, or a shortcut whose button is hidden, clicks nothing.
TEST(DesktopKeys, AKeyOfNoShownButtonDoesNothing) {
    Desk d;
    d.intoTutorial();
    const int shots = d.shotsFired();
    for (const char* k : {"Q", "", "F13", "PP"}) d.key(k);
    EXPECT_FALSE(d.ui().isPause);
    EXPECT_TRUE(d.shown("tutorialskip"));
    EXPECT_FALSE(d.shown("howtoplayimg"));
    EXPECT_EQ(d.shotsFired(), shots);
}
