// main_menu_test.cpp: the main menu's shell on the real scene: opening, sound, views, exit
// prompt, free coins, web links, the hand hint and Play.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "menus/web_links.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/tween/tweens.h"
#include "progress/keys.h"
#include "tests/menus_main/menu_world.h"

namespace menus_test {
namespace {

namespace keys = progress::keys;

// Drives the main menu in the real gun selection scene through a MenuWorld and checks what a
// player would see, hear and keep. Most tests write saved keys first, then open the scene, press
// buttons by the operation bound to them, and read back labels, panels, settings and the simulated
// ad service's call list. Keys have to be written before opening when the test is about what the
// menu restores. Back key presses and video outcomes arrive only in the next frame, so a frame is
// run before their effects are checked. Each test builds its own world.
float soldierYaw(MenuWorld& m) {
    float yaw = m.object("soliderAnimator").transform().eulerAngles().y;
    // Brings a negative yaw into the 0 to 360 range the expectations use: a reading of -157
    // becomes 203.
    return yaw < 0 ? yaw + 360.0f : yaw;
}
bool soldierHoldsHandgun(MenuWorld& m) {
    return m.object("soliderAnimator").getComponent<engine::Animator>()->getBool("IsGun");
}

TEST(MainMenuOpening, FreshInstallOwnsTheFirstGunShowsNoCoinsAndRunsTheHandHint) {
    MenuWorld m;
    m.world.time().setTimeScale(0);  // left paused by the mission
    // Any value other than 1 would do: the volume check below can then pass only if opening the
    // menu resets it.
    m.world.audio().setMasterVolume(0.3f);
    // The first frame is held back so that the next check sees only what the scene's creation
    // wrote.
    m.open(false);
    EXPECT_EQ(m.read(keys::Vehicle1), 1) << "written on creation, before the first frame";

    m.frames(1);
    EXPECT_EQ(m.label("youhave"), "$ 0");
    EXPECT_EQ(m.label("youhave1"), "$ 0");
    EXPECT_FLOAT_EQ(m.world.audio().masterVolume(), 1.0f);
    EXPECT_DOUBLE_EQ(m.world.time().timeScale(), 1.0);
    EXPECT_TRUE(m.world.device().screenKeptAwake());
    EXPECT_TRUE(m.shown("panel[1]"));
    EXPECT_FALSE(m.shown("panel[0]"));
    EXPECT_FALSE(m.shown("panel[2]"));
    EXPECT_FALSE(m.shown("panel[3]"));
    EXPECT_FALSE(m.shown("exitPanel"));
    EXPECT_FALSE(m.menu().gunLocked());
    EXPECT_EQ(m.menu().activeGun(), 0);

    ASSERT_TRUE(m.shown("hand"));
    const float startX = m.object("hand").rect()->anchoredPosition.x;
    // One leg of the swing lasts about 2 s. After 1 s the hand must lie strictly between its start
    // and -508, which shows it glides rather than jumps; at 2 s it is at the far end and at 4 s
    // back at the start.
    m.runFor(1.0);
    const float midX = m.object("hand").rect()->anchoredPosition.x;
    EXPECT_LT(midX, startX);
    EXPECT_GT(midX, -508.0f);
    m.runFor(1.0);
    EXPECT_NEAR(m.object("hand").rect()->anchoredPosition.x, -508.0f, 1.0f);
    m.runFor(2.0);
    EXPECT_NEAR(m.object("hand").rect()->anchoredPosition.x, startX, 1.0f) << "ping-pong back";

    // The hint points at PLAY: it goes with the home view, and never lies over the shop's list.
    m.press("playMainMenu");
    m.frames(1);
    EXPECT_FALSE(m.shown("hand"));
}

TEST(MainMenuOpening, ReopeningKeepsCoinsGunsAndOtherKeys) {
    MenuWorld m;
    m.write(keys::TotalEarning, 750);
    m.write(keys::Vehicle3, 1);
    m.write(keys::UnlockedLevel, 7);
    // With this key at 1 the hint stays away, which is what the last check of this test relies on.
    m.write(keys::Hand, 1);
    m.open();
    // Leaves the home view first, so that finding panel[1] shown after the reload proves the view
    // was reset.
    m.press("playMainMenu");
    m.world.loadScene("Gun Selection", engine::LoadMode::Waiting);
    // The waiting load takes place at the end of the first frame; the second runs the reopened
    // scene's start steps and fills its labels.
    m.frames(2);
    EXPECT_EQ(m.read(keys::TotalEarning), 750);
    EXPECT_EQ(m.read(keys::Vehicle3), 1);
    EXPECT_EQ(m.read(keys::UnlockedLevel), 7);
    EXPECT_EQ(m.read(keys::Vehicle1), 1);
    EXPECT_EQ(m.label("youhave"), "$ 750");
    EXPECT_TRUE(m.shown("panel[1]")) << "every visit opens on the home view";
    EXPECT_FALSE(m.shown("hand"));
}

TEST(MainMenuOpening, AdvertStepsShowTheBannerPreloadVideosAndRegisterListenersEachVisit) {
    MenuWorld m;
    m.open();
    // The whole list is compared, so order and repeats count: "initialise" is expected twice, and
    // an extra or missing call fails the test.
    EXPECT_EQ(m.ads().calls(),
              (std::vector<std::string>{"show banner default top-left smart", "initialise", "initialise",
                                        "load rewarded default", "load rewarded admob", "load rewarded engine"}));
    // Drops the opening calls, so the next comparison covers only what the following three frames
    // add.
    m.ads().clearCalls();
    m.frames(3);
    EXPECT_EQ(m.ads().calls(), std::vector<std::string>{"show banner default top-left smart"})
        << "once more when the service reports initialised";
    EXPECT_EQ(m.ads().listenerCount(ads::VideoOutcome::Completed), 1U);
    m.world.loadScene("Gun Selection", engine::LoadMode::Waiting);
    m.frames(2);
    // Listeners from the first visit are still registered after the reload, so the second visit
    // brings each count from 1 to 2.
    EXPECT_EQ(m.ads().listenerCount(ads::VideoOutcome::Completed), 2U);
    EXPECT_EQ(m.ads().listenerCount(ads::VideoOutcome::Skipped), 2U);
}

// The opening effects and the connection notice, at the times of their scheduled calls.
TEST(MainMenuOpening, OpeningSequenceShowsAndHidesItsEffectsOnTime) {
    // A row describes the full state at one moment, counted in seconds from the scene's load, not
    // the change since the row before.
    struct Step {
        double at;
        std::vector<bool> blast;  // [0]..[3] shown
        bool checknet;
    };
    // Sample times sit 0.1 s to one side of a change, so no check lands on the frame where
    // something switches: 1.9 is just before blast[0] appears and 2.1 just after. From 12.1 both
    // blast[2] and blast[3] are up, and by 20.1 only the latter is left.
    const std::vector<Step> steps = {
        {1.9, {false, false, false, false}, true},  {2.1, {true, false, false, false}, true},
        {6.1, {false, true, false, false}, true},   {9.1, {false, false, true, false}, true},
        {10.1, {false, false, true, false}, false}, {12.1, {false, false, true, true}, false},
        {20.1, {false, false, false, true}, false}, {24.1, {false, false, false, false}, false},
    };
    MenuWorld m;
    // No frame is run here, so the clock below starts at zero together with the scene's delayed
    // calls.
    m.open(false);
    double now = 0;
    for (const Step& s : steps) {
        // Advances only by the difference to the last row: from 1.9 to 2.1 is 0.2 s, or four
        // frames.
        m.runFor(s.at - now);
        now = s.at;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.shown("blast[" + std::to_string(i) + "]"), s.blast[static_cast<std::size_t>(i)])
                << "blast[" << i << "] at " << s.at << " s";
        EXPECT_EQ(m.shown("checknet"), s.checknet) << "at " << s.at << " s";
    }
}

// The two saved keys as they stand before opening, then the volume, toggle and key values expected
// afterwards.
struct SoundCase {
    std::string name;
    int soundoff, soundon;
    float volume;
    bool offToggleShown;
    int soundoffAfter, soundonAfter;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
    // failures instead of its raw bytes.
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class SavedSound : public testing::TestWithParam<SoundCase> {};

// Both keys are written before the menu opens, because the setting is applied while it opens. Only
// the exact value 1 counts as a choice: the pair 2 and 5 leaves the volume at 1 and both keys
// untouched.
TEST_P(SavedSound, TheMenuFollowsTheSavedSetting) {
    const SoundCase& c = GetParam();
    MenuWorld m;
    m.write(keys::soundoff, c.soundoff);
    m.write(keys::soundon, c.soundon);
    m.open();
    EXPECT_FLOAT_EQ(m.world.audio().masterVolume(), c.volume);
    EXPECT_EQ(m.shown("SettingOfff"), c.offToggleShown);
    EXPECT_EQ(m.shown("SettingOnn"), !c.offToggleShown);
    EXPECT_EQ(m.read(keys::soundoff), c.soundoffAfter);
    EXPECT_EQ(m.read(keys::soundon), c.soundonAfter);
}

// Opening rewrites a key in just one of these cases: with both at 1, the menu mutes and sets
// soundon back to 0, so the saved pair no longer contradicts itself.
INSTANTIATE_TEST_SUITE_P(Cases, SavedSound,
                         testing::Values(SoundCase{"NothingSaved", 0, 0, 1.0f, false, 0, 0},
                                         SoundCase{"Muted", 1, 0, 0.0f, true, 1, 0},
                                         SoundCase{"Unmuted", 0, 1, 1.0f, false, 0, 1},
                                         SoundCase{"BothSetMutesBecauseSoundoffIsTestedFirst", 1, 1, 0.0f, true, 1, 0},
                                         SoundCase{"OddValuesAreNeitherSetting", 2, 5, 1.0f, false, 2, 5}),
                         CaseName{});

TEST(MainMenuSound, TheTogglesMuteAndUnmuteWithAClick) {
    MenuWorld m;
    m.open();
    // The play count is cumulative, so the test keeps a running baseline and raises it by one for
    // each press.
    int clicks = m.clicks();
    // This operation mutes, despite its name: it belongs to the toggle shown while sound is on.
    // After the press the other toggle takes its place, and the two keys swap so that exactly one
    // of them is 1.
    m.press("SettingOn");
    EXPECT_FLOAT_EQ(m.world.audio().masterVolume(), 0.0f);
    EXPECT_TRUE(m.shown("SettingOfff"));
    EXPECT_FALSE(m.shown("SettingOnn"));
    EXPECT_EQ(m.read(keys::soundoff), 1);
    EXPECT_EQ(m.read(keys::soundon), 0);
    EXPECT_EQ(m.clicks(), ++clicks);
    m.press("SettingOff");
    EXPECT_FLOAT_EQ(m.world.audio().masterVolume(), 1.0f);
    EXPECT_TRUE(m.shown("SettingOnn"));
    EXPECT_FALSE(m.shown("SettingOfff"));
    EXPECT_EQ(m.read(keys::soundoff), 0);
    EXPECT_EQ(m.read(keys::soundon), 1);
    EXPECT_EQ(m.clicks(), ++clicks);
}

// The graphics button steps low, medium, high and round again, saving each as the player's pick,
// and shows what is saved when the menu opens, a hand-edited value clamped.
TEST(MainMenuGraphics, TheButtonCyclesTheSettingAndSavesIt) {
    MenuWorld m;
    m.open();
    EXPECT_TRUE(m.shown("CycleGraphicsButton"));
    EXPECT_EQ(m.label("CycleGraphicsButton"), "GRAPHICS: HIGH") << "a fresh install starts at high";
    struct Step {
        const char* caption;
        int stored;
        engine::GraphicsQuality drawn;
    };
    // The rows must stay in this order, since each press continues from the last. Starting at high
    // (2), the first press wraps to 0, then come 1 and 2.
    for (const Step& s : {Step{"GRAPHICS: LOW", 0, engine::GraphicsQuality::Low},
                          Step{"GRAPHICS: MEDIUM", 1, engine::GraphicsQuality::Medium},
                          Step{"GRAPHICS: HIGH", 2, engine::GraphicsQuality::High}}) {
        m.press("CycleGraphics");
        EXPECT_EQ(m.label("CycleGraphicsButton"), s.caption);
        EXPECT_EQ(m.read(keys::GraphicsQuality), s.stored);
        EXPECT_EQ(m.read(keys::GraphicsChosen), progress::graphics::kChosenByPlayer);
        // The caption and the saved keys change with the press itself; the drawn quality is
        // checked after a frame has run.
        m.frames(1);
        EXPECT_EQ(m.world.renderQuality().level, s.drawn);
    }
    // A second world, so that the out-of-range value is in place before its menu opens. The 7 is
    // treated as high, the top step, and the next press therefore wraps to 0 and not to some value
    // past the end.
    MenuWorld again;
    again.write(keys::GraphicsQuality, 7);
    again.open();
    EXPECT_EQ(again.label("CycleGraphicsButton"), "GRAPHICS: HIGH");
    again.press("CycleGraphics");
    EXPECT_EQ(again.read(keys::GraphicsQuality), 0);
    EXPECT_EQ(again.label("CycleGraphicsButton"), "GRAPHICS: LOW");
}

// Home is panel[1] alone, gun selection is panel[0] and panel[2] together, and free coins is
// panel[3] laid over whichever is open. No frames are run between the presses, so each switch has
// to be finished by the time the click returns.
TEST(MainMenuViews, HomeAndGunSelectionSwitchAndTheFreeCoinsPanelOpensOverEither) {
    MenuWorld m;
    m.open();
    m.press("playMainMenu");
    EXPECT_TRUE(m.shown("panel[0]"));
    EXPECT_TRUE(m.shown("panel[2]"));
    EXPECT_FALSE(m.shown("panel[1]"));
    m.press("MainMenuPlus");
    EXPECT_TRUE(m.shown("panel[3]"));
    EXPECT_TRUE(m.shown("panel[0]"));
    m.press("backFreeCash");
    EXPECT_FALSE(m.shown("panel[3]"));
    m.press("ExitButtonVehicle");
    EXPECT_FALSE(m.shown("panel[0]"));
    EXPECT_FALSE(m.shown("panel[2]"));
    EXPECT_TRUE(m.shown("panel[1]"));
    m.press("MainMenuPlus");
    EXPECT_TRUE(m.shown("panel[3]"));
}

// --- exit prompt ---

struct BackKeyCase {
    // The gun is the zero-based index passed to SelectGun; yaw, in the 0 to 360 range, and isGun
    // are the pose expected once the prompt has closed.
    std::string name;
    int gun;
    float yaw;
    bool isGun;
    friend void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.name; }
};

class BackKeyTwice : public testing::TestWithParam<BackKeyCase> {};

// One key both opens and closes the prompt, so this checks the toggle as well as what closing
// restores. The views underneath are left alone; only the guns and the soldier are hidden while
// the prompt is up.
TEST_P(BackKeyTwice, OpensThePromptThenClosesItWithTheSoldierPosedForTheActiveGun) {
    const BackKeyCase& c = GetParam();
    MenuWorld m;
    m.open();
    m.press("playMainMenu");
    m.press("SelectGun", c.gun);
    m.frames(1);

    // The key press is only latched here and takes effect in the frame that follows, which is why
    // each press is paired with one.
    m.back();
    m.frames(1);
    EXPECT_TRUE(m.menu().exitPromptOpen());
    EXPECT_TRUE(m.shown("exitPanel"));
    EXPECT_FALSE(m.shown("gunsParent"));
    EXPECT_FALSE(m.shown("soliderAnimator"));
    EXPECT_TRUE(m.shown("panel[0]")) << "the views stay as they are";

    // Turned away meanwhile: closing must pose the soldier again, not leave it as it was.
    m.object("soliderAnimator").transform().setEulerAngles({0, 10, 0});
    // Flag and angle are both set to values neither case expects, so the checks after closing
    // cannot pass on a leftover pose.
    m.object("soliderAnimator").getComponent<engine::Animator>()->setBool("IsGun", !c.isGun);
    // Taken after the prompt has opened, so that only the click made by closing it is counted.
    const int clicks = m.clicks();
    m.back();
    m.frames(1);
    EXPECT_FALSE(m.menu().exitPromptOpen());
    EXPECT_FALSE(m.shown("exitPanel"));
    EXPECT_TRUE(m.shown("gunsParent"));
    EXPECT_TRUE(m.shown("soliderAnimator"));
    EXPECT_NEAR(soldierYaw(m), c.yaw, 0.01f);
    EXPECT_EQ(soldierHoldsHandgun(m), c.isGun);
    EXPECT_EQ(m.clicks(), clicks + 1);
}

// One gun for each pose: index 3 faces 203 with the flag off, index 2 faces 240 with it on.
INSTANTIATE_TEST_SUITE_P(Guns, BackKeyTwice,
                         testing::Values(BackKeyCase{"Gun3", 3, 203.0f, false}, BackKeyCase{"Gun2", 2, 240.0f, true}),
                         CaseName{});

// The exit button and the free coins button both show a rewarded video, and rewardvdo tells them
// apart. The test pays out once for real, then shows that a completed exit video changes neither
// the total nor the pending request.
TEST(MainMenuExitPrompt, ExitButtonOpensItWithAVideoThatPaysNothing) {
    MenuWorld m;
    m.open();
    m.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    m.press("MainMenuPlus");
    m.press("FreeCash");  // the reward flag goes up...
    m.ads().completeRewarded();
    m.frames(1);
    // Proves that payment works in this world; without it, the unchanged 100 further down would
    // say nothing.
    ASSERT_EQ(m.read(keys::TotalEarning), 100);

    // A video is made ready again for the exit button, and the call list is emptied so that it
    // holds that button's request alone.
    m.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    m.ads().clearCalls();
    m.press("ExitButton");  // ...and comes down for the exit video
    EXPECT_EQ(m.ads().calls(), std::vector<std::string>{"show rewarded default"});
    EXPECT_TRUE(m.menu().exitPromptOpen());
    EXPECT_TRUE(m.shown("exitPanel"));
    EXPECT_FALSE(m.shown("gunsParent"));
    EXPECT_FALSE(m.shown("soliderAnimator"));
    m.write(keys::FreeCashMainMenu, 1);  // a request left pending must not be paid by it
    m.ads().completeRewarded();
    // Two frames rather than one, so that a payment made a frame after the outcome is delivered
    // would also be caught.
    m.frames(2);
    EXPECT_EQ(m.read(keys::rewardvdo), 0);
    EXPECT_EQ(m.read(keys::TotalEarning), 100);
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 1);

    m.press("No");
    EXPECT_FALSE(m.menu().exitPromptOpen());
    EXPECT_FALSE(m.shown("exitPanel"));
    EXPECT_TRUE(m.shown("soliderAnimator"));
    // The back key now opens it again rather than closing it.
    m.back();
    m.frames(1);
    EXPECT_TRUE(m.menu().exitPromptOpen());
}

TEST(MainMenuExitPrompt, RateUsClosesItPlaysTheClickClipAndOpensTheStorePage) {
    MenuWorld m;
    m.open();
    m.press("ExitButton");
    // Marks the end of the audio log, so the search below ignores sounds played before the press.
    const auto eventsBefore = m.world.audio().events().size();
    m.press("RateUs");
    EXPECT_FALSE(m.menu().exitPromptOpen());
    EXPECT_FALSE(m.shown("exitPanel"));
    EXPECT_TRUE(m.shown("soliderAnimator"));
    // Kind, source, clip and volume must all match in a single event; the same clip from another
    // source does not count.
    bool oneShot = false;
    const auto& events = m.world.audio().events();
    for (std::size_t i = eventsBefore; i < events.size(); ++i)
        if (events[i].kind == engine::AudioEvent::Kind::OneShot && events[i].source == "Main Camera" &&
            events[i].clip == "click" && events[i].volume == 1.0f)
            oneShot = true;
    EXPECT_TRUE(oneShot) << "the click clip once through the main camera's source";
    EXPECT_EQ(m.world.device().openedUrls(), std::vector<std::string>{std::string(menus::links::StorePage)});
}

TEST(MainMenuExitPrompt, YesQuits) {
    MenuWorld m;
    m.open();
    m.back();
    // The prompt has to be up before Yes can be pressed, because press fails unless exactly one
    // shown button is bound to the operation.
    m.frames(1);
    m.press("Yes");
    EXPECT_TRUE(m.world.device().quitRequested());
}

TEST(MainMenuLinks, EachButtonOpensItsPageWithAClick) {
    struct Link {
        const char* operation;
        std::string_view url;
    };
    for (const Link& link : {Link{"RateUsM", menus::links::StorePage}, Link{"MoreGame", menus::links::DeveloperPage},
                             Link{"PrivacyPolicy", menus::links::PrivacyPolicy}}) {
        // A new world for each link keeps its list of opened addresses to one entry, so the
        // comparison also catches a page opened twice.
        MenuWorld m;
        m.open();
        const int clicks = m.clicks();
        m.press(link.operation);
        EXPECT_EQ(m.world.device().openedUrls(), std::vector<std::string>{std::string(link.url)}) << link.operation;
        EXPECT_EQ(m.clicks(), clicks + 1) << link.operation;
    }
}

// --- free coins ---

TEST(MainMenuFreeCoins, SkippedThenCompletedPaysOneHundredOnceAndClosesThePanel) {
    MenuWorld m;
    m.open();
    m.press("MainMenuPlus");
    m.press("FreeCash");
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 1) << "recorded even with no video ready";

    // The outcome is raised straight on the simulated service, so no video has to be marked ready
    // first.
    m.skipVideo();
    m.frames(1);
    EXPECT_EQ(m.read(keys::rewardvdo), 0);
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 1);
    EXPECT_EQ(m.read(keys::TotalEarning), 0);
    EXPECT_TRUE(m.shown("panel[3]"));

    m.completeVideo();
    m.frames(1);
    EXPECT_EQ(m.read(keys::TotalEarning), 100);
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 0);
    EXPECT_EQ(m.read(keys::rewardvdo), 0);
    EXPECT_FALSE(m.shown("panel[3]"));
    // The total is saved in one frame and the labels are expected to show it by the next.
    m.frames(1);
    EXPECT_EQ(m.label("youhave"), "$ 100");
    EXPECT_EQ(m.label("youhave1"), "$ 100");

    m.completeVideo();  // no request pending: nothing more is paid
    m.frames(3);
    EXPECT_EQ(m.read(keys::TotalEarning), 100);
}

// A hand-edited save may hold any total; adding to it must not wrap round to a negative one.
TEST(MainMenuFreeCoins, ATotalAtTheIntLimitStaysThere) {
    MenuWorld m;
    // Leaves room for 40 more where the reward is 100, so a plain addition would pass the int
    // limit by 60. The total must stop at 2147483647, and the request must still be cleared.
    const int nearMax = std::numeric_limits<int>::max() - 40;
    m.write(keys::TotalEarning, nearMax);
    m.open();
    EXPECT_EQ(m.label("youhave"), "$ " + std::to_string(nearMax));
    m.press("MainMenuPlus");
    m.press("FreeCash");
    m.completeVideo();
    m.frames(1);
    EXPECT_EQ(m.read(keys::TotalEarning), std::numeric_limits<int>::max());
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 0);
}

// Without a connection the request is refused: nothing is stored as pending and the ad service is
// not called, so no later video can pay for this press.
TEST(MainMenuFreeCoins, WithNoConnectionThePanelClosesAndTheNoticeTypesAfterOneSecond) {
    MenuWorld m;
    m.open();
    m.world.device().reachability = engine::Reachability::None;
    m.press("MainMenuPlus");
    // Removes the calls made while opening, so that the list being empty speaks for the press
    // alone.
    m.ads().clearCalls();
    m.press("FreeCash");
    EXPECT_FALSE(m.shown("panel[3]"));
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 0);
    EXPECT_TRUE(m.ads().calls().empty());
    // Eighteen frames, just short of the 1 s delay, so the notice must still be blank. It is then
    // typed out gradually, hence the wait of up to 6 s for the whole message.
    m.runFor(0.9);
    EXPECT_EQ(m.label("networkpb"), "");
    EXPECT_TRUE(m.waitForLabel("networkpb", m.message(0), 6.0));
}

// Two requests wait for the same kind of outcome, and the coins come first. One video turns 2000
// into 2100 and leaves the gun request at 1; paying both at once would give away two rewards for
// one video.
TEST(MainMenuFreeCoins, WithAGunUnlockAlsoPendingOnlyTheCoinsArePaidByOneVideo) {
    MenuWorld m;
    m.write(keys::TotalEarning, 2000);
    m.open();
    m.press("playMainMenu");
    m.press("UnlockGun");
    m.press("MainMenuPlus");
    m.press("FreeCash");
    m.completeVideo();
    m.frames(1);
    EXPECT_EQ(m.read(keys::TotalEarning), 2100);
    EXPECT_EQ(m.read(keys::FreeCashMainMenu), 0);
    EXPECT_EQ(m.read(keys::UnlockGun), 1) << "still pending";
    EXPECT_EQ(m.menu().activeGun(), 0);

    m.completeVideo();  // the next video pays the gun unlock's first rung (nothing above 1000 coins)
    m.frames(1);
    EXPECT_EQ(m.read(keys::UnlockGun), 0);
    EXPECT_EQ(m.read(keys::TotalEarning), 2100);
}

// --- hand hint ---

TEST(MainMenuHand, HideHandStopsTheHintForGood) {
    MenuWorld m;
    m.open();
    const int tween = m.menu().handTween();
    // Makes sure the tween was running, as otherwise finding it stopped later would prove nothing.
    ASSERT_TRUE(tween::Tweens::of(m.world).isRunning(tween));
    m.press("HideHand");
    EXPECT_FALSE(m.shown("hand"));
    EXPECT_FALSE(tween::Tweens::of(m.world).isRunning(tween));
    EXPECT_EQ(m.read(keys::Hand), 1);
    // The position is noted wherever the hand stopped; a tween still running would move it during
    // the next second.
    const float x = m.object("hand").rect()->anchoredPosition.x;
    m.runFor(1.0);
    EXPECT_FLOAT_EQ(m.object("hand").rect()->anchoredPosition.x, x);

    m.world.loadScene("Gun Selection", engine::LoadMode::Waiting);
    m.frames(2);
    EXPECT_FALSE(m.shown("hand"));
    // Counts every tween in the world, so the reopened scene must not have started a new hint that
    // is merely invisible.
    EXPECT_EQ(tween::Tweens::of(m.world).runningCount(), 0U);
}

// --- Play ---

TEST(MainMenuPlay, AnOwnedGunIsHandedOverAndTheLevelSelectionLoads) {
    MenuWorld m;
    // Saved guns are numbered from 1 and SelectGun from 0, so key Vehicle6 belongs to index 5, and
    // Play hands over 6.
    m.write(keys::Vehicle6, 1);
    m.open();
    m.press("playMainMenu");
    m.press("SelectGun", 5);
    m.frames(1);
    ASSERT_FALSE(m.menu().gunLocked());
    m.press("Play");
    EXPECT_EQ(m.read(keys::Vehicle), 6);
    EXPECT_EQ(m.log().back(), "play--");
    EXPECT_TRUE(m.shown("goodtogo"));
    EXPECT_TRUE(m.object("goodtogo").getComponent<engine::AudioSource>()->isPlaying());
    // Play only asks for the load; the old scene stays active until the frame ends, which the next
    // checks pin down on both sides.
    EXPECT_TRUE(m.world.loadPending());
    EXPECT_EQ(m.sceneName(), "Gun Selection") << "the waiting load happens at the end of the frame";
    m.frames(1);
    EXPECT_EQ(m.sceneName(), "Level Selection");
}

// Calling Play on a gun that is not owned still gives the sound, but saves no gun, logs nothing
// and requests no scene.
TEST(MainMenuPlay, ALockedGunPlaysTheReadySoundAndStays) {
    MenuWorld m;
    m.open();
    m.press("playMainMenu");
    m.press("SelectGun", 3);
    m.frames(1);
    ASSERT_TRUE(m.menu().gunLocked());
    ASSERT_TRUE(m.shown("BuyButton"));
    m.menu().Play();  // the select control is hidden, so a script calls it directly
    EXPECT_TRUE(m.object("goodtogo").getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(m.read(keys::Vehicle), 0);
    EXPECT_TRUE(m.log().empty());
    // Long enough for a waiting load to have happened, so the scene name shows that none was
    // requested.
    m.frames(2);
    EXPECT_EQ(m.sceneName(), "Gun Selection");
}

}  // namespace
}  // namespace menus_test
