// game_over_scene.cpp: the results screen "Game Over".
//
// Each outcome panel carries its own headline in its own colour (won: green with stars; killed:
// red; time's up: the accent) over the shared figures and actions; OutcomeActions makes the
// outcome's main action (Next after a win, else Restart; Restart too after the last level, where
// Next is off) the accent one.
#include <string>

#include "advertising/screen_ads.h"
#include "mission/game_over.h"
#include "platform/engine/palette.h"
#include "presentation/bubble_fast.h"
#include "scenes/banner_clearance.h"
#include "scenes/music.h"
#include "scenes/outcome_actions.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

using namespace kit;

namespace {

namespace palette = engine::palette;

// From the top: the outcome's badge, its headline and line, the figures, the actions; the ad
// break note above them all hangs under the banner.
constexpr float kBadgeY = 285;
constexpr float kHeadlineY = 160;
constexpr float kLineY = 65;
constexpr float kTilesY = -65;
constexpr float kActionsY = -240;
constexpr float kToastY = -490;  // under the skip button, never over it
constexpr engine::Vec2 kTileSize{320, 180};
constexpr engine::Vec2 kActionSize{320, kPulsingHeight};  // Next and Restart pulse

// An outcome panel: its badge above (built by the caller), the headline and one line under it.
engine::GameObject& outcome(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                            std::string title, std::string line, engine::Color color) {
    engine::GameObject& p = panel(scene, name, &canvas);
    label(scene, name + "Title", &p, std::move(title), {0, kHeadlineY}, 124, titleStyle({1500, 130}, color));
    label(scene, name + "Line", &p, std::move(line), {0, kLineY}, 36, sentenceStyle({1100, 50}, palette::kTextMuted));
    return p;
}

// A round badge in the outcome's colour holding a short mark.
void badge(engine::Scene& scene, engine::GameObject& outcomePanel, const std::string& name, engine::Color color,
           std::string mark, const LabelStyle& style, int fontSize) {
    engine::Image& disc = card(scene, name, &outcomePanel, {0, kBadgeY}, {120, 120}, color, 60);
    label(scene, name + "Mark", &disc.gameObject(), std::move(mark), {}, fontSize, style);
}

// A figure tile: the muted caption on top, the figure under it (both named as before).
engine::Text& tile(engine::Scene& scene, engine::GameObject& canvas, std::string tileName, std::string captionName,
                   std::string caption, std::string figureName, std::string figure, float x, float figureX = 0) {
    card(scene, std::move(tileName), &canvas, {x, kTilesY}, kTileSize);
    label(scene, std::move(captionName), &canvas, std::move(caption), {x, kTilesY + 50}, kSmallestFont,
          captionStyle({280, 44}));
    return label(scene, std::move(figureName), &canvas, std::move(figure), {x + figureX, kTilesY - 35}, 64,
                 figureStyle({kTileSize.x - 40 - 2 * figureX, 76}));
}

}  // namespace

void buildGameOverScene(engine::Scene& scene) {
    engine::GameObject& canvas = kit::canvas(scene, "Canvas");
    scene.create("bannerClearance").addComponent<BannerClearance>().screens.emplace_back(&canvas);
    backdrop(scene, "resultsBackdrop", &canvas);
    engine::GameObject& controller = scene.create("GameOver");
    auto& go = controller.addComponent<mission::GameOver>();

    go.levelComplete = &outcome(scene, canvas, "levelComplete", "MISSION COMPLETE",
                                "Area clear. Your squad is ready for the next mission.", palette::kSuccess);
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        icon(scene, "levelCompleteStar[" + std::to_string(i) + "]", go.levelComplete, engine::kIconStar,
             {static_cast<float>(i - 1) * 120, middle ? kBadgeY : kBadgeY - 14}, middle ? 110.0f : 84.0f,
             palette::kCoin);
    }
    go.crash =
        &outcome(scene, canvas, "crash", "YOU WERE KILLED", "Regroup and try the mission again.", palette::kDanger);
    badge(scene, *go.crash, "crashBadge", palette::kDanger, "X", titleStyle({100, 100}), 84);
    go.timeUp = &outcome(scene, canvas, "timeUp", "TIME'S UP", "The clock ran out before the last target fell.",
                         palette::kAccent);
    badge(scene, *go.timeUp, "timeUpBadge", palette::kAccent, "0:00", figureStyle({100, 60}, palette::kTextOnAccent),
          44);

    // The coin figure is the player's total; the icon sits left of it in the tile.
    go.earning = &tile(scene, canvas, "coinsTile", "earningCaption", "COINS", "earning", "$ 0", -360, 28);
    go.earning->color = palette::kCoin;
    icon(scene, "earningIcon", &canvas, engine::kIconCoin, {-360 - 112, kTilesY - 35}, 52, palette::kCoin);
    go.time = &tile(scene, canvas, "timeTile", "timeCaption", "TIME LEFT", "time", "0 sec", 0);
    go.accuracy = &tile(scene, canvas, "accuracyTile", "accuracyCaption", "ACCURACY", "accuracy", "0 %", 360);

    // Next and Restart pulse only when the outcome asks for it.
    engine::Button& next =
        button(scene, "nextButton", &canvas, go, "NextBtnFun", std::nullopt, "NEXT", {360, kActionsY}, kActionSize);
    next.gameObject().addComponent<presentation::BubbleFast>().setEnabled(false);
    // Only a win opens the next level, and only a win makes Next usable.
    next.interactable = false;
    go.nextButton = &next.gameObject();
    engine::Button& restart =
        button(scene, "restart", &canvas, go, "RestartBtnFun", std::nullopt, "RESTART", {0, kActionsY}, kActionSize);
    restart.gameObject().addComponent<presentation::BubbleFast>().setEnabled(false);
    go.restart = &restart.gameObject();
    engine::Button& home =
        button(scene, "homeButton", &canvas, go, "HomeBtnFun", std::nullopt, "HOME", {-360, kActionsY}, kActionSize);
    setLook(home, Look::Quiet);
    // _hidebutton[0] is the skip-level button; _hidebutton[1] is Next's own button (object nextButton).
    engine::Button& skip = button(scene, "_hidebutton[0]", &canvas, go, "SkipLevel", std::nullopt, "SKIP LEVEL (VIDEO)",
                                  {0, kActionsY - kThumb - 18}, {460, kThumb});
    skip.gameObject().getComponent<engine::Text>()->fontSize = 36;
    setLook(skip, Look::Quiet);
    icon(scene, "skipIcon", &skip.gameObject(), engine::kIconPlay, {-170, 0}, 40, palette::kText);
    go._hidebutton = {&skip, &next};

    auto& actions = scene.create("OutcomeActions").addComponent<OutcomeActions>();
    actions.rules = {
        {go.levelComplete, &next}, {go.levelComplete, &restart}, {go.crash, &restart}, {go.timeUp, &restart}};

    // The ad break is a note at the top for its three seconds, not a modal: the results stay usable.
    go.adsbreakText = &panel(scene, "adsbreakText", &canvas);
    engine::Image& note = card(scene, "adsbreakNote", go.adsbreakText, {}, {360, 64}, palette::kSlateRaised, 32);
    pinUnderBanner(note.gameObject(), 0.5f);
    label(scene, "adsbreakCaption", &note.gameObject(), "Ad break...", {0, 0}, kSmallestFont, captionStyle({320, 50}));
    go.netproblem = &panel(scene, "netproblem", &canvas);
    engine::Image& toast = card(scene, "netproblemToast", go.netproblem, {0, kToastY}, {900, 60}, palette::kDanger, 30);
    label(scene, "netproblemCaption", &toast.gameObject(), "No internet connection. Try again later.", {0, 0},
          kSmallestFont, sentenceStyle({840, 50}));
    go.novideo = &panel(scene, "novideo", &canvas);
    engine::Image& wait = card(scene, "novideoToast", go.novideo, {0, kToastY}, {900, 60}, palette::kSlateRaised, 30);
    label(scene, "novideoCaption", &wait.gameObject(), std::string(advertising::kNoVideoReadyText), {0, 0},
          kSmallestFont, sentenceStyle({840, 50}));
    go.loading = &modal(scene, "loading", &canvas, {640, 220});
    label(scene, "loadingCaption", go.loading, "LOADING...", {0, 0}, 64, titleStyle({560, 90}));

    engine::AudioSource& click = sound(scene, "clip", &canvas, "click", 0.2f);
    click.gameObject().hide();  // shown by the first click
    go.clip = &click;
    // The mission's track fades out under the results and their own stings.
    musicCue(scene, nullptr, "");
}

}  // namespace scenes
