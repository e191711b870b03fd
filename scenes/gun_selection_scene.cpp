// gun_selection_scene.cpp: the scene "Gun Selection": main menu, weapon shop, free coins and the
// exit prompt, driven by one WeaponsSelection.
//
// Objects held by a controller field carry the field's name (`panel[3]`, `prices[2]`, ...).
// Buttons no field holds are named after the operation they call plus "Button"
// (`FreeCashButton`, `SelectGunButton[4]`); the two whose operation already says so keep its
// name (`ExitButton`, `ExitButtonVehicle`). The sound toggles `SettingOnn` and `SettingOfff`
// are buttons themselves, as is the hand hint `hand` (a tap dismisses it).
#include <array>
#include <string>
#include <string_view>

#include "menus/gun_shop_table.h"
#include "menus/weapons_selection.h"
#include "platform/engine/audio.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "platform/squad/soldier_idle.h"
#include "platform/squad/soldier_template.h"
#include "presentation/gradient.h"
#include "presentation/typing.h"
#include "progress/coin_amounts.h"
#include "scenes/banner_clearance.h"
#include "scenes/graphics_settings_control.h"
#include "scenes/gun_selection_parts.h"
#include "scenes/menu_backdrop.h"
#include "scenes/music.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_display_window.h"
#include "scenes/weapon_shop_layout.h"

namespace scenes {
namespace {

using namespace kit;
using namespace gun_selection;
using menus::WeaponsSelection;

// The rung texts name the gun each rung brings up and quote what it pays; rung 1's bonus depends
// on the coins held, so its text promises no figure.
std::string rungText(int rung) {
    const std::string gun(fps::gunSpec(rung).name);
    if (rung == 1) return "Reward! Free coins added. Get the " + gun + "!";
    const int bonus = progress::kLadderBonus[static_cast<std::size_t>(rung - 1)];
    return "Reward! " + std::to_string(bonus) + " coins added. Get the " + gun + "!";
}

void setMessages(WeaponsSelection& ws) {
    ws.messages.assign(static_cast<std::size_t>(WeaponsSelection::kAlreadyOwnedText) + 1, {});
    auto at = [&](int index) -> std::string& { return ws.messages[static_cast<std::size_t>(index)]; };
    at(WeaponsSelection::kNoConnectionText) = "No internet connection. Connect and try again.";
    at(WeaponsSelection::kNotEnoughCoinsText) =
        "Not enough coins: you need " + std::string(WeaponsSelection::kShortfallMark) + " more for this gun.";
    for (int rung = 1; rung <= progress::kLadderRungs; ++rung)
        at(WeaponsSelection::kFirstRungText + rung - 1) = rungText(rung);
    for (int gun = 0; gun < WeaponsSelection::kGunCount; ++gun)
        at(WeaponsSelection::kFirstGunText + gun) = menus::gunDescription(gun);
    at(WeaponsSelection::kAlreadyOwnedText) = "You own this gun already: press SELECT to take it.";
}

void setPrices(WeaponsSelection& ws) {
    for (std::size_t g = 1; g < ws.VehiclePrice.size(); ++g) ws.VehiclePrice[g] = menus::gunPrice(static_cast<int>(g));
}

// The soldier in the background holds the active gun; it faces the camera with a handgun
// (gun 0 at start) and turns for the rifles.
void buildSoldier(engine::Scene& scene, WeaponsSelection& ws) {
    engine::GameObject& soldier = scene.create("soliderAnimator");
    // Out of the shop's frame, to the left: the gun list covers that side of the screen, and a
    // soldier cut into strips by the gaps between its rows would only distract from the stand.
    soldier.transform().setLocalPosition({-9, 0, 4});
    soldier.transform().setEulerAngles({0, 240, 0});
    ws.soliderAnimator = &soldier.addComponent<engine::Animator>();
    ws.soliderAnimator->setBool("IsGun", true);
    squad::buildSoldierFigure(scene, soldier);
    engine::GameObject& grip = scene.create("soldierHand", &soldier);
    grip.transform().setLocalPosition({0.3f, 1.2f, 0.4f});
    for (int i = 0; i < WeaponsSelection::kGunCount; ++i) {
        engine::GameObject& gun = scene.create(indexed("gunsInArmyManHandList", i), &grip);
        fps::buildGunModel(scene, indexed("handGunModel", i), &gun, i);
        gun.setActive(i == 0);
        ws.gunsInArmyManHandList.push_back(&gun);
    }
}

// panel[1]: the home view: the name, PLAY as the one big action, the sound toggle and the
// small links along the bottom, the coin counter top-right.
void buildHomeView(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    namespace palette = engine::palette;
    engine::GameObject& home = panel(scene, "panel[1]", &canvas, true);
    ws.panel[1] = &home;
    label(scene, "homeKicker", &home, "TACTICAL SQUAD SHOOTER", {0, 250}, 40, titleStyle({900, 50}, palette::kAccent));
    label(scene, "title", &home, "SQUAD STRIKE", {0, 120}, 180, titleStyle({1500, 190}));
    // The map's windows and lamps pass behind the line, so it carries an outline.
    label(scene, "homeTagline", &home, "Pick your gun. Lead the squad. Clear all thirty missions.", {0, -20}, 36,
          sentenceStyle({1200, 56}, palette::kText))
        .outlineWidth = 2;
    ws.youhave = &coins(scene, "youhave", home);

    engine::Button& play = primaryButton(scene, "playMainMenuButton", &home, ws, "playMainMenu", std::nullopt, "PLAY",
                                         {0, -190}, {520, 150});
    play.gameObject().getComponent<engine::Text>()->fontSize = 80;
    icon(scene, "playMainMenuIcon", &play.gameObject(), engine::kIconPlay, {-165, 0}, 72, palette::kTextOnAccent);

    // The bottom row: the sound toggle at the left edge, the links in the middle, exit at the right.
    constexpr float kRowInset = 56;
    constexpr engine::Vec2 kRowButton{260, kThumb};
    constexpr int kRowFont = 36;
    auto soundToggle = [&](const std::string& name, std::string operation, std::string caption,
                           std::string_view glyph) {
        engine::Button& b =
            button(scene, name, &home, ws, std::move(operation), std::nullopt, std::move(caption), {}, {300, kThumb});
        setLook(b, Look::Quiet);
        b.gameObject().getComponent<engine::Text>()->fontSize = kRowFont;
        pin(b.gameObject(), {0, 0}, {kEdgeMargin, kRowInset});
        buttonIcon(scene, name + "Icon", b, glyph, -112);
        return &b.gameObject();
    };
    ws.SettingOnn = soundToggle("SettingOnn", "SettingOn", "SOUND: ON", engine::kIconSoundOn);
    ws.SettingOfff = soundToggle("SettingOfff", "SettingOff", "SOUND: OFF", engine::kIconSoundOff);
    ws.SettingOfff->hide();
    // The graphics setting top-left under the banner, across from the coins.
    auto& graphics = home.addComponent<GraphicsSettingsControl>();
    engine::Button& cycle = button(scene, "CycleGraphicsButton", &home, graphics, "CycleGraphics", std::nullopt,
                                   "GRAPHICS: HIGH", {}, {380, kThumb});
    setLook(cycle, Look::Quiet);
    cycle.gameObject().getComponent<engine::Text>()->fontSize = kRowFont;
    pinUnderBanner(cycle.gameObject(), 0, kEdgeMargin);
    picture(uiObject(scene, "CycleGraphicsButtonIcon", &cycle.gameObject(), {-152, 0}, {42, 42}), "gear");
    graphics.cycleCaption = cycle.gameObject().getComponent<engine::Text>();
    auto link = [&](std::string name, std::string operation, std::string caption, float x) {
        engine::Button& b = button(scene, std::move(name), &home, ws, std::move(operation), std::nullopt,
                                   std::move(caption), {}, kRowButton);
        setLook(b, Look::Quiet);
        b.gameObject().getComponent<engine::Text>()->fontSize = kRowFont;
        pin(b.gameObject(), {0.5f, 0}, {x, kRowInset});
    };
    link("RateUsMButton", "RateUsM", "RATE US", -290);
    link("MoreGameButton", "MoreGame", "MORE GAMES", 0);
    link("PrivacyPolicyButton", "PrivacyPolicy", "PRIVACY", 290);
    engine::Button& exit =
        button(scene, "ExitButton", &home, ws, "ExitButton", std::nullopt, "EXIT", {}, {220, kThumb});
    setLook(exit, Look::Quiet);
    exit.gameObject().getComponent<engine::Text>()->fontSize = kRowFont;
    pin(exit.gameObject(), {1, 0}, {kEdgeMargin, kRowInset});
}

// panel[3]: free coins for a rewarded video.
void buildFreeCoins(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    namespace palette = engine::palette;
    engine::GameObject& freeCoins = modal(scene, "panel[3]", &canvas, {960, 700});
    ws.panel[3] = &freeCoins;
    label(scene, "freeCoinsTitle", &freeCoins, "FREE COINS", {0, 265}, 80, titleStyle({800, 90}, palette::kCoin));
    icon(scene, "freeCoinsIcon", &freeCoins, engine::kIconCoin, {0, 150}, 110, palette::kCoin);
    label(scene, "freeCoinsText", &freeCoins,
          "Watch a short video and get " + std::to_string(progress::kFreeCoinsVideo) + " coins.", {0, 40}, 40,
          sentenceStyle({820, 70}));
    engine::Button& watch = primaryButton(scene, "FreeCashButton", &freeCoins, ws, "FreeCash", std::nullopt,
                                          "WATCH VIDEO", {0, -75}, {460, kThumb});
    icon(scene, "FreeCashButtonIcon", &watch.gameObject(), engine::kIconPlay, {-160, 0}, 48, palette::kTextOnAccent);
    engine::Button& close = button(scene, "backFreeCashButton", &freeCoins, ws, "backFreeCash", std::nullopt, "CLOSE",
                                   {0, -230}, {260, kThumb});
    setLook(close, Look::Quiet);
}

void buildExitPrompt(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    engine::GameObject& prompt = modal(scene, "exitPanel", &canvas, {1000, 560});
    label(scene, "exitQuestion", &prompt, "Do you really want to quit?", {0, 165}, 64, titleStyle({880, 90}));
    engine::Button& yes =
        button(scene, "YesButton", &prompt, ws, "Yes", std::nullopt, "YES", {-220, 10}, {340, kThumb});
    setLook(yes, Look::Quiet);
    // Staying is the safe answer, so it is the one Enter gives.
    primaryButton(scene, "NoButton", &prompt, ws, "No", std::nullopt, "NO", {220, 10}, {340, kThumb});
    engine::Button& rate =
        button(scene, "RateUsButton", &prompt, ws, "RateUs", std::nullopt, "RATE US", {0, -165}, {320, kThumb});
    buttonIcon(scene, "RateUsButtonIcon", rate, engine::kIconStar, -105, engine::palette::kCoin);
    ws.exitPanel = &prompt;
}

void buildOpening(engine::Scene& scene, WeaponsSelection& ws) {
    constexpr std::array<std::string_view, 4> kEffects{"blast", "blast", "pistol", "pistol"};
    for (int i = 0; i < 4; ++i) {
        engine::AudioSource& effect =
            sound(scene, indexed("blast", i), nullptr, std::string(kEffects[static_cast<std::size_t>(i)]), 1.5f, true);
        effect.gameObject().transform().setLocalPosition({-3.0f + 2.0f * static_cast<float>(i), 0.5f, 6});
        effect.gameObject().hide();
        ws.blast.push_back(&effect.gameObject());
    }
}

// The stand's studio: the camera tipped down onto the gun stand, so the turning gun sits high in
// the gun card, where its picture would be, clear of the price tag and the stats under it; a
// strong key from the front left and high, so the steel's shine runs along the barrel and each
// part's edges read against the slate behind the glass, and a bright, cool fill, so the black
// polymer keeps its shape in the shade.
MenuShot standShot() {
    MenuShot shot;
    shot.cameraAt = {0, 1.5f, -2};
    shot.cameraRotation = engine::Quat::euler(10.5f, 0, 0);
    shot.fieldOfView = 55;
    shot.sky = engine::palette::world::kStand;
    shot.sunDirection = {0.35f, -0.5f, 0.8f};
    shot.sun = {1.3f, 1.24f, 1.12f, 1};
    shot.ambient = {0.66f, 0.69f, 0.76f, 1};
    shot.fogStart = 30;
    shot.fogEnd = 80;
    return shot;
}

// The home view's scrim: light over the sky, so the map reads, and darker toward the bottom row
// of buttons, where the ground's detail would fight the captions.
void scrim(engine::Image& backdrop) {
    auto* gradient = backdrop.gameObject().getComponent<presentation::Gradient>();
    gradient->StartColor = {14, 18, 22, 90};
    gradient->EndColor = {14, 18, 22, 215};
}

}  // namespace

void buildGunSelectionScene(engine::Scene& scene) {
    engine::GameObject& camera = scene.create(std::string(WeaponsSelection::kMainCamera));
    camera.addComponent<engine::AudioSource>();
    auto& view = camera.addComponent<engine::Camera>();
    auto& sun = scene.create("sun").addComponent<engine::DirectionalLight>();
    const MenuBackdrop world = buildMenuBackdrop(scene);

    auto& ws = scene.create("WeaponsSelection").addComponent<WeaponsSelection>();
    setMessages(ws);
    setPrices(ws);

    buildSoldier(scene, ws);
    engine::GameObject& canvas = kit::canvas(scene, "Canvas");
    scene.create("bannerClearance").addComponent<BannerClearance>().screens.emplace_back(&canvas);
    // The home view looks out over the map through the scrim; the shop lets the gun stand show
    // through.
    engine::Image& menuBackdrop = backdrop(scene, "menuBackdrop", &canvas);
    scrim(menuBackdrop);
    ws.panel.assign(4, nullptr);
    buildWeaponShop(scene, canvas, ws);
    auto& window = ws.panel[2]->addComponent<ShopDisplayWindow>();
    window.backdrop = &menuBackdrop.gameObject();
    window.map = world.map;
    window.camera = &view;
    window.light = &sun;
    window.homeShot = world.home;
    window.standShot = standShot();
    window.frame(window.homeShot);
    if (auto* idle = ws.soliderAnimator->gameObject().getComponent<squad::SoldierIdle>()) {
        window.standMotion.push_back(idle);
        idle->setEnabled(false);
    }
    if (engine::GameObject* card = scene.find("gunCard")) window.card = card->getComponent<engine::Image>();
    for (int i = 0; i < WeaponsSelection::kGunCount; ++i)
        if (engine::GameObject* picture = scene.find(indexed("gunPicture", i)))
            window.silhouettes.push_back(picture->getComponent<engine::Image>());
    buildHomeView(scene, canvas, ws);
    // The hint points at PLAY and belongs to the home view, so it goes with it when the shop
    // opens; the modal panels built after it cover it.
    ws.hand = &uiObject(scene, "hand", ws.panel[1], {-300, -275}, {kThumb, kThumb});
    picture(*ws.hand, "hand_point");
    ws.hand->addComponent<engine::Button>().bind(ws, "HideHand");
    ws.hand->hide();

    buildFreeCoins(scene, canvas, ws);

    engine::Button& plus =
        button(scene, "MainMenuPlusButton", &canvas, ws, "MainMenuPlus", std::nullopt, "+", {}, kPlusSize);
    setLook(plus, Look::Primary);
    plus.isDefault = false;  // the panels' own main actions keep Enter
    plus.gameObject().getComponent<engine::Text>()->fontSize = 56;
    pinUnderBanner(plus.gameObject(), 1, kEdgeMargin);

    // Messages are typed over whatever view is open, so they carry an outline to stay readable.
    // Narrow enough to pass between the back button and the coins under the banner.
    LabelStyle message = sentenceStyle({900, 50});
    message.overflow = engine::TextOverflow::Shrink;
    ws.networkpb = &label(scene, "networkpb", &canvas, "", {0, 300}, kSmallestFont, message);
    ws.networkpb->outlineWidth = 3;
    ws.networkpb->gameObject().addComponent<presentation::Typing>();
    // Under the bottom row, clear of a phone's rounded corners and gesture bar at the very edge.
    engine::Text& checking =
        label(scene, "checknet", &canvas, "Checking your connection...", {}, kSmallestFont, captionStyle({800, 36}));
    pin(checking.gameObject(), {0.5f, 0}, {0, 12});
    ws.checknet = &checking.gameObject();

    buildExitPrompt(scene, canvas, ws);

    buildOpening(scene, ws);
    ws.buttonclick = &sound(scene, "buttonclick", nullptr, "click", 0.2f);
    engine::AudioSource& ready = sound(scene, "goodtogo", nullptr, "goodtogo", 1.5f);
    ready.gameObject().hide();  // shown by Play
    ws.goodtogo = &ready;
    ws.click = clip("click", 0.2f);
    musicCue(scene, nullptr, kMenuTrack);
}

}  // namespace scenes
