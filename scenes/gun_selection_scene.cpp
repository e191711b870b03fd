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

#include "menus/weapons_selection.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "presentation/object_rotation.h"
#include "presentation/typing.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {
namespace {

using namespace kit;
using menus::WeaponsSelection;

struct GunInfo {
    std::string_view name;
    int price;  // 0: always owned
    float damage, fireRate, range;
    std::string_view description;
};

// Stronger guns cost more; the first is always owned.
constexpr std::array<GunInfo, WeaponsSelection::kGunCount> kGuns{{
    {"PISTOL", 0, 0.25f, 0.40f, 0.30f, "PISTOL: light and quick to aim. Every soldier starts with one."},
    {"MAGNUM", 500, 0.45f, 0.30f, 0.40f, "MAGNUM: a heavy handgun. One good shot stops an enemy."},
    {"SMG", 1200, 0.40f, 0.80f, 0.35f, "SMG: sprays bullets fast. Best up close."},
    {"ASSAULT RIFLE", 2500, 0.60f, 0.70f, 0.60f, "ASSAULT RIFLE: strong and steady at any range."},
    {"MACHINE GUN", 4000, 0.75f, 0.90f, 0.65f, "MACHINE GUN: a huge magazine to hold off a whole squad."},
    {"SNIPER RIFLE", 6000, 1.00f, 0.20f, 1.00f, "SNIPER RIFLE: the strongest gun. Hit targets from far away."},
}};

std::string indexed(std::string_view field, int i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

std::string priceText(const GunInfo& gun) { return gun.price == 0 ? "FREE" : "$ " + std::to_string(gun.price); }

void setMessages(WeaponsSelection& ws) {
    ws.messages = {
        "No internet connection. Connect and try again.",
        "You can't buy this gun: you own it already or need more coins.",
        "Reward! Free coins added. Get the MAGNUM!",
        "Reward! 1500 coins added. Get the SMG!",
        "Reward! 2000 coins added. Get the ASSAULT RIFLE!",
        "Reward! 2500 coins added. Get the MACHINE GUN!",
        "Reward! 3000 coins added. Get the SNIPER RIFLE!",
    };
    for (const GunInfo& gun : kGuns) ws.messages.emplace_back(gun.description);
}

void setPrices(WeaponsSelection& ws) {
    ws.Vehicle2Price = kGuns[1].price;
    ws.Vehicle3Price = kGuns[2].price;
    ws.Vehicle4Price = kGuns[3].price;
    ws.Vehicle5Price = kGuns[4].price;
    ws.Vehicle6Price = kGuns[5].price;
}

engine::Slider& statBar(engine::Scene& scene, std::string_view stat, int gun, std::string caption,
                        engine::GameObject* parent, float value, float y) {
    label(scene, indexed(std::string(stat) + "Caption", gun), parent, std::move(caption), {-160, y}, 24);
    auto& bar = uiObject(scene, indexed(stat, gun), parent, {120, y}, {240, 20}).addComponent<engine::Slider>();
    bar.setValue(value);
    return bar;
}

engine::Image& picture(engine::GameObject& object, std::string sprite) {
    auto& image = object.addComponent<engine::Image>();
    image.sprite = engine::Texture{std::move(sprite), 64, 64};
    return image;
}

// The soldier in the background holds the active gun; it faces the camera with a handgun
// (gun 0 at start) and turns for the rifles.
void buildSoldier(engine::Scene& scene, WeaponsSelection& ws) {
    engine::GameObject& soldier = scene.create("soliderAnimator");
    soldier.transform().localPosition = {-1.5f, 0, 4};
    soldier.transform().setEulerAngles({0, 240, 0});
    ws.soliderAnimator = &soldier.addComponent<engine::Animator>();
    ws.soliderAnimator->setBool("IsGun", true);
    engine::GameObject& grip = scene.create("soldierHand", &soldier);
    grip.transform().localPosition = {0.3f, 1.2f, 0.4f};
    for (int i = 0; i < WeaponsSelection::kGunCount; ++i) {
        engine::GameObject& gun = scene.create(indexed("gunsInArmyManHandList", i), &grip);
        gun.setActive(i == 0);
        ws.gunsInArmyManHandList.push_back(&gun);
    }
}

// panel[1]: the home view.
void buildHomeView(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    engine::GameObject& home = panel(scene, "panel[1]", &canvas, true);
    ws.panel[1] = &home;
    label(scene, "title", &home, "SQUAD STRIKE", {0, 380}, 96);
    ws.youhave = &label(scene, "youhave", &home, "$ 0", {700, 470}, 40);
    button(scene, "playMainMenuButton", &home, ws, "playMainMenu", std::nullopt, "PLAY", {0, -120});
    ws.SettingOnn = &button(scene, "SettingOnn", &home, ws, "SettingOn", std::nullopt, "SOUND: ON", {-760, -440})
                         .gameObject();
    ws.SettingOfff = &button(scene, "SettingOfff", &home, ws, "SettingOff", std::nullopt, "SOUND: OFF", {-760, -440})
                          .gameObject();
    ws.SettingOfff->hide();
    button(scene, "RateUsMButton", &home, ws, "RateUsM", std::nullopt, "RATE US", {-420, -440});
    button(scene, "MoreGameButton", &home, ws, "MoreGame", std::nullopt, "MORE GAMES", {-80, -440});
    button(scene, "PrivacyPolicyButton", &home, ws, "PrivacyPolicy", std::nullopt, "PRIVACY", {260, -440});
    button(scene, "ExitButton", &home, ws, "ExitButton", std::nullopt, "EXIT", {760, -440});
}

// panel[0]: the shop's controls; panel[2]: the gun display in the scene.
void buildShop(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    engine::GameObject& controls = panel(scene, "panel[0]", &canvas);
    ws.panel[0] = &controls;
    ws.youhave1 = &label(scene, "youhave1", &controls, "$ 0", {700, 470}, 40);
    button(scene, "ExitButtonVehicle", &controls, ws, "ExitButtonVehicle", std::nullopt, "BACK", {-800, 470});

    for (int i = 0; i < WeaponsSelection::kGunCount; ++i) {
        const GunInfo& gun = kGuns[static_cast<std::size_t>(i)];
        const float y = 300.0f - 110.0f * static_cast<float>(i);
        engine::Button& select = button(scene, indexed("SelectGunButton", i), &controls, ws, "SelectGun", i,
                                        std::string(gun.name), {-700, y});
        engine::GameObject& arrow = uiObject(scene, indexed("gunsSelectionArrows", i), &select.gameObject(),
                                             {-180, 0}, {40, 40});
        picture(arrow, "arrow");
        arrow.setActive(i == 0);
        ws.gunsSelectionArrows.push_back(&arrow);

        engine::GameObject& tag = uiObject(scene, indexed("prices", i), &controls, {600, 200}, {220, 70});
        picture(tag, "priceTag");
        label(scene, indexed("priceLabel", i), &tag, priceText(gun), {}, 40);
        tag.setActive(i == 0);
        ws.prices.push_back(&tag);

        engine::GameObject& stats = uiObject(scene, indexed("HealthList", i), &controls, {600, 40}, {400, 160});
        statBar(scene, "damage", i, "DAMAGE", &stats, gun.damage, 50);
        statBar(scene, "fireRate", i, "FIRE RATE", &stats, gun.fireRate, 0);
        statBar(scene, "range", i, "RANGE", &stats, gun.range, -50);
        stats.setActive(i == 0);
        ws.HealthList.push_back(&stats);
    }

    engine::Text& description = label(scene, "guntext", &controls, std::string(kGuns[0].description), {0, -300}, 30);
    auto& typing = description.gameObject().addComponent<presentation::Typing>();
    typing.typingDelayGunText = 0.02f;
    ws.guntext = &description;

    ws.selectButton = &button(scene, "selectButton", &controls, ws, "Play", std::nullopt, "SELECT", {600, -160})
                           .gameObject();
    ws.BuyButton = &button(scene, "BuyButton", &controls, ws, "BuyGun", std::nullopt, "BUY", {600, -160}).gameObject();
    ws.BuyButton->hide();
    ws.AdsunlockGunBtn =
        &button(scene, "AdsunlockGunBtn", &controls, ws, "UnlockGun", std::nullopt, "FREE GUN (VIDEO)", {600, -280})
             .gameObject();

    engine::GameObject& display = scene.create("panel[2]");
    display.hide();
    ws.panel[2] = &display;
    engine::GameObject& stand = scene.create("gunsParent", &display);
    stand.transform().localPosition = {1.5f, 1, 3};
    ws.gunsParent = &stand;
    for (int i = 0; i < WeaponsSelection::kGunCount; ++i) {
        engine::GameObject& model = scene.create(indexed("gunsList", i), &stand);
        auto& spin = model.addComponent<presentation::ObjectRotation>();
        spin.speed = 30;
        spin.y = true;
        model.setActive(i == 0);
        ws.gunsList.push_back(&model);
    }
}

// panel[3]: free coins for a rewarded video.
void buildFreeCoins(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    engine::GameObject& freeCoins = panel(scene, "panel[3]", &canvas);
    ws.panel[3] = &freeCoins;
    label(scene, "freeCoinsTitle", &freeCoins, "FREE COINS", {0, 200}, 64);
    label(scene, "freeCoinsText", &freeCoins, "Watch a short video and get 100 coins.", {0, 80}, 36);
    button(scene, "FreeCashButton", &freeCoins, ws, "FreeCash", std::nullopt, "WATCH VIDEO", {0, -80});
    button(scene, "backFreeCashButton", &freeCoins, ws, "backFreeCash", std::nullopt, "CLOSE", {0, -220});
}

void buildExitPrompt(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    engine::GameObject& prompt = panel(scene, "exitPanel", &canvas);
    label(scene, "exitQuestion", &prompt, "Do you really want to quit?", {0, 150}, 56);
    button(scene, "YesButton", &prompt, ws, "Yes", std::nullopt, "YES", {-300, -60});
    button(scene, "NoButton", &prompt, ws, "No", std::nullopt, "NO", {300, -60});
    button(scene, "RateUsButton", &prompt, ws, "RateUs", std::nullopt, "RATE US", {0, -220});
    ws.exitPanel = &prompt;
}

void buildOpening(engine::Scene& scene, WeaponsSelection& ws) {
    constexpr std::array<std::string_view, 4> kEffects{"blast", "blast", "pistol", "pistol"};
    for (int i = 0; i < 4; ++i) {
        engine::AudioSource& effect =
            sound(scene, indexed("blast", i), nullptr, std::string(kEffects[static_cast<std::size_t>(i)]), 1.5f, true);
        effect.gameObject().transform().localPosition = {-3.0f + 2.0f * static_cast<float>(i), 0.5f, 6};
        effect.gameObject().hide();
        ws.blast.push_back(&effect.gameObject());
    }
}

}  // namespace

void buildGunSelectionScene(engine::Scene& scene) {
    engine::GameObject& camera = scene.create(std::string(WeaponsSelection::kMainCamera));
    camera.transform().localPosition = {0, 1.5f, -2};
    camera.addComponent<engine::AudioSource>();

    auto& ws = scene.create("WeaponsSelection").addComponent<WeaponsSelection>();
    setMessages(ws);
    setPrices(ws);

    buildSoldier(scene, ws);
    engine::GameObject& canvas = uiObject(scene, "Canvas", nullptr, {}, {1920, 1080});
    ws.panel.assign(4, nullptr);
    buildShop(scene, canvas, ws);
    buildHomeView(scene, canvas, ws);
    buildFreeCoins(scene, canvas, ws);

    button(scene, "MainMenuPlusButton", &canvas, ws, "MainMenuPlus", std::nullopt, "+", {880, 470});
    ws.networkpb = &label(scene, "networkpb", &canvas, "", {0, 230}, 36);
    ws.networkpb->gameObject().addComponent<presentation::Typing>();
    ws.checknet = &label(scene, "checknet", &canvas, "Checking your connection...", {0, 470}, 28).gameObject();

    buildExitPrompt(scene, canvas, ws);

    ws.hand = &uiObject(scene, "hand", &canvas, {-200, -180}, {120, 120});
    picture(*ws.hand, "hand");
    ws.hand->addComponent<engine::Button>().bind(ws, "HideHand");
    ws.hand->hide();

    buildOpening(scene, ws);
    ws.buttonclick = &sound(scene, "buttonclick", nullptr, "click", 0.2f);
    engine::AudioSource& ready = sound(scene, "goodtogo", nullptr, "goodtogo", 1.5f);
    ready.gameObject().hide();  // shown by Play
    ws.goodtogo = &ready;
    ws.click = clip("click", 0.2f);
}

}  // namespace scenes
