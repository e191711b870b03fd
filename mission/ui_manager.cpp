// ui_manager.cpp: the mission's opening, its clock and HUD, and the hand-over of the result.
#include "mission/ui_manager.h"

#include <cmath>
#include <string>

#include "mission/countdown.h"
#include "mission/game_play_manager.h"
#include "mission/tutorial_script.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "presentation/bubble_effect.h"
#include "presentation/bubble_fast.h"
#include "presentation/radar_system.h"
#include "presentation/typing.h"
#include "progress/keys.h"
#include "progress/mission_result.h"
#include "progress/scene_names.h"

namespace mission {

namespace keys = progress::keys;

// Carries a mission from its opening to the results screen. Starting up plays the intro or goes
// straight to the briefing, which freezes the game until START is pressed. From then on each frame
// counts the clock down, works out the coins and checks for an ending. An ending is a spent clock
// or a raised flag, isGameCompleted or gameOver, and is written to the settings store before the
// results scene loads. The level number is read on creation because the label, the briefing and
// the clock all depend on it.
UIManager* UIManager::instance(engine::World& world) { return engine::current<UIManager>(world); }

void UIManager::play(engine::AudioSource* s) {
    s->gameObject().show();
    s->play();
}

int UIManager::target() const {
    GamePlayManager* gpm = GamePlayManager::Instacne(world());
    // Without a manager the label and the briefing show 0 instead of failing.
    return gpm ? gpm->targetFor(levelNum) : 0;
}

void UIManager::onCreate() { levelNum = world().settings().readInt(keys::Level, 0); }

// Level 1's intro on its timetable (scaled seconds from the mission's start). It runs to its end
// even when the player skips the intro: its last step is what clears the skip again.
engine::Sequence UIManager::intro() {
    const engine::Time& clock = world().time();
    const double start = clock.time;
    // Each wait is measured from the same start, so a frame's overshoot in one does not push back
    // the next: the steps stay at 10, 16 and 26 seconds.
    co_await engine::waitUntil(clock, start + 10);
    text1();
    co_await engine::waitUntil(clock, start + 16);
    text2();
    co_await engine::waitUntil(clock, start + 26);
    skipStartScene1();
}

void UIManager::onStart() {
    engine::World& w = world();
    engine::SettingsStore& store = w.settings();
    // A fresh store reads 0 and so gets the intro, just as level 1 does.
    if (store.readInt(keys::Level, 0) > 1) {
        showGameplay();
    } else {
        startscene->show();
        // showGameplay turns these same three objects back on, so the two lists have to stay
        // alike.
        for (engine::GameObject* o : {_control, _cam, _canvas}) o->hide();
        _canvas1->show();
        text[0]->show();
        startSequence("intro", intro());
    }
    GamePlayManager* gpm = GamePlayManager::Instacne(w);
    numOfTargets->text = std::to_string(gpm ? gpm->enmieCounter : 0) + "/" + std::to_string(target());
    w.device().keepScreenAwake();
    w.audio().setMasterVolume(1);
    engine::setCurrent(w, this);
    gameOver = false;
    SetLevelValues();
    // When both switches are stored as 1, sound off wins. With neither set, the full volume from
    // above stays.
    if (store.readInt(keys::soundoff, 0) == 1)
        w.audio().setMasterVolume(0);
    else if (store.readInt(keys::soundon, 0) == 1)
        w.audio().setMasterVolume(1);
    adsOnStart();  // hide the banner, initialise, preload flag, listeners
}

// Shows the gameplay and opens the briefing: level 2 and up at once, level 1 after the intro.
void UIManager::showGameplay() {
    startscene->hide();
    for (engine::GameObject* o : {_control, _cam, _canvas}) o->show();
    _canvas1->hide();
    openBriefing();
}

void UIManager::openBriefing() {
    objectivepanel->show();
    if (auto* typing = objectivetext->gameObject().getComponent<presentation::Typing>())
        typing->TyperGunText(
            "In current level you need to destroy " + std::to_string(target()) + " enemies to win a level", 1.0f);
    play(writetextSound);
    // Stays off until btnactive, so the briefing can't be dismissed while it is still opening.
    startbtn->interactable = false;
    // Scheduled calls, not a timed sequence: the two are due a hundredth of a second apart, so at
    // 60 frames a second they must both land in one frame, the button first; a sequence's wait
    // lasts at least a frame.
    invoke("timeoff", kBriefingFreeze);
    invoke("btnactive", kStartReady);
}

void UIManager::SetLevelValues() {
    progress::startMissionRecord(world().settings());
    // Another level number leaves the clock at 0: the mission then times out on its first frame.
    if (std::optional<int> s = levelSeconds(levelNum)) mytime = static_cast<float>(*s);
}

void UIManager::text1() {
    text[0]->hide();
    text[1]->show();
}

void UIManager::text2() {
    text[1]->hide();
    text[2]->show();
}

void UIManager::skipStartScene() {
    showGameplay();
    world().settings().writeInt(keys::skipStartScene, 1);
}

void UIManager::skipStartScene1() {
    engine::SettingsStore& store = world().settings();
    // A skip at second 12 opens the briefing and stores 1. When the intro gets here at second 26,
    // it finds the 1, clears it and stops, so the briefing isn't opened over a running mission.
    if (store.readInt(keys::skipStartScene, 0) == 1) {
        store.writeInt(keys::skipStartScene, 0);
        return;
    }
    showGameplay();
}

// Holds the game still while the briefing is read; skipbtn sets the scale back to 1.
void UIManager::timeoff() { world().time().setTimeScale(0); }

void UIManager::btnactive() {
    play(move);
    startbtn->interactable = true;
    if (auto* pulse = startbtn->gameObject().getComponent<presentation::BubbleFast>()) pulse->setEnabled(true);
}

void UIManager::skipbtn() {
    objectivepanel->hide();
    setRadar(true);
    play(skipbtnSound);
    // START comes on a hundredth of a second before the freeze; above 100 frames a second those
    // are two frames, and a press in between must not be followed by the freeze.
    cancelInvoke("timeoff");
    world().time().setTimeScale(1);
    // Later levels get the spoken start two seconds on. Level 1 gets the tutorial instead,
    // together with the button and hand for skipping it.
    if (world().settings().readInt(keys::Level, 0) > 1) {
        invoke("gofn", 2);
        tutorialskip->hide();
        handskip->hide();
    } else {
        tutorialskip->show();
        handskip->show();
        if (auto* t = tutorial->getComponent<TutorialScript>()) t->setEnabled(true);
        world().log().write("tutorial script played");
    }
}

void UIManager::gofn() { play(gogogo); }

void UIManager::skipToturial() {
    // Comes first because switching it off stops the picture sequence and cancels a pending enemy
    // call. The rest of this method then does by hand what those would have done: checkpoints on
    // and enemies spawned.
    if (auto* t = tutorial->getComponent<TutorialScript>()) t->setEnabled(false);
    // Is null if no tutorial has started yet; then there are no pictures to clear away.
    if (TutorialScript* ts = TutorialScript::TS(world())) {
        for (std::size_t i = 0; i < ts->tutorialImages.size(); ++i) {
            engine::GameObject* image = ts->tutorialImages[i];
            // This picture's moving part is lookAround, so that is hidden here, while the other
            // pictures have their animator stopped.
            if (i == 5) {
                ts->lookAround->hide();
            } else if (auto* a = image->getComponent<engine::Animator>()) {
                a->setEnabled(false);
            }
            image->hide();
            if (i < ts->colliderObjectsFalse.size())
                if (auto* box = ts->colliderObjectsFalse[i]->getComponent<engine::BoxCollider>()) box->setEnabled(true);
        }
    }
    if (GamePlayManager* gpm = GamePlayManager::Instacne(world())) gpm->spawnEnemies();
    tutorialskip->hide();
    handskip->hide();
}

void UIManager::onUpdate() {
    engine::World& w = world();
    // A pause holds the clock and its label still, but the back key, revive and ad checks below go
    // on running.
    if (!isPause) {
        mytime -= static_cast<float>(w.time().deltaTime);
        remianingTime = std::chrono::milliseconds(wholeMilliseconds(mytime));
        timeText->text = countdownLabel(mytime);
    }
    // Holds for every frame from 11 seconds down, so these settings are simply applied again each
    // time.
    if (mytime <= 11) {
        if (auto* pulse = timeText->gameObject().getComponent<presentation::bubbleEffect>()) pulse->setEnabled(true);
        timeText->color = engine::Color::red();
        timewarning->gameObject().show();
    }
    // Has to come before GameOverController, which stores this amount; the other way round, the
    // result would carry the coins of the frame before.
    earning = rewardForTime(mytime);
    GameOverController();
    backKey();
    reviveCheck();
    adsOnUpdate();
}

void UIManager::GameOverController() {
    // A flag raised during a pause is kept and dealt with on the first frame after it.
    if (isPause) return;
    engine::SettingsStore& store = world().settings();
    auto handOver = [&](progress::MissionOutcome outcome) {
        // Part seconds are cut off: 12.9 left is stored as 12, and a clock that ends at -0.02 is
        // stored as 0.
        progress::writeMissionEnd(store, outcome, wholeSeconds(mytime), earning);
        world().loadScene(progress::scenes::GameOver, engine::LoadMode::Waiting);
    };
    // The three tests don't exclude each other. If several hold in one frame, each hands over in
    // turn, a win after a time-up and a crash after a win.
    if (mytime <= 0) handOver(progress::MissionOutcome::TimeUp);
    if (isGameCompleted) {
        handOver(progress::MissionOutcome::LevelCompleted);
        // Lowered at once so that the same win isn't handed over again on the next frame.
        isGameCompleted = false;
    }
    if (gameOver) {
        handOver(progress::MissionOutcome::Crash);
        gameOver = false;
    }
}

void UIManager::ClickFun() { source->playOneShot(click, 1.0f); }

void UIManager::setRadar(bool on) {
    // A map object without the radar component is left as it is.
    if (auto* radar = playerMapOff->getComponent<presentation::RadarSystem>()) radar->setEnabled(on);
}

void UIManager::listSceneFields(engine::SceneFields& fields) const {
    fields.add("adsbreak", adsbreak);
    fields.add("pauseMenu", pauseMenu);
    fields.add("loading", loading);
    fields.add("exitpanel", exitpanel);
    fields.add("missionComplete", missionComplete);
    fields.add("welplayed", welplayed);
    fields.add("rebirthPanel", rebirthPanel);
    fields.add("rebirthCash", rebirthCash);
    fields.add("rebirthNetwork", rebirthNetwork);
    fields.add("rebirthVideo", rebirthVideo);
    fields.add("timeText", timeText);
    fields.add("numOfTargets", numOfTargets);
    fields.add("click", click);
    fields.add("source", source);
    fields.add("timewarning", timewarning);
    fields.add("startscene", startscene);
    fields.add("tutorial", tutorial);
    fields.add("objectivepanel", objectivepanel);
    fields.add("playerMapOff", playerMapOff);
    fields.add("objectivetext", objectivetext);
    fields.add("startbtn", startbtn);
    fields.add("writetextSound", writetextSound);
    fields.add("skipbtnSound", skipbtnSound);
    fields.add("gogogo", gogogo);
    fields.add("move", move);
    fields.add("die", die);
    fields.add("everybodyoff", everybodyoff);
    fields.add("tutorialskip", tutorialskip);
    fields.add("handskip", handskip);
    fields.add("_control", _control);
    fields.add("_cam", _cam);
    fields.add("_canvas", _canvas);
    fields.add("_canvas1", _canvas1);
    // The intro uses indexes 0 to 2 directly, so those entries have to exist.
    fields.addEach("text", text, kIntroTextCount);
}

// The code above schedules timeoff, btnactive and gofn by these names, so a name changed here has
// to change in its invoke and cancelInvoke calls too.
void UIManager::listOperations(engine::Operations& ops) {
    ops.add("text1", &UIManager::text1);
    ops.add("text2", &UIManager::text2);
    ops.add("skipStartScene", &UIManager::skipStartScene);
    ops.add("skipStartScene1", &UIManager::skipStartScene1);
    ops.add("timeoff", &UIManager::timeoff);
    ops.add("btnactive", &UIManager::btnactive);
    ops.add("skipbtn", &UIManager::skipbtn);
    ops.add("gofn", &UIManager::gofn);
    ops.add("skipToturial", &UIManager::skipToturial);
    ops.add("PauseBtnFun", &UIManager::PauseBtnFun);
    ops.add("Resume", &UIManager::Resume);
    ops.add("Restart", &UIManager::Restart);
    ops.add("Home", &UIManager::Home);
    ops.add("Yes", &UIManager::Yes);
    ops.add("No", &UIManager::No);
    ops.add("WatchAdToLive", &UIManager::WatchAdToLive);
    ops.add("SpendMoney", &UIManager::SpendMoney);
    ops.add("CrossPanel", &UIManager::CrossPanel);
    ops.add("AdspanelFalse", &UIManager::AdspanelFalse);
    ops.add("NoAd", &UIManager::NoAd);
    ops.add("Wait1", &UIManager::Wait1);
    addAdOperations(ops);
}

}  // namespace mission
