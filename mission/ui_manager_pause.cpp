// ui_manager_pause.cpp: pause, the exit prompt, restart, home, and the revive offer.
#include "advertising/reward_request.h"
#include "mission/game_play_manager.h"
#include "mission/ui_manager.h"
#include "platform/engine/world.h"
#include "progress/coin_amounts.h"
#include "progress/coins.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace mission {

namespace keys = progress::keys;

namespace {
// The world crawls at a thousandth of its speed while the pause menu or the exit prompt is open.
constexpr double kCrawl = 0.001;
}  // namespace

// Mutes only an AudioSource on _cam itself; without one the call does nothing, but _cam must be
// set.
void UIManager::setCameraMuted(bool muted) {
    if (auto* s = _cam->getComponent<engine::AudioSource>()) s->mute = muted;
}

// A reload of the mission is a background load of the scene that is active now, by build index.
void UIManager::reloadMission() { world().loadScene(scene().buildIndex(), engine::LoadMode::Background); }

void UIManager::PauseBtnFun() {
    ClickFun();
    if (world().device().isPhoneOrEditor()) {
        world().log().write("pause btn--");
        shouldReward = false;
        ShowRewarded();
    }
    setRadar(false);
    pauseMenu->show();
    // backKey reads this flag, so the next back press resumes the game instead of opening the exit
    // prompt.
    isPause = true;
    setCameraMuted(true);
    world().time().setTimeScale(kCrawl);
}

// Undoes PauseBtnFun step by step; backKey calls it too. The time scale returns to exactly 1, not
// to a remembered earlier value.
void UIManager::Resume() {
    ClickFun();
    setRadar(true);
    pauseMenu->hide();
    isPause = false;
    world().time().setTimeScale(1);
    setCameraMuted(false);
}

void UIManager::Restart() {
    ClickFun();
    setRadar(false);
    loading->show();
    // Pausing leaves the scale at kCrawl, so it is put back to 1 before the reload begins.
    world().time().setTimeScale(1);
    if (world().device().isPhoneOrEditor()) world().log().write("restart--");
    reloadMission();
}

void UIManager::Home() {
    ClickFun();
    setRadar(false);
    loading->show();
    if (world().device().isPhoneOrEditor()) world().log().write("home--");
    world().loadScene(progress::scenes::GunSelection, engine::LoadMode::Background);
}

// Unlike Home, this loads in Waiting mode and puts up no loading panel.
void UIManager::Yes() {
    ClickFun();
    world().loadScene(progress::scenes::GunSelection, engine::LoadMode::Waiting);
}

void UIManager::No() {
    ClickFun();
    isExit = false;
    world().time().setTimeScale(1);
    exitpanel->hide();
}

void UIManager::WatchAdToLive() {
    ClickFun();
    if (!world().device().internetReachable()) {
        rebirthNetwork->show();
        return;
    }
    // The request uses the same key that reviveCheck passes, which ties the two together. The
    // callback handles the case of no ready video, swapping the cash notice for the video one.
    requestRewardedVideo(keys::Rebirth, [this](std::string_view) {
        rebirthCash->hide();
        rebirthVideo->show();
    });
}

void UIManager::SpendMoney() {
    ClickFun();
    engine::SettingsStore& store = world().settings();
    int coins = store.readInt(keys::TotalEarning, 0);
    // The balance must exceed the cost: exactly kReviveCost coins bring up the cash notice, while
    // one more coin pays and leaves 1. A missing balance reads as 0.
    if (coins <= progress::kReviveCost) {
        rebirthVideo->hide();
        rebirthCash->show();
        return;
    }
    loading->show();
    progress::addCoins(store, -progress::kReviveCost);
    setRadar(false);
    reloadMission();
}

// Online, the adsbreak panel stays up for a delay of 2 before AdspanelFalse sets gameOver;
// offline, gameOver is set at once. The delayed call goes by name, so the string must match the
// method.
void UIManager::CrossPanel() {
    if (world().device().internetReachable()) {
        adsbreak->show();
        world().log().write("no clicked");
        invoke("AdspanelFalse", 2);
    } else {
        world().log().write("Game over");
        gameOver = true;
    }
}

void UIManager::AdspanelFalse() {
    gameOver = true;
    adsbreak->hide();
}

void UIManager::NoAd() {
    ClickFun();
    gameOver = true;
}

void UIManager::Wait1() { gameOver = true; }

void UIManager::backKey() {
    if (!world().input().backPressed()) return;
    if (!isPause && !isExit) {
        ClickFun();
        world().time().setTimeScale(kCrawl);
        exitpanel->show();
        isExit = true;
    } else if (isPause) {
        ClickFun();
        Resume();
    } else if (isExit) {
        ClickFun();
        world().time().setTimeScale(1);
        exitpanel->hide();
        isExit = false;
    }
}

// A granted reward revives the player as SpendMoney does, by reloading the mission, but takes no
// coins.
void UIManager::reviveCheck() {
    advertising::checkRewardRequest(world().settings(), keys::Rebirth, [this] {
        loading->show();
        setRadar(false);
        reloadMission();
    });
}

}  // namespace mission
