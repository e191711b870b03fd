// game_play_tutorial.cpp: the level 1 intro, the objective briefing and the tutorial's pictures,
// hints and skip button.
#include <algorithm>
#include <array>
#include <string>

#include "mission/tutorial_script.h"
#include "mission/ui_manager.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "presentation/bubble_fast.h"
#include "presentation/fly_over.h"
#include "presentation/typing.h"
#include "scenes/desktop_controls.h"
#include "scenes/dismiss.h"
#include "scenes/game_play_parts.h"
#include "scenes/intro_cut.h"
#include "scenes/level_table.h"
#include "scenes/music.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using namespace kit;
namespace palette = engine::palette;

namespace {

// One letter a frame, counted in frames rather than game time: the world freezes 2.2 s into the
// briefing, and a wait of game time would freeze the sentence with it wherever it had got to (at
// 30 frames a second, half-way). At 60 frames a second the longest objective (63 steps) stands
// whole 2.05 s after the briefing opens, before the freeze; slower screens finish it while the
// world waits for START.
constexpr float kObjectiveLetterDelay = 0.0f;

// The cinema bars of the intro, top and bottom.
constexpr float kBarHeight = kThumb + 24;  // room for the skip button

// A full-width bar along the top (y = 1) or bottom (y = 0) edge of `parent`.
void edgeBar(engine::Scene& scene, std::string name, GameObject& parent, float y) {
    engine::Image& bar = card(scene, std::move(name), &parent, {}, {0, kBarHeight}, palette::kBackdrop, 0);
    engine::RectTransform& r = *bar.gameObject().rect();
    r.anchorMin = {0, y};
    r.anchorMax = {1, y};
    r.pivot = {0.5f, y};
}

}  // namespace

GameObject& capBeside(engine::Scene& scene, engine::Button& button, std::string key) {
    GameObject& b = button.gameObject();
    const float width = keyCapWidth(key);
    GameObject& cap = keyCap(scene, b.name + "KeyCap", b, std::move(key), {-b.rect()->size.x / 2 - 12 - width / 2, 0});
    cap.hide();
    return cap;
}

void buildIntroAndBriefing(engine::Scene& scene, mission::UIManager& ui) {
    // The intro: a slow sweep over the compound with the story told in three lines.
    GameObject& intro = scene.create("startscene");
    // The camera glides high round the compound, always on the headquarters; drawn over the
    // player's camera while the intro is shown.
    GameObject& rig = scene.create("introRig", &intro);
    GameObject& flyover = scene.create("introCamera", &rig);
    // One sweep over a quarter of the compound in the intro's time, easing out at the end.
    auto& path = flyover.addComponent<presentation::FlyOver>();
    path.waypoints = {{0, 30, -75}, {-55, 26, -40}, {-62, 30, 18}};
    path.lookAt = {0, 2, 0};
    path.secondsPerLeg = static_cast<float>(kIntroSeconds / 2);
    auto& shot = flyover.addComponent<engine::Camera>();
    shot.depth = kIntroCameraDepth;
    shot.fieldOfView = 50;
    engine::AudioSource& music = sound(scene, "introMusic", &intro, "intro_theme", 30.0f, true);
    music.loop = true;
    // The menus' track makes way for the intro's own.
    musicCue(scene, &intro, "");
    auto& cut = intro.addComponent<IntroCut>();
    cut.ui = &ui;
    cut.lineSeconds = kIntroSeconds / 3;
    intro.hide();
    ui.startscene = &intro;

    // Told like a film: black bars, the place named in the top one, the story over the bottom.
    GameObject& canvas1 = kit::canvas(scene, "_canvas1");
    ui._canvas1 = &canvas1;
    edgeBar(scene, "introBarTop", canvas1, 1);
    edgeBar(scene, "introBarBottom", canvas1, 0);
    engine::Text& place =
        label(scene, "introPlace", &canvas1, "THE OLD SUPPLY COMPOUND", {}, 44, captionStyle({1000, 60}));
    pin(place.gameObject(), {0.5f, 1}, {0, (kBarHeight - 60) / 2});
    engine::Image& story = pill(scene, "introStoryPill", &canvas1, {}, {1480, 110}, {});
    plate(scene, story.gameObject(), 55);
    pin(story.gameObject(), {0.5f, 0}, {0, kBarHeight + 36});
    constexpr std::array<const char*, 3> kStory{{
        "Enemy squads have taken the old supply compound.",
        "Command is sending you in alone, against the clock.",
        "First, a little training. Stay low and keep moving.",
    }};
    for (std::size_t i = 0; i < kStory.size(); ++i) {
        engine::Text& line = label(scene, "text[" + std::to_string(i) + "]", &story.gameObject(), kStory[i], {0, 0}, 44,
                                   sentenceStyle({1400, 90}));
        line.gameObject().hide();
        ui.text.push_back(&line.gameObject());
    }
    engine::Button& skip =
        button(scene, "skipIntroButton", &canvas1, ui, "skipStartScene", std::nullopt, "SKIP", {}, {220, kThumb});
    pin(skip.gameObject(), {1, 1}, {kEdgeMargin, (kBarHeight - kThumb) / 2});
    skip.isDefault = true;  // Enter skips too
    DesktopControls& desk = *scene.find("desktopControls")->getComponent<DesktopControls>();
    desk.desktopOnly.emplace_back(&capBeside(scene, skip, "ENTER"));
    desk.pointerFreeWhileShown.emplace_back(&canvas1);
    canvas1.hide();

    // The briefing, on the HUD canvas: the objective types itself out, then the start button.
    constexpr engine::Vec2 kCard{1100, 600};
    GameObject& briefing = modal(scene, "objectivepanel", ui._canvas, kCard);
    ui.objectivepanel = &briefing;
    // The mission's track from the briefing on, through play.
    musicCue(scene, &briefing, kMissionTrack);
    // The briefing card has an olive header (its top 175 pixels) that carries the heading.
    cardOf(briefing).getComponent<engine::Image>()->sprite = {"objective_background", 1100, 600};
    LabelStyle kicker = captionStyle({600, 44});
    kicker.color = palette::kAccent;
    label(scene, "objectivepanelKicker", &briefing, "MISSION BRIEFING", {0, 262}, kSmallestFont, kicker);
    label(scene, "objectiveTitle", &briefing, "OBJECTIVE", {0, 190}, 80, titleStyle({900, 90}));
    engine::Text& objective = label(scene, "objectivetext", &briefing, "", {0, 10}, 44, sentenceStyle({920, 150}));
    auto& typing = objective.gameObject().addComponent<presentation::Typing>();
    typing.typingDelayGunText = kObjectiveLetterDelay;
    ui.objectivetext = &objective;
    engine::Button& start = primaryButton(scene, "startbtn", &briefing, ui, "skipbtn", std::nullopt, "START", {0, -190},
                                          {380, kPulsingHeight});
    icon(scene, "startbtnIcon", &start.gameObject(), engine::kIconPlay, {-190 + 32 + 26, 0}, 52,
         palette::kTextOnAccent);
    start.interactable = false;  // the controller makes it usable once the briefing is read
    desk.desktopOnly.emplace_back(&capBeside(scene, start, "ENTER"));
    desk.pointerFreeWhileShown.emplace_back(&briefing);
    start.gameObject().addComponent<presentation::BubbleFast>().setEnabled(false);
    ui.startbtn = &start;
}

namespace {

// Where the tutorial's things sit: the pictures top middle under the clock, the buttons in the
// right column under the radar, clear of the pads below them.
constexpr engine::Vec2 kPicture{1100, 110};
constexpr float kPictureTop = 176;
constexpr engine::Vec2 kColumnButton{280, kThumb};
constexpr float kColumnTop = 336;  // under the radar (its square ends 320 from the top)

struct Step {
    const char* sprite;
    const char* caption;         // on touch
    const char* desktopCaption;  // with a mouse and keyboard
};

// One picture of the tutorial: a dark strip with the step's symbol on an accent disc at its left
// end and the instruction beside it.
GameObject& picture(engine::Scene& scene, GameObject& canvas, std::size_t i, const Step& step, DesktopControls& desk) {
    const std::string index = "[" + std::to_string(i) + "]";
    GameObject& p = uiObject(scene, "tutorialImages" + index, &canvas, {}, kPicture);
    pin(p, {0.5f, 1}, {0, kPictureTop});
    // An opaque backing, so a new picture hides the one before it instead of showing through.
    flat(p, palette::kSlate, kPicture.y / 2);
    GameObject& strip = uiObject(scene, "tutorialStrip" + index, &p, {}, kPicture);
    image(strip, step.sprite, static_cast<int>(kPicture.x), static_cast<int>(kPicture.y));
    // The disc ends 0.84 of the strip's height in from its left end.
    const float textLeft = -kPicture.x / 2 + kPicture.y * 0.84f + 24;
    const float textRight = kPicture.x / 2 - 48;
    LabelStyle line = sentenceStyle({textRight - textLeft, kPicture.y - 20});
    line.align = engine::TextAlign::MiddleLeft;
    const engine::Vec2 at{(textLeft + textRight) / 2, 0};
    desk.touchOnly.emplace_back(&label(scene, "tutorialCaption" + index, &p, step.caption, at, 36, line).gameObject());
    engine::Text& keys = label(scene, "tutorialCaptionDesktop" + index, &p, step.desktopCaption, at, 36, line);
    keys.gameObject().hide();
    desk.desktopOnly.emplace_back(&keys.gameObject());
    return p;
}

// The card the HOW TO PLAY button opens: the two halves of the screen and the pads on touch, the
// keys and the mouse on a desktop. Its cross (or the key that opened it) closes it.
GameObject& howToPlayCard(engine::Scene& scene, GameObject& canvas, DesktopControls& desk) {
    // Below the tutorial's pictures and the radar's hint, between the pads.
    constexpr engine::Vec2 kCard{840, 480};
    GameObject& c = uiObject(scene, "howtoplayimg", &canvas, {0, -100}, kCard);
    flat(c, palette::kSlate, kModalRadius);
    label(scene, "howtoplayimgTitle", &c, "HOW TO PLAY", {0, 180}, 56, titleStyle({600, 70}));
    struct Half {
        const char* name;
        float x;
        const char* action;
        const char* where;
    };
    struct Way {
        const char* name;
        Half halves[2];
        const char* caption;
        bool desktop;
    };
    const Way kWays[] = {
        {"howtoplayimgTouch",
         {{"howtoplayimgWalk", -200, "DRAG TO WALK", "left half of the screen"},
          {"howtoplayimgLook", 200, "DRAG TO LOOK", "right half of the screen"}},
         "RUN on the left; JUMP, ZOOM, FIRE and RELOAD on the right",
         false},
        {"howtoplayimgDesktop",
         {{"howtoplayimgKeysWalk", -200, "W A S D TO WALK", "or the arrow keys"},
          {"howtoplayimgKeysLook", 200, "MOUSE TO LOOK", "click fires, right click zooms"}},
         "SHIFT runs, SPACE jumps, R reloads, P pauses",
         true},
    };
    for (const Way& way : kWays) {
        GameObject& group = uiObject(scene, way.name, &c, {}, kCard);
        for (const Half& h : way.halves) {
            engine::Image& half = card(scene, h.name, &group, {h.x, -5}, {380, 190}, palette::kSlateRaised);
            label(scene, std::string(h.name) + "Action", &half.gameObject(), h.action, {0, 48}, 44,
                  titleStyle({340, 60}, palette::kAccent));
            label(scene, std::string(h.name) + "Where", &half.gameObject(), h.where, {0, -32}, kSmallestFont,
                  sentenceStyle({340, 90}, palette::kTextMuted));
        }
        label(scene, way.desktop ? "howtoplayimgDesktopCaption" : "howtoplayimgCaption", &group, way.caption, {0, -180},
              kSmallestFont, sentenceStyle({800, 90}));
        (way.desktop ? desk.desktopOnly : desk.touchOnly).emplace_back(&group);
        if (way.desktop) group.hide();
    }
    c.addComponent<Dismiss>();
    constexpr float kClose = kThumb;
    engine::Button& close = button(scene, "howtoplayimgClose", &c, *c.getComponent<Dismiss>(), "Close", std::nullopt,
                                   "X", {}, {kClose, kClose});
    setLook(close, Look::Quiet);
    close.gameObject().getComponent<engine::Image>()->cornerRadius = kClose / 2;
    pin(close.gameObject(), {1, 1}, {12, 12});  // clear of the halves below it
    close.shortcut = "H";
    desk.pointerFreeWhileShown.emplace_back(&c);
    return c;
}

}  // namespace

void buildTutorial(engine::Scene& scene, mission::UIManager& ui, const std::vector<GameObject*>& checkpointVolumes) {
    GameObject& holder = scene.create("tutorial");
    auto& ts = holder.addComponent<mission::TutorialScript>();
    ts.setEnabled(false);  // the briefing's start switches it on, on level 1 only
    ui.tutorial = &holder;
    GameObject& canvas = *ui._canvas;

    DesktopControls& desk = *scene.find("desktopControls")->getComponent<DesktopControls>();
    constexpr std::array<Step, kTutorialSteps> kSteps{{
        {"tutorial_move", "Drag on the left of the screen to walk to the marker",
         "Press W A S D to walk to the marker"},
        {"tutorial_look", "Drag on the right of the screen to look around", "Move the mouse to look around"},
        {"tutorial_run", "Hold RUN to sprint to the next marker", "Hold SHIFT to sprint to the next marker"},
        {"tutorial_jump", "Press JUMP to get up on the crate", "Press SPACE to get up on the crate"},
        {"tutorial_zoom", "Press ZOOM to aim down the sights", "Right-click to aim down the sights"},
        {"tutorial_shoot", "Hold FIRE to shoot", "Hold the left mouse button to shoot"},
        {"tutorial_reload", "Press RELOAD before the magazine runs dry", "Press R before the magazine runs dry"},
    }};
    // The pictures share one spot: each new one covers the one before.
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        GameObject& p = picture(scene, canvas, i, kSteps[i], desk);
        p.addComponent<engine::Animator>();
        p.hide();
        ts.tutorialImages.push_back(&p);
    }
    ts.colliderObjectsFalse = checkpointVolumes;

    // The swiping hand belongs to the look-around picture: it comes on with it and sweeps until
    // the tutorial hides it, from below the picture out over the right half of the screen.
    GameObject& look = uiObject(scene, "lookAround", ts.tutorialImages[1], {0, -260}, {120, 120});
    image(look, "hand_swipe", 120, 120);
    auto& sweep = look.addComponent<mission::LookAround>();
    sweep.valX = 300;
    sweep.valY = -180;
    sweep.time = 1.2f;
    sweep.delay = 0.6f;
    ts.lookAround = &look;

    GameObject& howto = uiObject(scene, "howtoPlay", &canvas, {}, kColumnButton);
    pin(howto, {1, 1}, {kEdgeMargin, kColumnTop});
    engine::Button& howtoButton =
        button(scene, "howtoPlayButton", &howto, ts, "play", std::nullopt, "HOW TO PLAY", {0, 0}, kColumnButton);
    howtoButton.shortcut = "H";
    desk.desktopOnly.emplace_back(&capBeside(scene, howtoButton, "H"));
    howto.hide();
    ts.howtoPlay = &howto;
    GameObject& howtoImage = howToPlayCard(scene, canvas, desk);
    howtoImage.hide();
    ts.howtoplayimg = &howtoImage;

    // The two hints wipe in from the left once the enemies arrive: the radar's beside the radar,
    // the enemies' in the middle of the screen.
    auto hint = [&](const std::string& name, engine::Vec2 size, std::string sprite, std::string caption) {
        GameObject& o = uiObject(scene, name, &canvas, {}, size);
        engine::Image& img = image(o, std::move(sprite), static_cast<int>(size.x), static_cast<int>(size.y));
        img.fillMethod = engine::FillMethod::Horizontal;
        img.setFillAmount(0);
        label(scene, name + "Caption", &o, std::move(caption), {0, 0}, 32, sentenceStyle({size.x - 60, size.y - 16}));
        o.hide();
        return &img;
    };
    ts.maptutorial = hint("maptutorial", {460, 100}, "hint_map", "The radar shows the enemies near you");
    pin(ts.maptutorial->gameObject(), {1, 1}, {kEdgeMargin + 280 + 24, 300});
    ts.enemytutorial = hint("enemytutorial", {680, 100}, "hint_enemy", "Enemies incoming! Take them all down");
    ts.enemytutorial->gameObject().rect()->anchoredPosition = {0, 150, 0};

    engine::Button& skip =
        button(scene, "tutorialskip", &canvas, ui, "skipToturial", std::nullopt, "SKIP TUTORIAL", {}, kColumnButton);
    pin(skip.gameObject(), {1, 1}, {kEdgeMargin, kColumnTop + kColumnButton.y + 12});
    skip.gameObject().hide();
    skip.shortcut = "T";
    desk.desktopOnly.emplace_back(&capBeside(scene, skip, "T"));
    ui.tutorialskip = &skip.gameObject();
    // The pointing hand, left of the skip button, pointing at it.
    GameObject& hand = uiObject(scene, "handskip", &canvas, {}, {100, 100});
    // Left of the key cap the button carries on a desktop, so the hand never hides the key.
    pin(hand, {1, 1}, {kEdgeMargin + kColumnButton.x + 12 + keyCapWidth("T") + 12, kColumnTop + kColumnButton.y + 2});
    image(hand, "hand_point", 100, 100);
    hand.addComponent<presentation::BubbleFast>();  // pulses whenever it is shown
    hand.hide();
    ui.handskip = &hand;
}

}  // namespace scenes::game_play
