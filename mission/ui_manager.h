// ui_manager.h: the mission controller: intro, briefing, countdown, HUD labels, hand-over,
// and the pause, exit and revive operations.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "advertising/screen_ads.h"
#include "platform/engine/audio.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"

namespace mission {

class UIManager : public engine::Behaviour<UIManager, advertising::ScreenAds> {
public:
    static constexpr std::string_view kClassName = "UIManager";
    // The briefing freezes the world this long after it opens (the clock stops with it); START
    // comes on a hundredth of a second before.
    static constexpr double kBriefingFreeze = 2.2;
    static constexpr double kStartReady = 2.19;
    // The current mission controller, set on start.
    static UIManager* instance(engine::World& world);

    UIManager() : Behaviour(advertising::AdScreen::Mission) {}

    // Scene content.
    engine::GameObject* adsbreak = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* exitpanel = nullptr;
    engine::GameObject* missionComplete = nullptr;
    engine::GameObject* welplayed = nullptr;
    engine::GameObject* rebirthPanel = nullptr;
    engine::GameObject* rebirthCash = nullptr;
    engine::GameObject* rebirthNetwork = nullptr;
    engine::GameObject* rebirthVideo = nullptr;  // notice: no video is ready
    engine::Text* timeText = nullptr;
    engine::Text* numOfTargets = nullptr;
    std::shared_ptr<const engine::AudioClip> click;
    engine::AudioSource* source = nullptr;
    engine::AudioSource* timewarning = nullptr;
    engine::GameObject* startscene = nullptr;
    engine::GameObject* tutorial = nullptr;
    engine::GameObject* objectivepanel = nullptr;
    engine::GameObject* playerMapOff = nullptr;
    engine::Text* objectivetext = nullptr;
    engine::Button* startbtn = nullptr;
    engine::AudioSource* writetextSound = nullptr;
    engine::AudioSource* skipbtnSound = nullptr;
    engine::AudioSource* gogogo = nullptr;
    engine::AudioSource* move = nullptr;
    engine::AudioSource* die = nullptr;
    engine::AudioSource* everybodyoff = nullptr;
    engine::GameObject* tutorialskip = nullptr;
    engine::GameObject* handskip = nullptr;
    engine::GameObject* _control = nullptr;
    engine::GameObject* _cam = nullptr;
    engine::GameObject* _canvas = nullptr;
    engine::GameObject* _canvas1 = nullptr;
    static constexpr std::size_t kIntroTextCount = 3;
    std::vector<engine::GameObject*> text;  // the three intro texts of level 1

    // State; the flags are written from outside (kill hook, decline operations).
    std::chrono::milliseconds remianingTime{0};
    bool isPause = false;
    bool isGameCompleted = false;
    // NoAd and Wait1 set this at once. CrossPanel sets it at once when offline, and otherwise
    // leaves it to the delayed AdspanelFalse.
    bool gameOver = false;
    // True while the exit prompt opened by backKey is up; both No and a further back press clear
    // it.
    bool isExit = false;
    int levelNum = 0;
    int earning = 0;
    float mytime = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;

    // Intro and briefing.
    void skipStartScene();
    void skipbtn();
    void skipToturial();
    // Pause, exit and revive.
    void PauseBtnFun();
    void Resume();
    void Restart();
    void Home();
    void Yes();
    void No();
    void WatchAdToLive();
    void SpendMoney();
    void CrossPanel();
    void NoAd();
    void Wait1();

    // The level's target from mission setup (0 without one).
    int target() const;
    void ClickFun();

private:
    engine::Sequence intro();
    void text1();
    void text2();
    void skipStartScene1();
    void timeoff();
    void btnactive();
    void gofn();
    // CrossPanel schedules this through the string "AdspanelFalse", so renaming the method means
    // changing that string too.
    void AdspanelFalse();
    void SetLevelValues();
    void GameOverController();
    void openBriefing();
    void showGameplay();
    void backKey();
    void reviveCheck();
    void reloadMission();
    void setRadar(bool on);
    void setCameraMuted(bool muted);
    static void play(engine::AudioSource* s);
};

}  // namespace mission
