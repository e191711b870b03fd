// level_selection_scene.cpp: the level selection screen "Level Selection".
#include <cstddef>
#include <string>

#include "menus/level_selection_new.h"
#include "platform/engine/ui.h"
#include "presentation/typing.h"
#include "presentation/typing1.h"
#include "progress/coin_amounts.h"
#include "scenes/banner_clearance.h"
#include "scenes/chosen_level_view.h"
#include "scenes/level_table.h"
#include "scenes/map_table.h"
#include "scenes/music.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

using namespace kit;

namespace {

namespace palette = engine::palette;

// The grid of six by five on the left, the card of the chosen level on the right; together they
// span the reference width, centred.
constexpr int kColumns = 6;
constexpr engine::Vec2 kLevelButtonSize{180, 132};
constexpr float kColumnStep = 200;
constexpr float kRowStep = 144;
constexpr int kRows = (kLevelCount + kColumns - 1) / kColumns;
constexpr engine::Vec2 kGridAt{-330, -80};  // under the title row, above the message lines
constexpr engine::Vec2 kGridSize{kColumnStep * (kColumns - 1) + kLevelButtonSize.x,
                                 kRowStep*(kRows - 1) + kLevelButtonSize.y};
constexpr engine::Vec2 kCardAt{610, kGridAt.y};
constexpr engine::Vec2 kCardSize{600, kGridSize.y};

engine::Vec2 onCard(engine::Vec2 local) { return {kCardAt.x + local.x, kCardAt.y + local.y}; }

engine::Vec2 levelButtonPosition(int index) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kColumnStep,
            ((kRows - 1) / 2.0f - static_cast<float>(row)) * kRowStep};
}

// Level `index` + 1: locked as the scene opens (not interactable, lock overlay shown, highlight
// off); the controller opens the unlocked ones on creation. The caption starts as the level's
// number, which the locked buttons keep. Caption and lock carry the button's index in their names,
// so a script can check one level's caption (`expect-label "caption[0]" TUTORIAL`).
// The big number hangs under the caption, so the lock's dimming covers it too.
engine::Button& levelButton(engine::Scene& scene, engine::GameObject& grid, menus::LevelSelectionNew& screen,
                            ChosenLevelView& view, int index) {
    const int level = index + 1;
    const std::string n = std::to_string(index);
    engine::GameObject& object =
        uiObject(scene, "levelButton[" + n + "]", &grid, levelButtonPosition(index), kLevelButtonSize);
    auto& face = object.addComponent<engine::Image>();
    face.color = palette::kSlateRaised;
    face.cornerRadius = kButtonRadius;
    auto& button = object.addComponent<engine::Button>();
    button.interactable = false;
    button.bind(screen, "LoadLevel", level);
    object.addComponent<engine::Animator>().setEnabled(false);

    engine::Text& caption = label(scene, "caption[" + n + "]", &object, "LEVEL " + std::to_string(level), {0, -42},
                                  kSmallestFont, captionStyle({160, 38}));
    caption.gameObject().addComponent<presentation::Typing1>();
    view.numbers[static_cast<std::size_t>(index)] = &label(scene, "number[" + n + "]", &caption.gameObject(),
                                                           std::to_string(level), {0, 62}, 64, figureStyle({160, 72}));

    engine::GameObject& lock = uiObject(scene, "lock[" + n + "]", &object, {}, kLevelButtonSize);
    auto& shade = lock.addComponent<engine::Image>();
    shade.color = {palette::kBackdrop.r, palette::kBackdrop.g, palette::kBackdrop.b, 0.62f};
    shade.cornerRadius = kButtonRadius;
    // The lock is pressed where the locked button itself cannot be; each carries its level so a
    // script can press one lock among many.
    lock.addComponent<engine::Button>().bind(screen, "LockClick", level);
    icon(scene, "lockIcon[" + n + "]", &lock, engine::kIconLock, {58, 40}, 44, palette::kTextMuted);
    // The map the level plays on: a bar of its colour along the top, as in the legend above the
    // grid, over the lock, so a locked level still tells where it is fought. It takes no clicks.
    // (After the lock: the controller finds the caption and the lock as the first two children.)
    card(scene, "mapBadge[" + n + "]", &object, {0, kLevelButtonSize.y / 2 - 12}, {kLevelButtonSize.x - 36, 10},
         mapOfLevel(level).badge, 5)
        .raycastTarget = false;
    return button;
}

// The card beside the grid: the chosen level, what it asks for, and the actions that start it.
void buildChosenCard(engine::Scene& scene, engine::GameObject& canvas, menus::LevelSelectionNew& screen,
                     ChosenLevelView& view) {
    engine::GameObject& info =
        card(scene, "chosenLevelCard", &canvas, kCardAt, kCardSize, palette::kSlate, kModalRadius).gameObject();
    view.kicker =
        &label(scene, "chosenLevelKicker", &info, "NEXT MISSION", {0, 310}, kSmallestFont, captionStyle({500, 44}));
    view.title = &label(scene, "chosenLevelTitle", &info, "", {0, 220}, 110, titleStyle({520, 120}));
    card(scene, "chosenLevelRule", &info, {0, 145}, {120, 8}, palette::kAccent, 4);
    view.target = &label(scene, "chosenLevelTarget", &info, "", {0, 60}, 38, sentenceStyle({500, 110}));
    view.clock =
        &label(scene, "chosenLevelClock", &info, "", {0, -30}, 36, figureStyle({500, 50}, palette::kTextMuted));

    engine::Button& unlock = button(scene, "unlockLevelButton", &canvas, screen, "UnlockLevel", std::nullopt,
                                    "UNLOCK NEXT LEVEL (VIDEO)", onCard({0, -135}), {520, kThumb});
    unlock.gameObject().getComponent<engine::Text>()->fontSize = kSmallestFont;
    icon(scene, "unlockLevelIcon", &unlock.gameObject(), engine::kIconPlay, {-220, 0}, 40, palette::kText);
    engine::Button& play = primaryButton(scene, "playButton", &canvas, screen, "PlayLevel", std::nullopt, "PLAY",
                                         onCard({0, -135 - kThumb - 13}), {520, kThumb});
    play.gameObject().getComponent<engine::Text>()->fontSize = 60;
    icon(scene, "playIcon", &play.gameObject(), engine::kIconPlay, {-90, 0}, 56, palette::kTextOnAccent);
}

// Which levels play on which map, over the grid: the map's colour bar and its name with its levels.
// It takes the grid's width right of the back button, which hangs down beside the title.
constexpr float kLegendLeft = -700;
constexpr float kLegendRight = kGridAt.x + kGridSize.x / 2;

void buildMapLegend(engine::Scene& scene, engine::GameObject& canvas) {
    constexpr float kEntryWidth = (kLegendRight - kLegendLeft) / 3;
    engine::GameObject& legend =
        uiObject(scene, "mapLegend", &canvas, {(kLegendLeft + kLegendRight) / 2, kGridAt.y + kGridSize.y / 2 + 26},
                 {kLegendRight - kLegendLeft, 40});
    for (std::size_t i = 0; i < kMaps.size(); ++i) {
        const MapInfo& m = kMaps[i];
        const float x = (static_cast<float>(i) - 1) * kEntryWidth;
        const std::string n = std::to_string(i);
        const float left = x - kEntryWidth / 2;
        card(scene, "mapLegendBadge[" + n + "]", &legend, {left + 14, 0}, {24, 10}, m.badge, 5).raycastTarget = false;
        // Left-aligned from just past the bar, with the entry's whole width for the smallest font.
        constexpr float kTextWidth = kEntryWidth - 32;
        label(scene, "mapLegendName[" + n + "]", &legend,
              std::to_string(m.firstLevel) + "-" + std::to_string(m.lastLevel) + " " + std::string(m.name),
              {left + 32 + kTextWidth / 2, 0}, kSmallestFont,
              captionStyle({kTextWidth, 40}, engine::TextAlign::MiddleLeft));
    }
}

// A modal with one line in the title font, for the short waits (ad break, loading).
engine::GameObject& waitCard(engine::Scene& scene, std::string name, engine::GameObject& canvas, std::string labelName,
                             std::string text) {
    engine::GameObject& p = modal(scene, std::move(name), &canvas, {640, 220});
    label(scene, std::move(labelName), &p, std::move(text), {0, 0}, 64, titleStyle({560, 90}));
    return p;
}

}  // namespace

void buildLevelSelectionScene(engine::Scene& scene) {
    // The canvas comes first, so every label's typing component is ready before the controller
    // types the captions on its creation.
    engine::GameObject& canvas = kit::canvas(scene, "Canvas");
    scene.create("bannerClearance").addComponent<BannerClearance>().screens.emplace_back(&canvas);
    backdrop(scene, "levelBackdrop", &canvas);
    auto& screen = scene.create("LevelSelectionNew").addComponent<menus::LevelSelectionNew>();
    auto& view = scene.create("ChosenLevelView").addComponent<ChosenLevelView>();
    view.screen = &screen;

    // The title sits level with the back button and the coins, which hang under the banner.
    label(scene, "title", &canvas, "SELECT LEVEL", {0, 375}, 72, titleStyle({600, 76}));
    engine::GameObject& grid = uiObject(scene, "levelGrid", &canvas, kGridAt, kGridSize);
    for (int i = 0; i < kLevelCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        screen.levelButton[index] = &levelButton(scene, grid, screen, view, i);
        screen.numberOfTargets[index] = kLevelTargets[index];
    }
    buildChosenCard(scene, canvas, screen, view);
    buildMapLegend(scene, canvas);

    screen.messages = {"No internet connection. Connect and try again.",
                       "This level is locked. Win the level before it, or unlock it with a video."};
    // Messages are typed under the grid; the outline keeps them readable over anything.
    LabelStyle message = sentenceStyle({kGridSize.x, 44});
    message.overflow = engine::TextOverflow::Shrink;
    engine::Text& network = label(scene, "networkpb", &canvas, "", {kGridAt.x, -458}, kSmallestFont, message);
    network.outlineWidth = 3;
    network.gameObject().addComponent<presentation::Typing>();
    screen.networkpb = &network.gameObject();
    engine::Text& locked = label(scene, "LockLvlText", &canvas, "", {kGridAt.x, -502}, kSmallestFont, message);
    locked.outlineWidth = 3;
    locked.gameObject().addComponent<presentation::Typing>();
    screen.LockLvlText = &locked.gameObject();

    screen.youhave = &coinCounter(scene, "youhave", &canvas, {kEdgeMargin, kEdgeMargin}, kThumb);
    pinUnderBanner(*screen.youhave->gameObject().parent(), 1, kEdgeMargin);
    engine::Button& freeCoins = button(scene, "freeCoinsButton", &canvas, screen, "LevelSelectionPlus", std::nullopt,
                                       "+ FREE COINS", {}, {260, kThumb});
    freeCoins.gameObject().getComponent<engine::Text>()->fontSize = 36;
    pinUnderBanner(freeCoins.gameObject(), 1, kEdgeMargin + 300 + 16);
    engine::Button& back =
        button(scene, "backButton", &canvas, screen, "BackButton", std::nullopt, "BACK", {}, {220, kThumb});
    pinUnderBanner(back.gameObject(), 0, kEdgeMargin);
    icon(scene, "backIcon", &back.gameObject(), engine::kIconBack, {-70, 0}, 40, palette::kText);

    // The hint swings along X over the level buttons until it is tapped once; the modal
    // panels built after it cover it.
    engine::GameObject& hint = uiObject(scene, "hand", &canvas, {0, 160}, {kThumb, kThumb});
    hint.addComponent<engine::Image>().sprite = engine::Texture{"hand_point", 64, 64};
    hint.addComponent<engine::Button>().bind(screen, "HideHand");
    hint.hide();
    screen.hand = &hint;

    screen.FreeCashPanel = &modal(scene, "FreeCashPanel", &canvas, {960, 640});
    icon(scene, "freeCashIcon", screen.FreeCashPanel, engine::kIconCoin, {0, 185}, 110, palette::kCoin);
    label(scene, "freeCashText", screen.FreeCashPanel,
          "Watch a video and get " + std::to_string(progress::kFreeCoinsVideo) + " coins!", {0, 60}, 52,
          titleStyle({840, 80}));
    engine::Button& watch = primaryButton(scene, "watchVideoButton", screen.FreeCashPanel, screen, "FreeCash",
                                          std::nullopt, "WATCH VIDEO", {0, -70}, {460, kThumb});
    icon(scene, "watchVideoIcon", &watch.gameObject(), engine::kIconPlay, {-160, 0}, 48, palette::kTextOnAccent);
    engine::Button& close = button(scene, "closeFreeCashButton", screen.FreeCashPanel, screen, "backFreeCash",
                                   std::nullopt, "CLOSE", {0, -225}, {260, kThumb});
    setLook(close, Look::Quiet);

    screen.rateUs = &modal(scene, "rateUs", &canvas, {1160, 520});
    for (int i = 0; i < 5; ++i)
        icon(scene, "rateUsStar[" + std::to_string(i) + "]", screen.rateUs, engine::kIconStar,
             {static_cast<float>(i - 2) * 84, 165}, 64, palette::kCoin);
    label(scene, "rateUsText", screen.rateUs, "Enjoying Squad Strike? Please rate us!", {0, 50}, 52,
          titleStyle({1040, 80}));
    primaryButton(scene, "rateUsButton", screen.rateUs, screen, "RateUs", std::nullopt, "RATE US", {-360, -120},
                  {320, kThumb});
    button(scene, "moreAppsButton", screen.rateUs, screen, "MoreApps", std::nullopt, "MORE GAMES", {0, -120},
           {320, kThumb});
    engine::Button& later =
        button(scene, "laterButton", screen.rateUs, screen, "Later", std::nullopt, "LATER", {360, -120}, {320, kThumb});
    setLook(later, Look::Quiet);

    screen.AdsBreak = &waitCard(scene, "AdsBreak", canvas, "adsBreakText", "Ad break...");
    screen.loading = &waitCard(scene, "loading", canvas, "loadingText", "LOADING...");

    screen.buttonclick = &sound(scene, "buttonclick", &canvas, "click", 0.2f);
    musicCue(scene, nullptr, kMenuTrack);
}

}  // namespace scenes
