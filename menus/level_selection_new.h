// level_selection_new.h: the level selection screen: thirty level buttons, Play, two paid videos.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "advertising/screen_ads.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "progress/coin_amounts.h"
#include "progress/level_count.h"

namespace menus {

class LevelSelectionNew : public engine::Behaviour<LevelSelectionNew, advertising::ScreenAds> {
public:
    static constexpr std::string_view kClassName = "LevelSelectionNew";
    // The scene has a button for each of these levels and no others.
    static constexpr int kLevelCount = progress::kLevelCount;
    // "UnlockedLevel" after level 30 is won; the unlock button never stores more than this.
    static constexpr int kMaxStoredUnlocked = kLevelCount + 1;
    static constexpr int kFreeCoins = progress::kFreeCoinsVideo;
    static constexpr double kRatePromptDelay = 0.5;
    // Start delays of the typed texts: message lines, and the captions of the level buttons.
    static constexpr float kMessageTypeDelay = 1.0f;
    static constexpr float kCaptionTypeDelay = 0.1f;

    LevelSelectionNew() : Behaviour(advertising::AdScreen::LevelSelection) {}

    // The screen on view in `world`, set on creation; null once it is gone.
    static LevelSelectionNew* instance(engine::World& world);

    // Scene content, set by the scene builder.
    // Element i is the button of level i + 1: an Animator on it is switched on while the level
    // is highlighted; its first child carries the Typing1 caption, its second the lock overlay.
    std::array<engine::Button*, kLevelCount> levelButton{};
    // Element i is the target count shown on the button of level i + 1 (level 1 shows "TUTORIAL").
    std::array<int, kLevelCount> numberOfTargets{};
    // [0] the no-connection text, [1] the locked-level text.
    std::vector<std::string> messages;
    engine::GameObject* networkpb = nullptr;    // carries a Typing: the no-connection line
    engine::GameObject* LockLvlText = nullptr;  // carries a Typing: the locked-level line
    engine::Text* youhave = nullptr;            // the coin counter
    engine::GameObject* FreeCashPanel = nullptr;
    engine::GameObject* AdsBreak = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* rateUs = nullptr;
    engine::GameObject* hand = nullptr;  // an interface object: the hint swings along X
    engine::AudioSource* buttonclick = nullptr;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;

    // Button operations.
    void LoadLevel(int levelNum);
    void PlayLevel();
    void LockClick();
    void UnlockLevel();
    void LevelSelectionPlus();
    void backFreeCash();
    void FreeCash();
    void BackButton();
    void HideHand();
    void Later();
    void RateUs();
    void MoreApps();
    // Run as a scheduled call 0.5 s after creation when the results screen asked for the prompt.
    void RateUsPanelShow();

    // For tests and the scene dump: the screen's view of the levels.
    int unlockedCount() const { return unlockLevelNum; }
    int selectedLevel() const { return levelSelected; }
    bool ratePromptPending() const { return isRateUS; }

private:
    void unlockLevels(int num);
    void Click();
    // Switches every level's highlight off, then that of `level` on.
    void highlightOnly(int level);
    void setHighlight(int level, bool on);
    void leaveToMainMenu();
    void typeMessage(engine::GameObject* line, std::size_t messageIndex);
    void payFreeCoins();
    void showUnlockedLevel();
    int storedUnlockedCount();

    int unlockLevelNum = 0;
    int levelSelected = 0;
    bool isRateUS = false;
    int id = 0;  // tween id of the hand hint; 0 is never issued
};

}  // namespace menus
