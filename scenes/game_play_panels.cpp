// game_play_panels.cpp: the mission's panels over the HUD: pause, the exit prompt, the revive
// offer, the ad break and loading cards, and the two win panels that slide in.
//
// Each modal panel is a scrim that takes every click with a centred card; positions on a panel
// are from the card's centre, in reference pixels, Y up.
#include <string>

#include "advertising/screen_ads.h"
#include "mission/ui_manager.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui.h"
#include "presentation/coin_update.h"
#include "progress/coin_amounts.h"
#include "progress/coins.h"
#include "scenes/game_play_parts.h"
#include "scenes/graphics_settings_control.h"
#include "scenes/look_settings_control.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using namespace kit;
namespace palette = engine::palette;

namespace {

constexpr engine::Vec2 kWideButton{400, kThumb};
constexpr float kIconSize = 48;
constexpr float kIconPad = 32;  // from a button's left end to its icon

// A modal panel with its heading `titleY` above the card's centre.
GameObject& titledModal(engine::Scene& scene, const std::string& name, GameObject& parent, engine::Vec2 cardSize,
                        std::string title, float titleY, int fontSize = 80, engine::Color color = palette::kText) {
    GameObject& p = modal(scene, name, &parent, cardSize);
    label(scene, name + "Title", &p, std::move(title), {0, titleY}, fontSize,
          titleStyle({cardSize.x - 80, static_cast<float>(fontSize) * 1.25f}, color));
    return p;
}

// An icon at the left end of a button, in the colour of its caption.
void leadingIcon(engine::Scene& scene, engine::Button& button, std::string_view glyph) {
    GameObject& b = button.gameObject();
    const engine::Vec2 size = b.rect()->size;
    const engine::Text* caption = b.getComponent<engine::Text>();
    icon(scene, b.name + "Icon", &b, glyph, {-size.x / 2 + kIconPad + kIconSize / 2, 0}, kIconSize,
         caption ? caption->color : palette::kText);
}

// A settings switch: its name at the left of the button, its state on a pill at the right end.
LookSettingsControl::Switch switchButton(engine::Scene& scene, const std::string& name, GameObject& parent,
                                         LookSettingsControl& look, std::string operation, std::string caption,
                                         engine::Vec2 pos, engine::Vec2 size) {
    constexpr float kPad = 28;
    constexpr engine::Vec2 kPill{120, 60};
    engine::Button& b = button(scene, name, &parent, look, std::move(operation), std::nullopt, {}, pos, size);
    GameObject& o = b.gameObject();
    const float captionWidth = size.x - 3 * kPad - kPill.x;
    LabelStyle left = titleStyle({captionWidth, 60});
    left.align = engine::TextAlign::MiddleLeft;
    left.shadow = false;
    label(scene, name + "Caption", &o, std::move(caption), {-size.x / 2 + kPad + captionWidth / 2, 0}, 40, left);
    engine::Image& pill =
        card(scene, name + "State", &o, {size.x / 2 - kPad - kPill.x / 2, 0}, kPill, palette::kSlate, kPill.y / 2);
    LabelStyle state = titleStyle({kPill.x - 16, kPill.y - 12});
    state.shadow = false;
    engine::Text& text = label(scene, name + "StateText", &pill.gameObject(), "OFF", {}, kSmallestFont, state);
    return {&text, &pill};
}

// The pause card: the mission's actions in the left column, the look settings in the right one,
// row for row, so neither column crowds the other at any screen size; the graphics setting
// across both under them.
void buildPause(engine::Scene& scene, GameObject& overlay, mission::UIManager& ui) {
    ui.pauseMenu = &titledModal(scene, "pauseMenu", overlay, {1160, 910}, "PAUSED", 325);
    constexpr engine::Vec2 kSize{420, kThumb};
    constexpr float kLeft = -270, kRight = 270;
    constexpr float kRows[] = {115, 115 - kSize.y - 18, 115 - 2 * (kSize.y + 18), 115 - 3 * (kSize.y + 18)};
    engine::Button& resume = primaryButton(scene, "resumeButton", ui.pauseMenu, ui, "Resume", std::nullopt, "RESUME",
                                           {kLeft, kRows[0]}, kSize);
    leadingIcon(scene, resume, engine::kIconPlay);
    resume.shortcut = std::string("P");  // the key that paused resumes
    button(scene, "restartButton", ui.pauseMenu, ui, "Restart", std::nullopt, "RESTART", {kLeft, kRows[1]}, kSize);
    engine::Button& home =
        button(scene, "homeButton", ui.pauseMenu, ui, "Home", std::nullopt, "HOME", {kLeft, kRows[2]}, kSize);
    leadingIcon(scene, home, engine::kIconBack);

    // The settings live on the always-shown overlay, so they reach the player before any pause.
    auto& look = overlay.addComponent<LookSettingsControl>();
    // Look speed: its caption and value over the row, a bar between a minus and a plus in it.
    constexpr float kStepSize = kThumb;
    constexpr float kCaptionY = kRows[0] + kSize.y / 2 + 26;
    label(scene, "lookSpeedCaption", ui.pauseMenu, "LOOK SPEED", {kRight - 60, kCaptionY}, kSmallestFont,
          captionStyle({300, 40}, engine::TextAlign::MiddleLeft));
    LabelStyle value = figureStyle({120, 40});
    value.align = engine::TextAlign::MiddleRight;
    look.speedValue =
        &label(scene, "lookSpeedValue", ui.pauseMenu, "", {kRight + 150, kCaptionY}, kSmallestFont, value);
    engine::Button& slower = button(scene, "lookSlowerButton", ui.pauseMenu, look, "SensitivityDown", std::nullopt, "-",
                                    {kRight - kSize.x / 2 + kStepSize / 2, kRows[0]}, {kStepSize, kStepSize});
    setLook(slower, Look::Quiet);
    engine::Button& faster = button(scene, "lookFasterButton", ui.pauseMenu, look, "SensitivityUp", std::nullopt, "+",
                                    {kRight + kSize.x / 2 - kStepSize / 2, kRows[0]}, {kStepSize, kStepSize});
    setLook(faster, Look::Quiet);
    // A bare minus and plus read small at a caption's size.
    for (engine::Button* step : {&slower, &faster}) step->gameObject().getComponent<engine::Text>()->fontSize = 64;
    GameObject& bar =
        uiObject(scene, "lookSpeedBar", ui.pauseMenu, {kRight, kRows[0]}, {kSize.x - 2 * kStepSize - 40, 20});
    look.speedBar = &bar.addComponent<engine::Slider>();
    flat(bar, palette::kAccent, 10);

    look.invertSwitch = switchButton(scene, "invertYButton", *ui.pauseMenu, look, "ToggleInvertY", "INVERT Y",
                                     {kRight, kRows[1]}, kSize);
    look.assistSwitch = switchButton(scene, "aimAssistButton", *ui.pauseMenu, look, "ToggleAimAssist", "AIM ASSIST",
                                     {kRight, kRows[2]}, kSize);
    graphicsRow(scene, overlay, *ui.pauseMenu, {0, kRows[3]}, kRight - kLeft + kSize.x);
}

void buildExitPrompt(engine::Scene& scene, GameObject& overlay, mission::UIManager& ui) {
    ui.exitpanel = &titledModal(scene, "exitpanel", overlay, {860, 500}, "LEAVE THE MISSION?", 150, 64);
    label(scene, "exitpanelLine", ui.exitpanel, "The clock and the kills of this mission will be lost.", {0, 40},
          kSmallestFont, sentenceStyle({760, 100}, palette::kTextMuted));
    // Staying is the safe answer, so it is the one Enter gives.
    button(scene, "yesButton", ui.exitpanel, ui, "Yes", std::nullopt, "YES", {-170, -130}, {300, kThumb});
    primaryButton(scene, "noButton", ui.exitpanel, ui, "No", std::nullopt, "NO", {170, -130}, {300, kThumb});
}

// A notice line at the foot of the revive card, on a red pill: what stopped the revive.
void reviveNotice(engine::Scene& scene, const std::string& name, GameObject& notice, std::string line) {
    pill(scene, name + "Pill", &notice, {0, -300}, {900, 64}, withAlpha(palette::kDanger, 0.92f));
    label(scene, name + "Line", &notice, std::move(line), {0, -300}, kSmallestFont, sentenceStyle({840, 52}));
}

void buildReviveOffer(engine::Scene& scene, GameObject& overlay, mission::UIManager& ui) {
    // Tall enough that the close cross in its corner stays clear of the heading.
    constexpr engine::Vec2 kCard{1040, 800};
    GameObject& p = titledModal(scene, "rebirthPanel", overlay, kCard, "YOU ARE DOWN", 185, 84, palette::kDanger);
    ui.rebirthPanel = &p;
    GameObject& card = cardOf(p);
    label(scene, "rebirthOffer", &p, "Get back into the fight?", {0, 100}, 36,
          sentenceStyle({800, 50}, palette::kTextMuted));

    // The wallet in the card's top-left corner, the close cross in its top-right one.
    engine::Text& coins = coinCounter(scene, "rebirthCoins", &card, {28, 28});
    GameObject& wallet = *coins.gameObject().parent();
    pin(wallet, {0, 1}, {28, 28});
    wallet.getComponent<engine::Image>()->color = palette::kSlateRaised;
    coins.gameObject().addComponent<presentation::CoinUpdate>().coin = &coins;
    engine::Button& cross =
        button(scene, "crossButton", &card, ui, "CrossPanel", std::nullopt, "X", {}, {kThumb, kThumb});
    setLook(cross, Look::Quiet);
    cross.gameObject().getComponent<engine::Image>()->cornerRadius = kThumb / 2;
    pin(cross.gameObject(), {1, 1}, {28, 28});

    // The two ways back: a video (the free one, so the main action) or coins.
    engine::Button& watch =
        primaryButton(scene, "watchAdButton", &p, ui, "WatchAdToLive", std::nullopt, {}, {-215, 0}, kWideButton);
    GameObject& w = watch.gameObject();
    icon(scene, "watchAdButtonIcon", &w, engine::kIconPlay, {-kWideButton.x / 2 + kIconPad + kIconSize / 2, 0},
         kIconSize, palette::kTextOnAccent);
    // Captions on buttons carry no drop shadow: on the accent it reads as a doubled letter.
    LabelStyle watchCaption = titleStyle({280, 60}, palette::kTextOnAccent);
    watchCaption.shadow = false;
    label(scene, "watchAdButtonCaption", &w, "WATCH VIDEO", {30, 0}, 42, watchCaption);

    engine::Button& spend =
        button(scene, "spendMoneyButton", &p, ui, "SpendMoney", std::nullopt, {}, {215, 0}, kWideButton);
    GameObject& s = spend.gameObject();
    // "REVIVE", the coin, the price: one group around the button's middle.
    LabelStyle revive = titleStyle({130, 60});
    revive.align = engine::TextAlign::MiddleRight;
    revive.shadow = false;
    label(scene, "spendMoneyButtonCaption", &s, "REVIVE", {-75, 0}, 42, revive);
    icon(scene, "spendMoneyButtonIcon", &s, engine::kIconCoin, {14, 0}, 44, palette::kCoin);
    LabelStyle price = figureStyle({100, 60}, palette::kCoin);
    price.align = engine::TextAlign::MiddleLeft;
    label(scene, "spendMoneyButtonPrice", &s, std::to_string(progress::kReviveCost), {96, 0}, 42, price);

    engine::Button& decline =
        button(scene, "noAdButton", &p, ui, "NoAd", std::nullopt, "NO, THANKS", {0, -165}, {320, kThumb});
    setLook(decline, Look::Quiet);

    ui.rebirthCash = &panel(scene, "rebirthCash", &p);
    reviveNotice(scene, "rebirthCash", *ui.rebirthCash,
                 "Not enough coins: a revive needs more than " + progress::coinLabel(progress::kReviveCost));
    ui.rebirthNetwork = &panel(scene, "rebirthNetwork", &p);
    reviveNotice(scene, "rebirthNetwork", *ui.rebirthNetwork, "No internet connection. Try again later.");
    ui.rebirthVideo = &panel(scene, "rebirthVideo", &p);
    reviveNotice(scene, "rebirthVideo", *ui.rebirthVideo, std::string(advertising::kNoVideoReadyText));
}

// A small modal card with a heading and a muted line under it.
GameObject& notice(engine::Scene& scene, const std::string& name, GameObject& overlay, std::string title,
                   std::string line) {
    GameObject& p = titledModal(scene, name, overlay, {780, 280}, std::move(title), 36, 72);
    label(scene, name + "Line", &p, std::move(line), {0, -64}, kSmallestFont,
          sentenceStyle({720, 50}, palette::kTextMuted));
    return p;
}

// A win panel resting above the screen, where the kill hook's spring tween fetches it from: a
// banner with three stars along its top edge, the heading on its olive upper half.
GameObject& winPanel(engine::Scene& scene, const std::string& name, GameObject& parent, std::string title,
                     std::string line) {
    // Narrow enough to stay clear of the pads while it is on screen.
    constexpr engine::Vec2 kBanner{860, 300};
    // Far enough up to stay out of sight on the tallest canvas (a 4:3 tablet's is 1440 high).
    GameObject& p = uiObject(scene, name, &parent, {0, 1200}, kBanner);
    image(p, name + "_banner", static_cast<int>(kBanner.x), static_cast<int>(kBanner.y));
    label(scene, name + "Title", &p, std::move(title), {0, 70}, 92, titleStyle({780, 100}));
    label(scene, name + "Line", &p, std::move(line), {0, -75}, 38, sentenceStyle({760, 56}, palette::kTextMuted));
    return p;
}

}  // namespace

void buildPanels(engine::Scene& scene, mission::UIManager& ui) {
    // Its own canvas, always shown: the exit prompt and the revive offer must be seen even while
    // the level 1 intro has the HUD canvas hidden.
    GameObject& overlay = kit::canvas(scene, "overlayCanvas");
    buildPause(scene, overlay, ui);
    buildExitPrompt(scene, overlay, ui);
    buildReviveOffer(scene, overlay, ui);
    graphicsNotice(scene, overlay);
    ui.adsbreak = &notice(scene, "adsbreak", overlay, "AD BREAK", "The mission ends after a short break.");
    ui.loading = &notice(scene, "loading", overlay, "LOADING...", "One moment, please.");
    ui.missionComplete = &winPanel(scene, "missionComplete", overlay, "MISSION COMPLETE", "Every target is down.");
    ui.welplayed = &winPanel(scene, "welplayed", overlay, "WELL PLAYED!", "You have finished the training.");
}

}  // namespace scenes::game_play
