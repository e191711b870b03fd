// weapons_selection.h: the main menu and its weapon shop, one controller for scene "Gun Selection".
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "advertising/screen_ads.h"
#include "platform/engine/audio.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"
#include "platform/fps/gun_table.h"
#include "progress/coin_amounts.h"

namespace menus {

// The shell (views, sound, free coins, web links, exit prompt, Play) lives in
// weapons_selection.cpp; the gun catalogue (selection, lock state, buying, the advert unlock
// ladder) in weapons_catalogue.cpp.
class WeaponsSelection : public engine::Behaviour<WeaponsSelection, advertising::ScreenAds> {
public:
    static constexpr std::string_view kClassName = "WeaponsSelection";
    static constexpr int kGunCount = fps::kGunCount;
    static constexpr int kFreeCashCoins = progress::kFreeCoinsVideo;
    static constexpr std::string_view kMainCamera = "Main Camera";
    static constexpr std::size_t kPanelCount = 4;
    static constexpr std::size_t kBlastCount = 4;  // the opening's effects, in its order

    // Indices into `messages`.
    static constexpr int kNoConnectionText = 0;
    static constexpr int kNotEnoughCoinsText = 1;  // its kShortfallMark becomes the coins missing
    static constexpr int kFirstRungText = 2;       // rungs 1 to 5: 2 to 6
    static constexpr int kFirstGunText = 7;        // guns 0 to 5: 7 to 12
    static constexpr int kAlreadyOwnedText = 13;   // a purchase of a gun the player has
    static constexpr std::string_view kShortfallMark = "{coins}";

    WeaponsSelection() : Behaviour(advertising::AdScreen::MainMenu) {}

    // Scene content: the builder fills these; the controller never assigns them. Each is declared
    // in listSceneFields, so the controller meets only the fields the scene set.
    std::vector<engine::GameObject*> panel;  // [0],[2] gun selection, [1] home, [3] free coins
    engine::GameObject* SettingOfff = nullptr;
    engine::GameObject* SettingOnn = nullptr;
    engine::GameObject* checknet = nullptr;
    std::vector<std::string> messages;
    engine::Text* networkpb = nullptr;  // carries a presentation::Typing
    engine::Text* youhave = nullptr;
    engine::Text* youhave1 = nullptr;
    engine::GameObject* exitPanel = nullptr;
    engine::GameObject* gunsParent = nullptr;
    engine::GameObject* hand = nullptr;  // an interface object: the hint moves its rectangle
    engine::Animator* soliderAnimator = nullptr;
    std::shared_ptr<const engine::AudioClip> click;
    engine::AudioSource* buttonclick = nullptr;
    engine::AudioSource* goodtogo = nullptr;
    std::vector<engine::GameObject*> blast;

    // Scene content of the weapon shop, one entry per gun.
    std::vector<engine::GameObject*> gunsList;
    std::vector<engine::GameObject*> gunsInArmyManHandList;
    std::vector<engine::GameObject*> HealthList;
    std::vector<engine::GameObject*> gunsSelectionArrows;
    std::vector<engine::GameObject*> prices;
    engine::GameObject* selectButton = nullptr;
    engine::GameObject* BuyButton = nullptr;
    engine::GameObject* AdsunlockGunBtn = nullptr;
    engine::Text* guntext = nullptr;  // carries a presentation::Typing
    // What each gun costs, in gun order; the pistol (gun 0) is never for sale. These are the
    // prices once named Vehicle2Price to Vehicle6Price (docs/glossary.md).
    std::array<int, kGunCount> VehiclePrice{};

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;

    // Button operations of the shell.
    void playMainMenu();
    void ExitButtonVehicle();
    void Play();
    void SettingOn();
    void SettingOff();
    void MainMenuPlus();
    void backFreeCash();
    void FreeCash();
    void ExitButton();
    void Yes();
    void No();
    void RateUs();
    void RateUsM();
    void MoreGame();
    void PrivacyPolicy();
    void HideHand();

    // Button operations of the weapon shop.
    void SelectGun(int gunNumber);
    void BuyGun();
    void UnlockGun();

    // Read-only views of the private state, for tests and scene dumps.
    int activeGun() const { return activeObjectIdx; }
    bool gunLocked() const { return isLocked; }
    bool exitPromptOpen() const { return isExit; }
    int unlockCounter() const { return counter; }
    int handTween() const { return id; }

private:
    // The shell.
    void GameStart();
    void ClickFun();
    void setCoinLabels();
    // Adds to "TotalEarning"; a hand-edited total near the int limits saturates instead of wrapping.
    void addCoins(int amount);
    void applySoldierPose(int gunIndex);
    void handleBackKey();
    void openExitPrompt();
    void closeExitPrompt();
    void freeCashRewardCheck();
    void setView(bool gunSelection);
    void typeMessage(engine::Text* line, int index, float startTime);
    void typeText(engine::Text* line, const std::string& text, float startTime);
    // The message line, for what the advert requests tell the player.
    std::function<void(std::string_view)> sayOnMessageLine();

    // Opening sequence.
    engine::Sequence opening();
    void blaststart();
    void blast1start();
    void pistolstart();
    void pistol1start();
    void blastfalse();
    void blast1false();
    void pistolfalse();
    void pistol1false();
    void checknetoff();

    // The weapon shop.
    void LockFree();
    void unlockGunRewardCheck();
    void payUnlockRung();
    void hideAdsUnlockButton();
    int priceOf(int gunIndex) const;
    void refusePurchase(int gunIndex, bool forSale, int coins);

    // A script may name a gun that is not there: a gun's entries go through these, so an index
    // out of range is skipped, never touched.
    static void setShown(engine::GameObject* object, bool shown);
    static engine::GameObject* slot(const std::vector<engine::GameObject*>& objects, int index);

    bool isLocked = false;
    bool isExit = false;
    engine::AudioSource* source = nullptr;
    int activeObjectIdx = 0;
    int id = 0;
    int counter = 0;
};

}  // namespace menus
