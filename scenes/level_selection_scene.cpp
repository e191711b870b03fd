// level_selection_scene.cpp: the level selection screen "Level Selection".
#include <cstddef>
#include <string>

#include "menus/level_selection_new.h"
#include "platform/engine/ui.h"
#include "presentation/typing.h"
#include "presentation/typing1.h"
#include "scenes/level_table.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

using namespace kit;

namespace {

static_assert(menus::LevelSelectionNew::kLevelCount == kLevelCount, "one level button per level of the table");

constexpr int kColumns = 6;
constexpr engine::Vec2 kLevelButtonSize{240, 150};
constexpr float kColumnStep = 280;
constexpr float kRowStep = 170;

engine::Vec2 levelButtonPosition(int index) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kColumnStep, 340 - static_cast<float>(row) * kRowStep};
}

// Level `index` + 1: locked as the scene opens (not interactable, lock overlay shown, highlight
// off); the controller opens the unlocked ones on creation. The caption starts as the level's
// number, which the locked buttons keep. Caption and lock carry the button's index in their names,
// so a script can check one level's caption (`expect-label "caption[0]" TUTORIAL`).
engine::Button& levelButton(engine::Scene& scene, engine::GameObject& grid, menus::LevelSelectionNew& screen,
                            int index) {
    const int level = index + 1;
    engine::GameObject& object = uiObject(scene, "levelButton[" + std::to_string(index) + "]", &grid,
                                          levelButtonPosition(index), kLevelButtonSize);
    object.addComponent<engine::Image>();
    auto& button = object.addComponent<engine::Button>();
    button.interactable = false;
    button.bind(screen, "LoadLevel", level);
    object.addComponent<engine::Animator>().setEnabled(false);

    engine::Text& caption = label(scene, "caption[" + std::to_string(index) + "]", &object, "LEVEL " + std::to_string(level), {0, -40}, 28);
    caption.gameObject().addComponent<presentation::Typing1>();

    engine::GameObject& lock = uiObject(scene, "lock[" + std::to_string(index) + "]", &object, {}, kLevelButtonSize);
    lock.addComponent<engine::Image>();
    // The lock is pressed where the locked button itself cannot be; each carries its level so a
    // script can press one lock among many.
    lock.addComponent<engine::Button>().bind(screen, "LockClick", level);
    return button;
}

}  // namespace

void buildLevelSelectionScene(engine::Scene& scene) {
    // The canvas comes first, so every label's typing component is ready before the controller
    // types the captions on its creation.
    engine::GameObject& canvas = uiObject(scene, "Canvas", nullptr, {}, {1920, 1080});
    auto& screen = scene.create("LevelSelectionNew").addComponent<menus::LevelSelectionNew>();

    label(scene, "title", &canvas, "SELECT LEVEL", {0, 480}, 64);
    engine::GameObject& grid = uiObject(scene, "levelGrid", &canvas, {}, {1700, 800});
    for (int i = 0; i < kLevelCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        screen.levelButton[index] = &levelButton(scene, grid, screen, i);
        screen.numberOfTargets[index] = kLevelTargets[index];
    }

    screen.messages = {"No internet connection. Connect and try again.",
                       "This level is locked. Win the level before it, or unlock it with a video."};
    engine::Text& network = label(scene, "networkpb", &canvas, "", {0, -330}, 36);
    network.gameObject().addComponent<presentation::Typing>();
    screen.networkpb = &network.gameObject();
    engine::Text& locked = label(scene, "LockLvlText", &canvas, "", {0, -380}, 36);
    locked.gameObject().addComponent<presentation::Typing>();
    screen.LockLvlText = &locked.gameObject();

    screen.youhave = &label(scene, "youhave", &canvas, "$ 0", {760, 480}, 44);
    button(scene, "freeCoinsButton", &canvas, screen, "LevelSelectionPlus", std::nullopt, "+ FREE COINS", {760, 400});
    button(scene, "unlockLevelButton", &canvas, screen, "UnlockLevel", std::nullopt, "UNLOCK NEXT LEVEL (VIDEO)",
           {-500, -470});
    button(scene, "playButton", &canvas, screen, "PlayLevel", std::nullopt, "PLAY", {500, -470});
    button(scene, "backButton", &canvas, screen, "BackButton", std::nullopt, "BACK", {-820, 480});

    screen.FreeCashPanel = &panel(scene, "FreeCashPanel", &canvas);
    label(scene, "freeCashText", screen.FreeCashPanel, "Watch a video and get 100 coins!", {0, 120}, 44);
    button(scene, "watchVideoButton", screen.FreeCashPanel, screen, "FreeCash", std::nullopt, "WATCH VIDEO", {0, -40});
    button(scene, "closeFreeCashButton", screen.FreeCashPanel, screen, "backFreeCash", std::nullopt, "CLOSE",
           {0, -160});

    screen.rateUs = &panel(scene, "rateUs", &canvas);
    label(scene, "rateUsText", screen.rateUs, "Enjoying Squad Strike? Please rate us!", {0, 120}, 44);
    button(scene, "rateUsButton", screen.rateUs, screen, "RateUs", std::nullopt, "RATE US", {-340, -60});
    button(scene, "moreAppsButton", screen.rateUs, screen, "MoreApps", std::nullopt, "MORE GAMES", {0, -60});
    button(scene, "laterButton", screen.rateUs, screen, "Later", std::nullopt, "LATER", {340, -60});

    // The hint swings along X over the level buttons until it is tapped once.
    engine::GameObject& hint = uiObject(scene, "hand", &canvas, {0, 160}, {120, 120});
    hint.addComponent<engine::Image>();
    hint.addComponent<engine::Button>().bind(screen, "HideHand");
    hint.hide();
    screen.hand = &hint;

    screen.AdsBreak = &panel(scene, "AdsBreak", &canvas);
    label(scene, "adsBreakText", screen.AdsBreak, "Ad break...", {0, 0}, 56);
    screen.loading = &panel(scene, "loading", &canvas);
    label(scene, "loadingText", screen.loading, "LOADING...", {0, 0}, 56);

    screen.buttonclick = &sound(scene, "buttonclick", &canvas, "click", 0.2f);
}

}  // namespace scenes
