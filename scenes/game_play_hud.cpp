// game_play_hud.cpp: the mission's HUD, on-screen controls, panels, notices and sound sources.
//
// Interface positions are anchored positions in pixels on a 1920 x 1080 canvas, from its
// centre, Y up.
#include <string>

#include "mission/game_play_manager.h"
#include "mission/ui_manager.h"
#include "platform/engine/input_control.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/mobile_input_handler.h"
#include "presentation/bubble_effect.h"
#include "presentation/coin_update.h"
#include "scenes/game_play_parts.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using namespace kit;

engine::Image& image(GameObject& object, std::string sprite, int width, int height) {
    auto& img = object.addComponent<engine::Image>();
    img.sprite = {std::move(sprite), width, height};
    return img;
}

namespace {

void buildControls(engine::Scene& scene, mission::UIManager& ui) {
    // The touch controls; each pad names the input control a pointer holds while it is down on
    // the pad. Movement and looking are the free halves of the screen.
    GameObject& control = uiObject(scene, "_control", nullptr, {}, {1920, 1080});
    ui._control = &control;
    struct Pad {
        std::string_view name;
        engine::Vec2 at;
        const char* caption;
    };
    const Pad pads[] = {
        {fps::controls::kFire, {760, -300}, "FIRE"}, {fps::controls::kReload, {560, -420}, "RELOAD"},
        {fps::controls::kZoom, {820, -80}, "ZOOM"},  {fps::controls::kJump, {600, -180}, "JUMP"},
        {fps::controls::kRun, {-760, -120}, "RUN"},
    };
    for (const Pad& p : pads) {
        GameObject& pad = uiObject(scene, std::string(p.name), &control, p.at, {160, 160});
        pad.addComponent<engine::InputControl>().control = std::string(p.name);
        image(pad, "control_" + std::string(p.name), 160, 160);
        label(scene, std::string(p.name) + "Caption", &pad, p.caption, {0, 0}, 28);
    }
}

void buildCanvas(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm) {
    GameObject& canvas = uiObject(scene, "_canvas", nullptr, {}, {1920, 1080});
    ui._canvas = &canvas;

    engine::Text& time = label(scene, "timeText", &canvas, "", {0, 480}, 56);
    // Switched on by the controller when little time is left.
    time.gameObject().addComponent<presentation::bubbleEffect>().setEnabled(false);
    ui.timeText = &time;
    label(scene, "targetsCaption", &canvas, "KILLS", {-420, 500}, 28);
    ui.numOfTargets = &label(scene, "numOfTargets", &canvas, "0/0", {-420, 460}, 44);

    GameObject& health = uiObject(scene, "throtle", &canvas, {-640, 380}, {420, 28});
    gpm.throtle = &health.addComponent<engine::Slider>();
    label(scene, "throtleCaption", &canvas, "HEALTH", {-640, 420}, 24);

    button(scene, "pauseButton", &canvas, ui, "PauseBtnFun", std::nullopt, "II", {-880, 480});

    // The badge of the gun the player brought; mission setup shows the one in hand.
    for (int g = 0; g < fps::kGunCount; ++g) {
        std::string name = "gunsDetectors[" + std::to_string(g) + "]";
        engine::Text& badge = label(scene, name, &canvas, std::string(fps::gunSpec(g).name), {-640, 320}, 28);
        image(badge.gameObject(), "gun_badge_" + std::to_string(g), 96, 48);
        badge.gameObject().hide();
        gpm.gunsDetectors.push_back(&badge.gameObject());
    }

    // The scope view, over everything else while the player zooms.
    GameObject& scope = uiObject(scene, "secondScreen", &canvas, {}, {1920, 1080});
    image(scope, "scope_overlay", 1920, 1080);
    scope.hide();
    gpm.secondScreen = &scope;
}

// A panel with a title; hidden unless `shown`.
GameObject& titled(engine::Scene& scene, std::string name, GameObject& parent, std::string title) {
    GameObject& p = panel(scene, name, &parent);
    image(p, name + "_background", 1920, 1080);
    label(scene, name + "Title", &p, std::move(title), {0, 300}, 72);
    return p;
}

// A win panel resting above the screen, where the kill hook's spring tween fetches it from.
GameObject& winPanel(engine::Scene& scene, std::string name, GameObject& parent, std::string title, std::string line) {
    GameObject& p = uiObject(scene, name, &parent, {0, 1200}, {1920, 1080});
    image(p, name + "_banner", 1200, 400);
    label(scene, name + "Title", &p, std::move(title), {0, 60}, 80);
    label(scene, name + "Line", &p, std::move(line), {0, -40}, 36);
    return p;
}

void buildPanels(engine::Scene& scene, mission::UIManager& ui) {
    // Its own canvas, always shown: the exit prompt and the revive offer must be seen even while
    // the level 1 intro has the HUD canvas hidden.
    GameObject& overlay = uiObject(scene, "overlayCanvas", nullptr, {}, {1920, 1080});

    ui.pauseMenu = &titled(scene, "pauseMenu", overlay, "PAUSED");
    button(scene, "resumeButton", ui.pauseMenu, ui, "Resume", std::nullopt, "RESUME", {0, 80});
    button(scene, "restartButton", ui.pauseMenu, ui, "Restart", std::nullopt, "RESTART", {0, -40});
    button(scene, "homeButton", ui.pauseMenu, ui, "Home", std::nullopt, "HOME", {0, -160});

    ui.exitpanel = &titled(scene, "exitpanel", overlay, "LEAVE THE MISSION?");
    button(scene, "yesButton", ui.exitpanel, ui, "Yes", std::nullopt, "YES", {-200, -60});
    button(scene, "noButton", ui.exitpanel, ui, "No", std::nullopt, "NO", {200, -60});

    ui.rebirthPanel = &titled(scene, "rebirthPanel", overlay, "YOU ARE DOWN");
    label(scene, "rebirthOffer", ui.rebirthPanel, "Get back into the fight?", {0, 200}, 40);
    engine::Text& coins = label(scene, "rebirthCoins", ui.rebirthPanel, "$ 0", {0, 140}, 36);
    coins.gameObject().addComponent<presentation::CoinUpdate>().coin = &coins;
    button(scene, "watchAdButton", ui.rebirthPanel, ui, "WatchAdToLive", std::nullopt, "REVIVE: WATCH A VIDEO",
           {-260, 0});
    button(scene, "spendMoneyButton", ui.rebirthPanel, ui, "SpendMoney", std::nullopt, "REVIVE: $ 500", {260, 0});
    button(scene, "noAdButton", ui.rebirthPanel, ui, "NoAd", std::nullopt, "NO, THANKS", {0, -140});
    button(scene, "crossButton", ui.rebirthPanel, ui, "CrossPanel", std::nullopt, "X", {860, 460});
    ui.rebirthCash = &panel(scene, "rebirthCash", ui.rebirthPanel);
    label(scene, "rebirthCashLine", ui.rebirthCash, "Not enough coins: a revive needs more than $ 500", {0, -300}, 32);
    ui.rebirthNetwork = &panel(scene, "rebirthNetwork", ui.rebirthPanel);
    label(scene, "rebirthNetworkLine", ui.rebirthNetwork, "No internet connection. Try again later.", {0, -300}, 32);

    ui.adsbreak = &titled(scene, "adsbreak", overlay, "AD BREAK");
    ui.loading = &titled(scene, "loading", overlay, "LOADING...");

    ui.missionComplete = &winPanel(scene, "missionComplete", overlay, "MISSION COMPLETE", "Every target is down.");
    ui.welplayed = &winPanel(scene, "welplayed", overlay, "WELL PLAYED!", "You have finished the training.");
}

}  // namespace

void buildHud(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm) {
    buildControls(scene, ui);
    buildCanvas(scene, ui, gpm);
    buildPanels(scene, ui);
}

void buildSounds(engine::Scene& scene, mission::UIManager& ui) {
    GameObject& sounds = scene.create("sounds");
    engine::AudioSource& click = sound(scene, "source", &sounds, "click", 0.2f);
    ui.source = &click;
    ui.click = click.clip;

    // The controller only shows the warning, so it sounds by being shown.
    engine::AudioSource& warning = sound(scene, "timewarning", &sounds, "time_warning", 1.0f, true);
    warning.loop = true;
    warning.gameObject().hide();
    ui.timewarning = &warning;

    // The controller shows these and then plays them: none plays on being shown.
    auto quiet = [&](std::string name, std::string clip, float seconds) {
        engine::AudioSource& s = sound(scene, std::move(name), &sounds, std::move(clip), seconds);
        s.gameObject().hide();
        return &s;
    };
    ui.writetextSound = quiet("writetextSound", "typing", 2.0f);
    ui.skipbtnSound = quiet("skipbtnSound", "start_press", 0.5f);
    ui.gogogo = quiet("gogogo", "go_go_go", 1.2f);
    ui.move = quiet("move", "ready", 0.8f);
    ui.die = quiet("die", "enemy_down", 1.0f);
    ui.everybodyoff = quiet("everybodyoff", "all_enemies_down", 2.0f);
}

}  // namespace scenes::game_play
