// game_over.h: the results screen: outcome panel, unlock, payout, labels, next/restart/home/skip.
#pragma once

#include <cstddef>
#include <vector>

#include "advertising/screen_ads.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"

namespace mission {

class GameOver : public engine::Behaviour<GameOver, advertising::ScreenAds> {
public:
    static constexpr std::string_view kClassName = "GameOver";
    // A won mission never unlocks past this: the value after winning the last level.
    static constexpr int kMaxUnlockedLevel = 31;

    GameOver() : Behaviour(advertising::AdScreen::Results) {}

    // Scene content.
    engine::GameObject* adsbreakText = nullptr;
    engine::GameObject* netproblem = nullptr;
    engine::GameObject* novideo = nullptr;  // notice of the skip-level button: no video is ready
    engine::GameObject* levelComplete = nullptr;
    engine::GameObject* crash = nullptr;
    engine::GameObject* timeUp = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::GameObject* restart = nullptr;
    engine::Text* earning = nullptr;
    engine::Text* time = nullptr;
    engine::Text* accuracy = nullptr;
    static constexpr std::size_t kHideButtonCount = 2;
    std::vector<engine::Button*> _hidebutton;  // [0] skip level, [1] Next (on nextButton)
    engine::AudioSource* clip = nullptr;

    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;

    void NextBtnFun();
    void RestartBtnFun();
    void HomeBtnFun();
    void SkipLevel();

    int totalEarningShown() const { return totalEarning; }

private:
    void AdmobAd();
    void AdBreakFalse();
    void netproblemFalse();
    void novideoFalse();
    void ClickFun();
    void applyUnlockRule();
    void setPulse(engine::GameObject* object, bool on);

    int totalEarning = 0;
};

}  // namespace mission
