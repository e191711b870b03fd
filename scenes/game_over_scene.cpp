// game_over_scene.cpp: the results screen "Game Over".
#include "mission/game_over.h"
#include "presentation/bubble_fast.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

using namespace kit;

void buildGameOverScene(engine::Scene& scene) {
    engine::GameObject& canvas = uiObject(scene, "Canvas", nullptr, {}, {1920, 1080});
    engine::GameObject& controller = scene.create("GameOver");
    auto& go = controller.addComponent<mission::GameOver>();

    go.levelComplete = &panel(scene, "levelComplete", &canvas);
    label(scene, "levelCompleteTitle", go.levelComplete, "MISSION COMPLETE", {0, 380}, 72);
    go.crash = &panel(scene, "crash", &canvas);
    label(scene, "crashTitle", go.crash, "YOU WERE KILLED", {0, 380}, 72);
    go.timeUp = &panel(scene, "timeUp", &canvas);
    label(scene, "timeUpTitle", go.timeUp, "TIME'S UP", {0, 380}, 72);

    label(scene, "earningCaption", &canvas, "COINS", {-300, 160});
    go.earning = &label(scene, "earning", &canvas, "$ 0", {200, 160}, 48);
    label(scene, "timeCaption", &canvas, "TIME LEFT", {-300, 60});
    go.time = &label(scene, "time", &canvas, "0 sec", {200, 60}, 48);
    label(scene, "accuracyCaption", &canvas, "ACCURACY", {-300, -40});
    go.accuracy = &label(scene, "accuracy", &canvas, "0 %", {200, -40}, 48);

    // Next and Restart pulse only when the outcome asks for it.
    engine::Button& next = button(scene, "nextButton", &canvas, go, "NextBtnFun", std::nullopt, "NEXT", {360, -260});
    next.gameObject().addComponent<presentation::BubbleFast>().setEnabled(false);
    go.nextButton = &next.gameObject();
    engine::Button& restart = button(scene, "restart", &canvas, go, "RestartBtnFun", std::nullopt, "RESTART", {0, -260});
    restart.gameObject().addComponent<presentation::BubbleFast>().setEnabled(false);
    go.restart = &restart.gameObject();
    button(scene, "homeButton", &canvas, go, "HomeBtnFun", std::nullopt, "HOME", {-360, -260});
    // _hidebutton[0] is the skip-level button; _hidebutton[1] is Next's own button (object nextButton).
    engine::Button& skip =
        button(scene, "_hidebutton[0]", &canvas, go, "SkipLevel", std::nullopt, "SKIP LEVEL (VIDEO)", {0, -400});
    go._hidebutton = {&skip, &next};

    go.adsbreakText = &panel(scene, "adsbreakText", &canvas);
    label(scene, "adsbreakCaption", go.adsbreakText, "Ad break...", {0, 0}, 40);
    go.netproblem = &panel(scene, "netproblem", &canvas);
    label(scene, "netproblemCaption", go.netproblem, "No internet connection. Try again later.", {0, -480});
    go.loading = &panel(scene, "loading", &canvas);
    label(scene, "loadingCaption", go.loading, "LOADING...", {0, 0}, 56);

    engine::AudioSource& click = sound(scene, "clip", &canvas, "click", 0.2f);
    click.gameObject().hide();  // shown by the first click
    go.clip = &click;
}

}  // namespace scenes
