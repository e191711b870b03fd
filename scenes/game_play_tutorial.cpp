// game_play_tutorial.cpp: the level 1 intro, the objective briefing and the tutorial's pictures,
// hints and skip button.
#include <array>
#include <string>

#include "mission/tutorial_script.h"
#include "mission/ui_manager.h"
#include "presentation/bubble_fast.h"
#include "presentation/object_rotation.h"
#include "presentation/typing.h"
#include "scenes/game_play_parts.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using namespace kit;

namespace {

// One frame per letter at 60 frames a second: the longest objective (63 steps) is then typed
// out 2.05 s after the briefing opens, before the world freezes at 2.2 s. Slower typing would
// leave the sentence cut off on the frozen screen.
constexpr float kObjectiveLetterDelay = 0.01f;

}  // namespace

void buildIntroAndBriefing(engine::Scene& scene, mission::UIManager& ui) {
    // The intro: a slow sweep over the compound with the story told in three lines.
    GameObject& intro = scene.create("startscene");
    // The camera hangs off a rig at the compound's middle; turning the rig circles the camera.
    GameObject& rig = scene.create("introRig", &intro);
    auto& sweep = rig.addComponent<presentation::ObjectRotation>();
    sweep.speed = 6;
    sweep.y = true;
    GameObject& flyover = scene.create("introCamera", &rig);
    flyover.transform().localPosition = {0, 35, -75};
    flyover.transform().localRotation = engine::Quat::euler(25, 0, 0);
    engine::AudioSource& music = sound(scene, "introMusic", &intro, "intro_theme", 30.0f, true);
    music.loop = true;
    intro.hide();
    ui.startscene = &intro;

    GameObject& canvas1 = uiObject(scene, "_canvas1", nullptr, {}, {1920, 1080});
    ui._canvas1 = &canvas1;
    constexpr std::array<const char*, 3> kStory{{
        "Enemy squads have taken the old supply compound.",
        "Command is sending you in alone, against the clock.",
        "First, a little training. Stay low and keep moving.",
    }};
    for (std::size_t i = 0; i < kStory.size(); ++i) {
        engine::Text& line = label(scene, "text[" + std::to_string(i) + "]", &canvas1, kStory[i], {0, -380}, 44);
        line.gameObject().hide();
        ui.text.push_back(&line.gameObject());
    }
    button(scene, "skipIntroButton", &canvas1, ui, "skipStartScene", std::nullopt, "SKIP", {820, -460});
    canvas1.hide();

    // The briefing, on the HUD canvas: the objective types itself out, then the start button.
    GameObject& briefing = panel(scene, "objectivepanel", ui._canvas);
    ui.objectivepanel = &briefing;
    image(briefing, "objective_background", 1100, 600);
    label(scene, "objectiveTitle", &briefing, "OBJECTIVE", {0, 200}, 64);
    engine::Text& objective = label(scene, "objectivetext", &briefing, "", {0, 40}, 40);
    auto& typing = objective.gameObject().addComponent<presentation::Typing>();
    typing.typingDelayGunText = kObjectiveLetterDelay;
    ui.objectivetext = &objective;
    engine::Button& start = button(scene, "startbtn", &briefing, ui, "skipbtn", std::nullopt, "START", {0, -180});
    start.interactable = false;  // the controller makes it usable once the briefing is read
    start.gameObject().addComponent<presentation::BubbleFast>().setEnabled(false);
    ui.startbtn = &start;
}

void buildTutorial(engine::Scene& scene, mission::UIManager& ui, const std::vector<GameObject*>& checkpointVolumes) {
    GameObject& holder = scene.create("tutorial");
    auto& ts = holder.addComponent<mission::TutorialScript>();
    ts.setEnabled(false);  // the briefing's start switches it on, on level 1 only
    ui.tutorial = &holder;
    GameObject& canvas = *ui._canvas;

    struct Step {
        const char* sprite;
        const char* caption;
    };
    constexpr std::array<Step, kTutorialSteps> kSteps{{
        {"tutorial_move", "Drag on the left of the screen to walk to the marker"},
        {"tutorial_look", "Drag on the right of the screen to look around"},
        {"tutorial_run", "Hold RUN to sprint to the next marker"},
        {"tutorial_jump", "Press JUMP to get up on the crate"},
        {"tutorial_zoom", "Press ZOOM to look through the scope"},
        {"tutorial_shoot", "Hold FIRE to shoot"},
        {"tutorial_reload", "Press RELOAD before the magazine runs dry"},
    }};
    // The pictures share one spot: each new one covers the one before.
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        std::string name = "tutorialImages[" + std::to_string(i) + "]";
        GameObject& picture = uiObject(scene, name, &canvas, {0, 300}, {900, 160});
        image(picture, kSteps[i].sprite, 900, 160);
        label(scene, "tutorialCaption[" + std::to_string(i) + "]", &picture, kSteps[i].caption, {0, 0}, 34);
        picture.addComponent<engine::Animator>();
        picture.hide();
        ts.tutorialImages.push_back(&picture);
    }
    ts.colliderObjectsFalse = checkpointVolumes;

    // The swiping hand belongs to the look-around picture: it comes on with it and sweeps until
    // the tutorial hides it.
    GameObject& look = uiObject(scene, "lookAround", ts.tutorialImages[1], {0, -260}, {120, 120});
    image(look, "hand_swipe", 120, 120);
    auto& sweep = look.addComponent<mission::LookAround>();
    sweep.valX = 300;
    sweep.valY = -180;
    sweep.time = 1.2f;
    sweep.delay = 0.6f;
    ts.lookAround = &look;

    GameObject& howto = uiObject(scene, "howtoPlay", &canvas, {820, 180}, {240, 90});
    button(scene, "howtoPlayButton", &howto, ts, "play", std::nullopt, "HOW TO PLAY", {0, 0});
    howto.hide();
    ts.howtoPlay = &howto;
    GameObject& howtoImage = uiObject(scene, "howtoplayimg", &canvas, {0, 0}, {1200, 700});
    image(howtoImage, "how_to_play", 1200, 700);
    label(scene, "howtoplayimgCaption", &howtoImage,
          "Left: walk. Right: look. RUN, JUMP, ZOOM, FIRE and RELOAD on the right.", {0, -300}, 30);
    howtoImage.hide();
    ts.howtoplayimg = &howtoImage;

    // The two hints fill in from nothing once the enemies arrive.
    auto hint = [&](std::string name, engine::Vec2 at, std::string sprite, std::string caption) {
        GameObject& o = uiObject(scene, name, &canvas, at, {520, 140});
        engine::Image& img = image(o, std::move(sprite), 520, 140);
        img.setFillAmount(0);
        label(scene, name + "Caption", &o, std::move(caption), {0, 0}, 30);
        o.hide();
        return &img;
    };
    ts.maptutorial = hint("maptutorial", {640, 160}, "hint_map", "The radar shows the enemies near you");
    ts.enemytutorial = hint("enemytutorial", {0, 160}, "hint_enemy", "Enemies incoming! Take them all down");

    engine::Button& skip =
        button(scene, "tutorialskip", &canvas, ui, "skipToturial", std::nullopt, "SKIP TUTORIAL", {780, 60});
    skip.gameObject().hide();
    ui.tutorialskip = &skip.gameObject();
    GameObject& hand = uiObject(scene, "handskip", &canvas, {600, 60}, {100, 100});
    image(hand, "hand_point", 100, 100);
    hand.addComponent<presentation::BubbleFast>();  // pulses whenever it is shown
    hand.hide();
    ui.handskip = &hand;
}

}  // namespace scenes::game_play
