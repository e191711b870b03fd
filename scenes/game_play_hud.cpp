// game_play_hud.cpp: the mission's HUD, on-screen controls and sound sources, and the small
// helpers the mission's interface files share.
//
// Interface positions are in reference pixels of the 1920 x 1080 canvas, Y up. Edge-bound
// things are pinned to their edge or corner and placed inwards from it, so on a wide phone they
// reach the real corners and on a 4:3 tablet nothing is cut.
#include <algorithm>
#include <string>
#include <vector>

#include "mission/game_play_manager.h"
#include "mission/ui_manager.h"
#include "platform/engine/control_names.h"
#include "platform/engine/input_control.h"
#include "platform/engine/palette.h"
#include "platform/fps/ammo_counter.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/touch_stick_view.h"
#include "presentation/bubble_effect.h"
#include "presentation/damage_feedback.h"
#include "scenes/desktop_controls.h"
#include "scenes/game_play_parts.h"
#include "scenes/health_tint.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using namespace kit;
namespace palette = engine::palette;

engine::Image& image(GameObject& object, std::string sprite, int width, int height) {
    auto& img = object.addComponent<engine::Image>();
    img.sprite = {std::move(sprite), width, height};
    img.raycastTarget = false;
    return img;
}

engine::Image& flat(GameObject& object, engine::Color color, float cornerRadius) {
    auto& img = object.addComponent<engine::Image>();
    img.color = color;
    img.cornerRadius = cornerRadius;
    img.raycastTarget = false;
    return img;
}

void centreOn(GameObject& object, engine::Vec2 anchor, engine::Vec2 offset) {
    engine::RectTransform& r = *object.rect();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {offset.x, offset.y, 0};
}

engine::Image& pill(engine::Scene& scene, std::string name, GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                    engine::Color color) {
    return card(scene, std::move(name), parent, pos, size, color, size.y / 2);
}

engine::Color withAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

engine::Color overWorld(float alpha) { return withAlpha(palette::kBackdrop, alpha); }

void plate(engine::Scene& scene, GameObject& object, float cornerRadius) {
    constexpr float kRim = 2;
    engine::Image* rim = object.getComponent<engine::Image>();
    if (!rim) rim = &flat(object, {}, 0);
    rim->color = withAlpha(palette::kSlateLine, 0.75f);
    rim->cornerRadius = cornerRadius;
    const engine::Vec2 size = object.rect()->size;
    card(scene, object.name + "Face", &object, {}, {size.x - 2 * kRim, size.y - 2 * kRim}, overWorld(),
         cornerRadius - kRim);
}

GameObject& cardOf(GameObject& modalPanel) { return *modalPanel.findChild(modalPanel.name + "Card"); }

float keyCapWidth(std::string_view key) {
    return std::max(kKeyCapHeight, 0.5f * static_cast<float>(kKeyHintFont) * static_cast<float>(key.size()) + 28);
}

GameObject& keyCap(engine::Scene& scene, std::string name, GameObject& parent, std::string key, engine::Vec2 pos) {
    const float width = keyCapWidth(key);
    const std::string keyName = name + "Key";
    engine::Image& cap = card(scene, std::move(name), &parent, pos, {width, kKeyCapHeight}, palette::kText, 8);
    LabelStyle style = figureStyle({width - 8, kKeyCapHeight - 6}, palette::kSlate);
    label(scene, keyName, &cap.gameObject(), std::move(key), {}, kKeyHintFont, style);
    return cap.gameObject();
}

namespace {

// The HUD's own spacing: everything keeps the kit's edge margin; a gap between neighbours.
constexpr float kMargin = kEdgeMargin;
constexpr float kGap = 16;
constexpr float kPauseSize = kThumb;
constexpr engine::Vec2 kStatusSize{480, kThumb};  // as tall as the pause button beside it
// The gun badge and the ammo pill beside it, the pair centred between the thumbs' pads.
constexpr engine::Vec2 kGunBadge{380, 76};
constexpr engine::Vec2 kAmmoSize{220, 76};

void buildHitMarker(engine::Scene& scene, GameObject& control);

void buildKeyHints(engine::Scene& scene, GameObject& control, DesktopControls& desk);

void buildControls(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm, DesktopControls& desk) {
    // The touch controls; each pad names the input control a pointer holds while it is down on
    // the pad. Movement and looking are the free halves of the screen.
    GameObject& control = kit::canvas(scene, "_control");
    ui._control = &control;

    // Under the pads: the crosshair, and the scope view that covers it while the player zooms.
    // The scope lets clicks through, and the pads stay in sight over it: they must still fire
    // and zoom out.
    // The crosshair is a share of the screen's height, as what it aims at is: a soldier 40 m
    // away (about a twenty-fifth of the height at the usual field of view) fits in its open
    // centre on every screen. The rectangle is wider than tall; the sprite is drawn square.
    constexpr float kCrosshairShare = 0.084f;
    GameObject& aim = uiObject(scene, "hudCrosshair", &control, {}, {200, 0});
    engine::RectTransform& aimRect = *aim.rect();
    aimRect.anchorMin = {0.5f, 0.5f - kCrosshairShare / 2};
    aimRect.anchorMax = {0.5f, 0.5f + kCrosshairShare / 2};
    image(aim, "crosshair", 64, 64);
    buildHitMarker(scene, control);
    // The floating movement stick: a ring where the left thumb landed, the knob under it. Shown
    // only while a thumb holds it; it takes no clicks.
    constexpr float kRing = 220, kKnob = 100;
    GameObject& ring = uiObject(scene, "moveStick", &control, {}, {kRing, kRing});
    centreOn(ring, {0, 0}, {});
    flat(ring, withAlpha(palette::kText, 0.16f), kRing / 2);
    GameObject& knob = uiObject(scene, "moveStickKnob", &ring, {}, {kKnob, kKnob});
    flat(knob, withAlpha(palette::kText, 0.45f), kKnob / 2);
    ring.hide();
    auto& stickView = control.addComponent<fps::TouchStickView>();
    stickView.ring = &ring;
    stickView.knob = &knob;
    stickView.radius = (kRing - kKnob) / 2 + 30;

    GameObject& scope = panel(scene, "secondScreen", &control, true);
    image(scope, "scope_overlay", 1920, 1080);
    scope.hide();
    gpm.secondScreen = &scope;

    struct Pad {
        std::string_view name;
        engine::Vec2 corner;  // the screen corner the pad belongs to
        engine::Vec2 centre;  // from that corner
        float diameter;
        const char* caption;
        int fontSize;
    };
    // FIRE sits under the right thumb; the others ring it at arm's length, far enough apart that
    // a thumb on one never touches the next. RUN is for the left thumb, above where it walks.
    constexpr float kSmallPad = kThumb + 18;
    const Pad pads[] = {
        {engine::controls::kFire, {1, 0}, {-190, 170}, 200, "FIRE", 46},
        {engine::controls::kReload, {1, 0}, {-430, 120}, kSmallPad, "RELOAD", kSmallestFont},
        {engine::controls::kJump, {1, 0}, {-400, 310}, kSmallPad, "JUMP", kSmallestFont},
        {engine::controls::kZoom, {1, 0}, {-115, 362}, kSmallPad, "ZOOM", kSmallestFont},
        {engine::controls::kRun, {0, 0}, {200, 290}, kSmallPad, "RUN", kSmallestFont},
    };
    for (const Pad& p : pads) {
        const std::string name(p.name);
        GameObject& pad = uiObject(scene, name, &control, {}, {p.diameter, p.diameter});
        desk.touchOnly.emplace_back(&pad);
        centreOn(pad, p.corner, p.centre);
        pad.addComponent<engine::InputControl>().control = name;
        // A translucent disc with the pad's symbol in its upper half; the caption sits under it.
        const int d = static_cast<int>(p.diameter);
        image(pad, "control_" + name, d, d);
        LabelStyle caption = titleStyle({p.diameter * 0.8f, p.diameter * 0.3f});
        label(scene, name + "Caption", &pad, p.caption, {0, -p.diameter * 0.12f}, p.fontSize, caption);
    }
    buildKeyHints(scene, control, desk);
}

// In the pads' place on a desktop: two small cards of keys, movement in the bottom-left corner and
// the gun in the bottom-right one, each row a key cap and what it does.
void buildKeyHints(engine::Scene& scene, GameObject& control, DesktopControls& desk) {
    struct Row {
        const char* key;
        const char* action;
    };
    struct Hints {
        const char* name;
        engine::Vec2 corner;
        std::vector<Row> rows;
    };
    const Hints cards[] = {
        {"keyHintsMove", {0, 0}, {{"W A S D", "MOVE"}, {"MOUSE", "LOOK"}, {"SHIFT", "RUN"}, {"SPACE", "JUMP"}}},
        {"keyHintsGun", {1, 0}, {{"LEFT CLICK", "FIRE"}, {"RIGHT CLICK", "ZOOM"}, {"R", "RELOAD"}, {"P", "PAUSE"}}},
    };
    constexpr float kRow = kKeyCapHeight + 10;
    constexpr float kPad = 16;
    constexpr float kActionColumn = 150;  // "RELOAD" in the title font
    float capColumn = 0;
    for (const Hints& h : cards)
        for (const Row& r : h.rows) capColumn = std::max(capColumn, keyCapWidth(r.key));
    const float kWidth = kPad + capColumn + 16 + kActionColumn + kPad;
    for (const Hints& h : cards) {
        const float height = kPad * 2 + kRow * static_cast<float>(h.rows.size()) - 10;
        GameObject& c = uiObject(scene, h.name, &control, {}, {kWidth, height});
        pin(c, h.corner, {kMargin, kMargin});
        plate(scene, c, kCardRadius);
        for (std::size_t i = 0; i < h.rows.size(); ++i) {
            const std::string row = std::string(h.name) + "[" + std::to_string(i) + "]";
            const float y = height / 2 - kPad - kKeyCapHeight / 2 - kRow * static_cast<float>(i);
            const std::string key = h.rows[i].key;
            const float capWidth = keyCapWidth(key);
            keyCap(scene, row + "Cap", c, key, {-kWidth / 2 + kPad + capWidth / 2, y});
            LabelStyle action = captionStyle({kActionColumn, kKeyCapHeight}, engine::TextAlign::MiddleLeft);
            action.color = palette::kText;
            label(scene, row + "Action", &c, h.rows[i].action,
                  {-kWidth / 2 + kPad + capColumn + 16 + kActionColumn / 2, y}, kKeyHintFont, action);
        }
        c.hide();
        desk.desktopOnly.emplace_back(&c);
    }
}

// The clock, top middle, on a dark pill: the controller pulses it and turns it red near the end.
void buildClock(engine::Scene& scene, GameObject& canvas, mission::UIManager& ui) {
    engine::Image& back = pill(scene, "timePill", &canvas, {}, {250, 88}, {});
    plate(scene, back.gameObject(), 44);
    pin(back.gameObject(), {0.5f, 1}, {0, 32});
    engine::Text& time = label(scene, "timeText", &back.gameObject(), "", {0, 0}, 60, figureStyle({210, 76}));
    time.gameObject().addComponent<presentation::bubbleEffect>().setEnabled(false);
    ui.timeText = &time;
}

// Top left: the pause button, then one card with the kills and the health bar.
void buildStatus(engine::Scene& scene, GameObject& canvas, mission::UIManager& ui, mission::GamePlayManager& gpm,
                 DesktopControls& desk) {
    engine::Button& pause =
        button(scene, "pauseButton", &canvas, ui, "PauseBtnFun", std::nullopt, {}, {}, {kPauseSize, kPauseSize});
    setLook(pause, Look::Quiet);
    plate(scene, pause.gameObject(), kPauseSize / 2);
    pin(pause.gameObject(), {0, 1}, {kMargin, kMargin + (kStatusSize.y - kPauseSize) / 2});
    icon(scene, "pauseButtonIcon", &pause.gameObject(), engine::kIconPause, {0, 0}, 52);
    pause.shortcut = "P";
    // Under the button on a desktop: the mouse looks in play, so the key is the way in.
    GameObject& cap =
        keyCap(scene, "pauseButtonKeyCap", pause.gameObject(), "P", {0, -kPauseSize / 2 - 12 - kKeyCapHeight / 2});
    cap.hide();
    desk.desktopOnly.emplace_back(&cap);

    GameObject& s = uiObject(scene, "hudStatus", &canvas, {}, kStatusSize);
    plate(scene, s, kCardRadius);
    pin(s, {0, 1}, {kMargin + kPauseSize + kGap, kMargin});
    // Two columns on the card: the kill count on the left, the health bar on the right.
    constexpr float kPad = 24;
    constexpr float kKillsWidth = 130;
    const float left = -kStatusSize.x / 2 + kPad;
    const float killsX = left + kKillsWidth / 2;
    const float dividerX = left + kKillsWidth + kGap;
    const float healthLeft = dividerX + kGap;
    const float healthWidth = kStatusSize.x / 2 - kPad - healthLeft;
    const float healthX = healthLeft + healthWidth / 2;
    constexpr float kCaptionY = 32;
    constexpr float kValueY = -18;

    label(scene, "targetsCaption", &s, "KILLS", {killsX, kCaptionY}, kSmallestFont,
          captionStyle({kKillsWidth, 36}, engine::TextAlign::MiddleLeft));
    LabelStyle kills = figureStyle({kKillsWidth, 56});
    kills.align = engine::TextAlign::MiddleLeft;
    ui.numOfTargets = &label(scene, "numOfTargets", &s, "0/0", {killsX, kValueY}, 52, kills);
    card(scene, "hudStatusDivider", &s, {dividerX, 0}, {2, 72}, palette::kSlateLine, 1);

    label(scene, "throtleCaption", &s, "HEALTH", {healthX, kCaptionY}, kSmallestFont,
          captionStyle({healthWidth, 36}, engine::TextAlign::MiddleLeft));
    GameObject& health = uiObject(scene, "throtle", &s, {healthX, kValueY}, {healthWidth, 24});
    gpm.throtle = &health.addComponent<engine::Slider>();
    // The bar's fill: green while the player is fit, red when a few more hits would end it.
    flat(health, palette::kSuccess, 12);
    health.addComponent<HealthTint>();
}

// Bottom middle, between the thumbs: the gun the player brought, its silhouette at the badge's
// left end and its name beside it; mission setup shows the one in hand.
void buildGunBadges(engine::Scene& scene, GameObject& canvas, mission::GamePlayManager& gpm) {
    constexpr engine::Vec2 kBadge = kGunBadge;
    constexpr float kNameLeft = 150;  // from the badge's left end: the silhouette ends before it
    constexpr float kPad = 24;
    const float nameWidth = kBadge.x - kNameLeft - kPad;
    const float nameX = -kBadge.x / 2 + kNameLeft + nameWidth / 2;
    for (int g = 0; g < fps::kGunCount; ++g) {
        const std::string index = "[" + std::to_string(g) + "]";
        GameObject& b = uiObject(scene, "gunsDetectors" + index, &canvas, {}, kBadge);
        pin(b, {0.5f, 0}, {-(kGap + kAmmoSize.x) / 2, kMargin});
        image(b, "gun_badge_" + std::to_string(g), static_cast<int>(kBadge.x), static_cast<int>(kBadge.y));
        LabelStyle name = titleStyle({nameWidth, 44});
        name.align = engine::TextAlign::MiddleLeft;
        name.shadow = false;
        label(scene, "gunBadgeName" + index, &b, std::string(fps::gunSpec(g).name), {nameX, 0}, kSmallestFont, name);
        b.hide();
        gpm.gunsDetectors.push_back(&b);
    }
}

// Right of the gun badge: the rounds in the magazine and the spare ones, in the figure font.
void buildAmmo(engine::Scene& scene, GameObject& canvas) {
    constexpr engine::Vec2 kSize = kAmmoSize;
    engine::Image& back = pill(scene, "ammoPill", &canvas, {}, kSize, {});
    plate(scene, back.gameObject(), kSize.y / 2);
    pin(back.gameObject(), {0.5f, 0}, {(kGunBadge.x + kGap) / 2, kMargin});
    LabelStyle figure = figureStyle({kSize.x - 40, kSize.y - 16});
    figure.shadow = false;
    engine::Text& ammo = label(scene, "ammoText", &back.gameObject(), "", {0, 0}, 44, figure);
    ammo.gameObject().addComponent<fps::AmmoCounter>().label = &ammo;
}

// Round the crosshair: four short strokes making an X, shown for a moment when a shot hurt a
// soldier. Under the pads, like the crosshair.
void buildHitMarker(engine::Scene& scene, GameObject& control) {
    GameObject& marker = uiObject(scene, "hudHitMarker", &control, {}, {90, 90});
    constexpr float kArm = 22, kOut = 26;
    for (int i = 0; i < 4; ++i) {
        const float sx = (i % 2) ? 1.0f : -1.0f, sy = (i / 2) ? 1.0f : -1.0f;
        GameObject& stroke =
            uiObject(scene, "hudHitMarkerStroke" + std::to_string(i), &marker, {sx * kOut, sy * kOut}, {kArm, 6});
        stroke.transform().setLocalRotation(engine::Quat::euler(0, 0, sx * sy * 45));
        flat(stroke, palette::kText, 3);
    }
    marker.hide();
    control.addComponent<presentation::HitMarker>().marker = &marker;
}

// A red pulse over the whole view when the player is hurt, and a red bar along the edge the
// shot came from (top: ahead, bottom: behind). They let every touch through.
void buildDamageFeedback(engine::Scene& scene, GameObject& canvas) {
    const engine::Color red{0.86f, 0.1f, 0.08f, 0.0f};
    GameObject& flash = panel(scene, "hudDamageFlash", &canvas, false);
    auto& tint = flat(flash, red, 0);
    auto& feedback = canvas.addComponent<presentation::DamageFlash>();
    feedback.flash = &tint;
    struct Edge {
        const char* name;
        engine::Vec2 anchor;
        engine::Vec2 size;
    };
    const Edge edges[] = {{"hudDamageHintFront", {0.5f, 1}, {520, 26}},
                          {"hudDamageHintRight", {1, 0.5f}, {26, 420}},
                          {"hudDamageHintBack", {0.5f, 0}, {520, 26}},
                          {"hudDamageHintLeft", {0, 0.5f}, {26, 420}}};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& hint = uiObject(scene, edges[i].name, &canvas, {}, edges[i].size);
        pin(hint, edges[i].anchor, {12, 12});
        flat(hint, withAlpha(red, 0.7f), 13);
        hint.hide();
        feedback.hints[i] = &hint;
    }
}

void buildCanvas(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm, DesktopControls& desk) {
    GameObject& canvas = kit::canvas(scene, "_canvas");
    ui._canvas = &canvas;

    buildClock(scene, canvas, ui);
    buildStatus(scene, canvas, ui, gpm, desk);
    buildGunBadges(scene, canvas, gpm);
    buildAmmo(scene, canvas);
    buildDamageFeedback(scene, canvas);
}

}  // namespace

void buildHud(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm) {
    auto& desk = scene.create("desktopControls").addComponent<DesktopControls>();
    buildControls(scene, ui, gpm, desk);
    buildCanvas(scene, ui, gpm, desk);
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
