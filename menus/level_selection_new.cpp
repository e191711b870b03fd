// level_selection_new.cpp: the level selection screen.
#include "menus/level_selection_new.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "advertising/reward_request.h"
#include "menus/hand_hint.h"
#include "menus/web_links.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "platform/tween/tweens.h"
#include "presentation/typing.h"
#include "presentation/typing1.h"
#include "progress/coins.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace menus {
namespace {

namespace keys = progress::keys;

// A saved count is outside input: a hand-edited save may hold 500 or -3. Everything on this
// screen that indexes the buttons or bounds a loop goes through here, so no value can reach
// past the thirty buttons; a count below 1 still leaves the tutorial open, as a fresh install does.
int clampLevel(int level) { return std::clamp(level, 1, LevelSelectionNew::kLevelCount); }

bool validLevel(int level) { return level >= 1 && level <= LevelSelectionNew::kLevelCount; }

std::size_t indexOf(int level) { return static_cast<std::size_t>(level - 1); }

std::string caption(int levelIndex, int targets) {
    if (levelIndex == 0) return "TUTORIAL";
    return "TARGETS " + std::to_string(targets);
}

}  // namespace

LevelSelectionNew* LevelSelectionNew::instance(engine::World& world) {
    return engine::current<LevelSelectionNew>(world);
}

void LevelSelectionNew::listSceneFields(engine::SceneFields& fields) const {
    fields.addEach("levelButton", levelButton, levelButton.size());
    fields.add("networkpb", networkpb);
    fields.add("LockLvlText", LockLvlText);
    fields.add("youhave", youhave);
    fields.add("FreeCashPanel", FreeCashPanel);
    fields.add("AdsBreak", AdsBreak);
    fields.add("loading", loading);
    fields.add("rateUs", rateUs);
    fields.add("hand", hand);
    fields.add("buttonclick", buttonclick);
}

void LevelSelectionNew::onCreate() {
    adsOnCreate();
    engine::setCurrent<LevelSelectionNew>(world(), this);
    engine::SettingsStore& settings = world().settings();
    if (settings.readInt(keys::UnlockedLevel, 0) == 0) settings.writeInt(keys::UnlockedLevel, 1);
    unlockLevelNum = storedUnlockedCount();
    if (settings.readInt(keys::ShowRateUsPanel, 0) == 1) {
        invoke("RateUsPanelShow", kRatePromptDelay);
        isRateUS = true;
        settings.writeInt(keys::ShowRateUsPanel, 0);
    }
    levelSelected = unlockLevelNum;
    if (settings.readInt(keys::FullUnlock, 0) == 1) {
        unlockLevelNum = kLevelCount;
        world().log().write("15 level unlock");
    }
    setHighlight(unlockLevelNum, true);
    unlockLevels(unlockLevelNum);
}

void LevelSelectionNew::onStart() {
    engine::SettingsStore& settings = world().settings();
    if (settings.readInt(keys::FullUnlock, 0) == 1) {
        unlockLevelNum = kLevelCount;
        world().log().write("15 level unlock");
    }
    if (settings.readInt(keys::Hand1, 0) == 0) {
        id = startHandSwing(world(), *hand);
    }
    world().time().setTimeScale(1);
    world().device().keepScreenAwake();
    levelSelected = unlockLevelNum;
    adsOnStart();
}

void LevelSelectionNew::onUpdate() {
    adsOnUpdate();

    if (world().input().backPressed()) {
        if (isRateUS) {
            Click();
            rateUs->hide();
            isRateUS = false;
        } else {
            leaveToMainMenu();
        }
    }

    engine::SettingsStore& settings = world().settings();
    youhave->text = progress::coinLabel(settings);

    // Free coins are checked first: both checks consume "rewardvdo", so one completed video
    // pays one request only.
    advertising::checkRewardRequest(settings, keys::FreeCashLevelSelection, [this] { payFreeCoins(); });
    advertising::checkRewardRequest(settings, keys::UnlockLevelAds, [this] { showUnlockedLevel(); });
}

void LevelSelectionNew::listOperations(engine::Operations& ops) {
    addAdOperations(ops);
    ops.addInt("LoadLevel", &LevelSelectionNew::LoadLevel);
    ops.add("PlayLevel", &LevelSelectionNew::PlayLevel);
    // Every lock overlay is bound with its own level number, so a script can press the lock of
    // one level; the locked-level text is the same for all of them.
    ops.addInt("LockClick", [this](int) { LockClick(); });
    ops.add("UnlockLevel", &LevelSelectionNew::UnlockLevel);
    ops.add("LevelSelectionPlus", &LevelSelectionNew::LevelSelectionPlus);
    ops.add("backFreeCash", &LevelSelectionNew::backFreeCash);
    ops.add("FreeCash", &LevelSelectionNew::FreeCash);
    ops.add("BackButton", &LevelSelectionNew::BackButton);
    ops.add("HideHand", &LevelSelectionNew::HideHand);
    ops.add("Later", &LevelSelectionNew::Later);
    ops.add("RateUs", &LevelSelectionNew::RateUs);
    ops.add("MoreApps", &LevelSelectionNew::MoreApps);
    ops.add("RateUsPanelShow", &LevelSelectionNew::RateUsPanelShow);
}

void LevelSelectionNew::LoadLevel(int levelNum) {
    Click();
    // Buttons pass 1 to 30; a script may pass anything, and there is no button to light for it.
    if (!validLevel(levelNum)) {
        world().reportError("LoadLevel: there is no level " + std::to_string(levelNum) + " (levels are 1 to " +
                            std::to_string(kLevelCount) + ")");
        return;
    }
    levelSelected = levelNum;
    highlightOnly(levelNum);
}

void LevelSelectionNew::PlayLevel() {
    Click();
    if (unlockLevelNum < levelSelected) return;
    if (world().device().internetReachable()) {
        AdsBreak->show();
        shouldReward = false;
        ShowInterstitial();
    } else {
        AdsBreak->hide();
    }
    world().log().write("on play btn--");
    loading->show();
    world().settings().writeInt(keys::Level, levelSelected);
    world().loadScene(progress::scenes::GamePlay, engine::LoadMode::Waiting);
}

void LevelSelectionNew::LockClick() {
    Click();
    typeMessage(LockLvlText, 1);
}

void LevelSelectionNew::UnlockLevel() {
    Click();
    if (!world().device().internetReachable()) {
        typeMessage(networkpb, 0);
        return;
    }
    requestRewardedVideo(keys::UnlockLevelAds, presentation::typerOn(networkpb, kMessageTypeDelay));
    // Raised before the video's outcome is known, as the player was promised the level. The
    // count stops at 31, the value a won level 30 leaves: past it there is no level to open.
    // A count below 1 is read as the tutorial alone, so the request opens level 2.
    engine::SettingsStore& settings = world().settings();
    const int stored = settings.readInt(keys::UnlockedLevel, 0);
    if (stored < kMaxStoredUnlocked) settings.writeInt(keys::UnlockedLevel, std::max(stored, 1) + 1);
}

void LevelSelectionNew::LevelSelectionPlus() {
    Click();
    FreeCashPanel->show();
}

void LevelSelectionNew::backFreeCash() {
    Click();
    FreeCashPanel->hide();
}

void LevelSelectionNew::FreeCash() {
    Click();
    if (!world().device().internetReachable()) {
        FreeCashPanel->hide();
        typeMessage(networkpb, 0);
        return;
    }
    // The message line lies under the panel, so the panel makes way for it, as without a connection.
    const auto say = presentation::typerOn(networkpb, kMessageTypeDelay);
    requestRewardedVideo(keys::FreeCashLevelSelection, [this, &say](std::string_view text) {
        FreeCashPanel->hide();
        say(text);
    });
}

void LevelSelectionNew::BackButton() { leaveToMainMenu(); }

void LevelSelectionNew::HideHand() {
    hand->hide();
    tween::Tweens::of(world()).cancel(id);
    world().settings().writeInt(keys::Hand1, 1);
}

void LevelSelectionNew::Later() {
    Click();
    rateUs->hide();
}

void LevelSelectionNew::RateUs() {
    Click();
    rateUs->hide();
    world().device().openUrl(menus::links::StorePage);
}

void LevelSelectionNew::MoreApps() {
    Click();
    rateUs->hide();
    world().device().openUrl(menus::links::DeveloperPage);
}

void LevelSelectionNew::RateUsPanelShow() {
    Click();
    rateUs->show();
    cancelInvoke("RateUsPanelShow");
}

void LevelSelectionNew::unlockLevels(int num) {
    Click();
    const int count = std::clamp(num, 0, kLevelCount);
    for (int i = 0; i < count; ++i) {
        engine::Button* button = levelButton[static_cast<std::size_t>(i)];
        button->interactable = true;
        engine::GameObject& object = button->gameObject();
        if (engine::GameObject* label = object.child(0)) {
            if (auto* typing = label->getComponent<presentation::Typing1>()) {
                typing->Typer(caption(i, numberOfTargets[static_cast<std::size_t>(i)]), kCaptionTypeDelay);
            }
        }
        if (engine::GameObject* lock = object.child(1)) lock->hide();
    }
}

void LevelSelectionNew::Click() { buttonclick->play(); }

void LevelSelectionNew::highlightOnly(int level) {
    for (int other = 1; other <= kLevelCount; ++other) setHighlight(other, false);
    setHighlight(level, true);
}

void LevelSelectionNew::setHighlight(int level, bool on) {
    if (!validLevel(level)) return;
    engine::Button* button = levelButton[indexOf(level)];
    if (auto* animator = button->gameObject().getComponent<engine::Animator>()) animator->setEnabled(on);
}

void LevelSelectionNew::leaveToMainMenu() {
    Click();
    loading->show();
    world().loadScene(progress::scenes::GunSelection, engine::LoadMode::Waiting);
}

void LevelSelectionNew::typeMessage(engine::GameObject* line, std::size_t messageIndex) {
    auto* typing = line->getComponent<presentation::Typing>();
    if (!typing) return;
    if (messageIndex >= messages.size()) {
        world().reportError("LevelSelectionNew: the scene gives no message [" + std::to_string(messageIndex) + "]");
        return;
    }
    typing->Typer(messages[messageIndex], kMessageTypeDelay);
}

void LevelSelectionNew::payFreeCoins() {
    engine::SettingsStore& settings = world().settings();
    progress::addCoins(settings, kFreeCoins);
    FreeCashPanel->hide();
}

// The request raised "UnlockedLevel" already; the screen now shows and selects the new level.
// A count past the last button (31 after the last win, or a hand-edited 500) is level 30, and
// with "FullUnlock" every level stays open whatever the count says.
void LevelSelectionNew::showUnlockedLevel() {
    const int count = world().settings().readInt(keys::FullUnlock, 0) == 1 ? kLevelCount : storedUnlockedCount();
    unlockLevelNum = count;
    levelSelected = count;
    // Every other highlight goes off, not only the next level's: the level highlighted before
    // the unlock is no longer the selected one.
    highlightOnly(count);
    unlockLevels(count);
}

int LevelSelectionNew::storedUnlockedCount() { return clampLevel(world().settings().readInt(keys::UnlockedLevel, 0)); }

}  // namespace menus
