// game_over.cpp
#include "mission/game_over.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "advertising/reward_request.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "presentation/bubble_fast.h"
#include "progress/coins.h"
#include "progress/keys.h"
#include "progress/mission_result.h"
#include "progress/scene_names.h"

namespace mission {

namespace keys = progress::keys;

using progress::saturatingAdd;

// Shows how a mission ended and settles its result in the settings store. Starting up reads the
// stored result once, opens the panel for that outcome, applies the unlock after a win and adds
// the payout to the running total. Each frame then looks for the back key, the full unlock and a
// granted level skip. The buttons leave by loading another scene, and since gameplay reads its
// level from the same store, the store has to be written before the load.
void GameOver::onStart() {
    adsOnStart();  // initialise, listeners, hide banner, rotate its network, banner in 2.3 s
    engine::World& w = world();
    engine::SettingsStore& store = w.settings();
    // UIManager::timeoff sets the scale to 0 during a mission, so normal speed is set again here.
    w.time().setTimeScale(1);
    adsbreakText->show();
    w.device().keepScreenAwake();

    const progress::MissionResult result = progress::readMissionResult(store);
    if (result.outcome == progress::MissionOutcome::LevelCompleted) {
        invoke("AdmobAd", 2.0);
        // Has to run while Level still names the level just won; NextBtnFun raises it only later.
        applyUnlockRule();
        levelComplete->show();
        // After level 30 there is nothing to go on to, so Next neither pulses nor reacts. The
        // stored FullUnlock then makes onUpdate switch off the skip button as well.
        bool last = store.readInt(keys::Level, 0) >= 30;
        setPulse(nextButton, !last);
        if (auto* b = nextButton->getComponent<engine::Button>()) b->interactable = !last;
        if (last) store.writeInt(keys::FullUnlock, 1);
    } else if (result.outcome == progress::MissionOutcome::Crash) {
        crash->show();
    } else if (result.outcome == progress::MissionOutcome::TimeUp) {
        invoke("AdmobAd", 2.0);
        timeUp->show();
        setPulse(restart, true);
    }

    // Saturating, so a huge stored total stops at the end of int instead of wrapping round to a
    // negative balance.
    totalEarning = saturatingAdd(result.earning, store.readInt(keys::TotalEarning, 0));
    earning->text = progress::coinLabel(totalEarning);
    // The label shows the seconds that were left; the coins have their own label above.
    time->text = std::to_string(result.secondsLeft) + " sec";
    // Drawn at random on each visit; nothing in the mission result feeds this figure.
    accuracy->text = std::to_string(w.random().range(1, 100)) + " %";
    store.writeInt(keys::TotalEarning, totalEarning);
    invoke("AdBreakFalse", 3.0);
}

void GameOver::onUpdate() {
    engine::World& w = world();
    engine::SettingsStore& store = w.settings();
    if (w.input().backPressed()) {
        ClickFun();
        w.loadScene(progress::scenes::LevelSelection, engine::LoadMode::Waiting);
    }
    // Read again every frame, so the flag that onStart writes after the last level takes effect
    // without reloading the screen.
    if (store.readInt(keys::FullUnlock, 0) == 1) {
        for (std::size_t i = 0; i < kHideButtonCount; ++i) _hidebutton[i]->interactable = false;
        setPulse(&_hidebutton[1]->gameObject(), false);
    }
    // SkipLevel makes its request under this same key. When the callback runs, the level is
    // unlocked by the same rule as a win.
    advertising::checkRewardRequest(store, keys::skiplevel, [this] {
        applyUnlockRule();
        world().loadScene(progress::scenes::LevelSelection, engine::LoadMode::Waiting);
    });
    adsOnUpdate();
}

void GameOver::NextBtnFun() {
    ClickFun();
    loading->show();
    engine::SettingsStore& store = world().settings();
    store.writeInt(keys::ShowRateUsPanel, 1);
    // Stored before the load because the gameplay scene picks its level from this key when it is
    // created.
    store.writeInt(keys::Level, saturatingAdd(store.readInt(keys::Level, 0), 1));
    world().loadScene(progress::scenes::GamePlay, engine::LoadMode::Background);
}

void GameOver::RestartBtnFun() {
    ClickFun();
    loading->show();
    world().loadScene(progress::scenes::GamePlay, engine::LoadMode::Background);
}

void GameOver::HomeBtnFun() {
    ClickFun();
    loading->show();
    world().loadScene(progress::scenes::GunSelection, engine::LoadMode::Waiting);
}

void GameOver::SkipLevel() {
    ClickFun();
    if (world().device().internetReachable()) {
        requestRewardedVideo(keys::skiplevel, [this](std::string_view) {
            netproblem->hide();
            novideo->show();
            // Drops the hide left over from an earlier press, so the notice gets its full time:
            // presses at 0 and 3 seconds hide it at 7, not at 4.
            cancelInvoke("novideoFalse");
            invoke("novideoFalse", 4.0);
        });
    } else {
        novideo->hide();
        netproblem->show();
        invoke("netproblemFalse", 7.0);
    }
}

// Scheduled by onStart two seconds after a win or a time-up; a crash does not schedule it.
void GameOver::AdmobAd() {
    shouldReward = false;
    ShowInterstitial();
    world().log().write("admob played--");
}

void GameOver::AdBreakFalse() { adsbreakText->hide(); }

void GameOver::netproblemFalse() { netproblem->hide(); }

void GameOver::novideoFalse() { novideo->hide(); }

void GameOver::ClickFun() {
    clip->gameObject().show();
    clip->restart();
}

// Winning the highest unlocked level unlocks the next one. The count stops at the value
// after the last level, so a hand-edited save cannot walk it past every button.
void GameOver::applyUnlockRule() {
    engine::SettingsStore& store = world().settings();
    int unlocked = store.readInt(keys::UnlockedLevel, 0);
    // Winning level 7 with 7 unlocked stores 8, while replaying level 3 changes nothing. Winning
    // 30 stores 31, where the count stays.
    if (unlocked == store.readInt(keys::Level, 0) && unlocked < kMaxUnlockedLevel)
        store.writeInt(keys::UnlockedLevel, unlocked + 1);
}

void GameOver::setPulse(engine::GameObject* object, bool on) {
    if (auto* pulse = object->getComponent<presentation::BubbleFast>()) pulse->setEnabled(on);
}

void GameOver::listSceneFields(engine::SceneFields& fields) const {
    fields.add("adsbreakText", adsbreakText);
    fields.add("netproblem", netproblem);
    fields.add("novideo", novideo);
    fields.add("levelComplete", levelComplete);
    fields.add("crash", crash);
    fields.add("timeUp", timeUp);
    fields.add("loading", loading);
    fields.add("nextButton", nextButton);
    fields.add("restart", restart);
    fields.add("earning", earning);
    fields.add("time", time);
    fields.add("accuracy", accuracy);
    // onUpdate indexes the list up to this count without a bounds check, so both buttons have to
    // be there.
    fields.addEach("_hidebutton", _hidebutton, kHideButtonCount);
    fields.add("clip", clip);
}

void GameOver::listOperations(engine::Operations& ops) {
    ops.add("NextBtnFun", &GameOver::NextBtnFun);
    ops.add("RestartBtnFun", &GameOver::RestartBtnFun);
    ops.add("HomeBtnFun", &GameOver::HomeBtnFun);
    ops.add("SkipLevel", &GameOver::SkipLevel);
    ops.add("AdmobAd", &GameOver::AdmobAd);
    ops.add("AdBreakFalse", &GameOver::AdBreakFalse);
    ops.add("netproblemFalse", &GameOver::netproblemFalse);
    ops.add("novideoFalse", &GameOver::novideoFalse);
    addAdOperations(ops);
}

}  // namespace mission
