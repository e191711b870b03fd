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
#include "platform/squad/soldier_template.h"
#include "presentation/object_rotation.h"
#include "presentation/typing.h"
#include "scenes/banner_clearance.h"
#include "scenes/gun_ownership_marks.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_display_window.h"
#include "services/coin_amounts.h"

namespace scenes {
namespace {

using namespace kit;
using menus::WeaponsSelection;

// The rung texts name the gun each rung brings up and quote what it pays; rung 1's bonus depends
// on the coins held, so its text promises no figure.
std::string rungText(int rung) {
    const std::string gun(fps::gunSpec(rung).name);
    if (rung == 1) return "Reward! Free coins added. Get the " + gun + "!";
    const int bonus = services::kLadderBonus[static_cast<std::size_t>(rung - 1)];
    return "Reward! " + std::to_string(bonus) + " coins added. Get the " + gun + "!";
}

void setMessages(WeaponsSelection& ws) {
    ws.messages.assign(static_cast<std::size_t>(WeaponsSelection::kAlreadyOwnedText) + 1, {});
    auto at = [&](int index) -> std::string& { return ws.messages[static_cast<std::size_t>(index)]; };
    at(WeaponsSelection::kNoConnectionText) = "No internet connection. Connect and try again.";
    at(WeaponsSelection::kNotEnoughCoinsText) =
        "Not enough coins: you need " + std::string(WeaponsSelection::kShortfallMark) + " more for this gun.";
    for (int rung = 1; rung <= services::kLadderRungs; ++rung)
        at(WeaponsSelection::kFirstRungText + rung - 1) = rungText(rung);
    for (int gun = 0; gun < WeaponsSelection::kGunCount; ++gun)
        at(WeaponsSelection::kFirstGunText + gun) = menus::gunDescription(gun);
    at(WeaponsSelection::kAlreadyOwnedText) = "You own this gun already: press SELECT to take it.";
}

void setPrices(WeaponsSelection& ws) {
    for (std::size_t g = 1; g < ws.VehiclePrice.size(); ++g) ws.VehiclePrice[g] = menus::gunPrice(static_cast<int>(g));
}

// The shop's layout, in the panel's reference pixels: the gun list on the left, the card of the
// selected gun on the right; the content of each gun's card is laid out around the card's centre.
// Both start under the row of the title, the back button and the coins, and end above the
// connection line at the foot of the screen.
// The list is two columns of three cards, each tall enough for a thumb and for the gun, its
// name and its price in letters a phone can read; six rows of one column would not fit.
constexpr float kContentTop = 270;
constexpr engine::Vec2 kGunCardSize{1040, 760};
constexpr int kListColumns = 2;
constexpr float kListGap = 16;
constexpr float kListLeft = -860;
constexpr engine::Vec2 kListCard{(600 - kListGap) / kListColumns, (kGunCardSize.y - 2 * kListGap) / 3};
constexpr engine::Vec2 kGunCardAt{310, kContentTop - kGunCardSize.y / 2};
constexpr engine::Vec2 kBigButton{400, kThumb};
constexpr float kButtonRowY = -300;  // card space

engine::Vec2 onCard(engine::Vec2 local) { return {kGunCardAt.x + local.x, kGunCardAt.y + local.y}; }

// One stat: a muted caption left of its bar and the figure right of it, in the gun card's space.
engine::Slider& statBar(engine::Scene& scene, std::string_view stat, int gun, std::string caption,
                        engine::GameObject* parent, float value, std::string figure, float y) {
    label(scene, indexed(std::string(stat) + "Caption", gun), parent, std::move(caption), {-330, y}, kSmallestFont,
          captionStyle({260, 44}, engine::TextAlign::MiddleLeft));
    auto& bar = uiObject(scene, indexed(stat, gun), parent, {90, y}, {520, 20}).addComponent<engine::Slider>();
    bar.setValue(value);
    // In the running-text face: the figure face has capitals only, and "160 M" would read as millions.
    LabelStyle number;
    number.size = {140, 44};
    number.align = engine::TextAlign::MiddleRight;
    label(scene, indexed(std::string(stat) + "Figure", gun), parent, std::move(figure), {430, y}, kSmallestFont,
          number);
    return bar;
}

engine::Image& picture(engine::GameObject& object, std::string sprite) {
    auto& image = object.addComponent<engine::Image>();
    image.sprite = engine::Texture{std::move(sprite), 64, 64};
    return image;
}

std::string gunSprite(int gun) { return "gun_" + std::to_string(gun); }

// The "+" beside the coin counter and the counter itself, together at the top-right under the
// banner; the screens' titles sit level with them.
constexpr engine::Vec2 kPlusSize{kThumb, kThumb};
constexpr float kCounterInset = kEdgeMargin + kPlusSize.x + 16;
constexpr float kTopRowY = 375;

engine::Text& coins(engine::Scene& scene, std::string name, engine::GameObject& parent) {
    engine::Text& figure = coinCounter(scene, std::move(name), &parent, {kEdgeMargin, kEdgeMargin}, kPlusSize.y);
    pinUnderBanner(*figure.gameObject().parent(), 1, kCounterInset);
    return figure;
}

// A small icon on the left part of a button whose caption is centred.
void buttonIcon(engine::Scene& scene, std::string name, engine::Button& button, std::string_view glyph, float x,
                engine::Color color = engine::palette::kText) {
    icon(scene, std::move(name), &button.gameObject(), glyph, {x, 0}, 40, color);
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
    label(scene, "homeTagline", &home, "Pick your gun. Lead the squad. Clear all thirty missions.", {0, -20}, 36,
          sentenceStyle({1200, 56}, palette::kTextMuted));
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

// One card of the gun list: the gun's silhouette, its name under it, and under the name what
// the player has of it (OWNED, or the price with a lock beside it); the accent arrow at the
// card's left end marks the selected gun.
void buildGunListRow(engine::Scene& scene, engine::GameObject& controls, WeaponsSelection& ws,
                     GunOwnershipMarks::Gun& marks, int i) {
    namespace palette = engine::palette;
    const int column = i % kListColumns, row = i / kListColumns;
    const engine::Vec2 at{kListLeft + kListCard.x / 2 + static_cast<float>(column) * (kListCard.x + kListGap),
                          kContentTop - kListCard.y / 2 - static_cast<float>(row) * (kListCard.y + kListGap)};
    engine::Button& select =
        button(scene, indexed("SelectGunButton", i), &controls, ws, "SelectGun", i, {}, at, kListCard);
    setLook(select, Look::Quiet);
    engine::GameObject& cell = select.gameObject();
    cell.getComponent<engine::Image>()->color = palette::kSlateRaised;
    engine::GameObject& arrow =
        uiObject(scene, indexed("gunsSelectionArrows", i), &cell, {-kListCard.x / 2 + 24, 50}, {28, 38});
    picture(arrow, "arrow").color = palette::kAccent;
    arrow.setActive(i == 0);
    ws.gunsSelectionArrows.push_back(&arrow);
    card(scene, indexed("gunThumb", i), &cell, {0, 50}, {200, 76}, palette::kText, 0, gunSprite(i));

    constexpr float kTextWidth = kListCard.x - 32;
    label(scene, indexed("gunListName", i), &cell, std::string(fps::gunSpec(i).name), {0, -34}, 40,
          titleStyle({kTextWidth, 48}));
    LabelStyle status = figureStyle({kTextWidth - 100, 44}, palette::kCoin);
    marks.rowStatus = &label(scene, indexed("gunListStatus", i), &cell, "", {0, -82}, kSmallestFont, status);
    marks.rowLock = &icon(scene, indexed("gunListLock", i), &cell, engine::kIconLock, {kListCard.x / 2 - 40, -82}, 40,
                          palette::kTextMuted)
                         .gameObject();
}

// The card of gun `i`: name, silhouette, price tag and stats, shown while the gun is selected.
// The stats group (HealthList) spans the card, so everything in it is placed in card space.
// Every bar and figure is worked out from the kit's row of the gun.
void buildGunCard(engine::Scene& scene, engine::GameObject& controls, WeaponsSelection& ws,
                  GunOwnershipMarks::Gun& marks, int i) {
    namespace palette = engine::palette;

    engine::GameObject& tag = uiObject(scene, indexed("prices", i), &controls, onCard({0, 50}), {260, 60});
    engine::Image& pill = picture(tag, "");
    pill.sprite = {};
    pill.color = palette::kBackdrop;
    pill.cornerRadius = 30;
    marks.cardCoin =
        &icon(scene, indexed("priceIcon", i), &tag, engine::kIconCoin, {-90, 0}, 44, palette::kCoin).gameObject();
    LabelStyle price = figureStyle({160, 56}, palette::kCoin);
    marks.cardPrice = &label(scene, indexed("priceLabel", i), &tag, menus::priceTag(i, false), {25, 0}, 44, price);
    tag.setActive(i == 0);
    ws.prices.push_back(&tag);

    engine::GameObject& stats = uiObject(scene, indexed("HealthList", i), &controls, kGunCardAt, kGunCardSize);
    const menus::GunStatBars bars = menus::gunStatBars(i);
    const menus::GunStatFigures figures = menus::gunStatFigures(i);
    statBar(scene, "damage", i, "DAMAGE", &stats, bars.damage, figures.damage, -5);
    statBar(scene, "fireRate", i, "FIRE RATE", &stats, bars.fireRate, figures.fireRate, -51);
    statBar(scene, "range", i, "RANGE", &stats, bars.range, figures.range, -97);
    label(scene, indexed("gunName", i), &stats, std::string(fps::gunSpec(i).name), {0, 320}, 64, titleStyle({900, 70}));
    card(scene, indexed("gunPicture", i), &stats, {0, 180}, {510, 150}, palette::kText, 0, gunSprite(i));
    stats.setActive(i == 0);
    ws.HealthList.push_back(&stats);
}

// panel[0]: the shop's controls; panel[2]: the gun display in the scene.
void buildShop(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    namespace palette = engine::palette;
    engine::GameObject& controls = panel(scene, "panel[0]", &canvas);
    ws.panel[0] = &controls;
    label(scene, "shopTitle", &controls, "WEAPON SHOP", {0, kTopRowY}, 72, titleStyle({600, 76}));
    ws.youhave1 = &coins(scene, "youhave1", controls);
    engine::Button& back =
        button(scene, "ExitButtonVehicle", &controls, ws, "ExitButtonVehicle", std::nullopt, "BACK", {}, {220, kThumb});
    pinUnderBanner(back.gameObject(), 0, kEdgeMargin);
    buttonIcon(scene, "ExitButtonVehicleIcon", back, engine::kIconBack, -70);

    card(scene, "gunCard", &controls, kGunCardAt, kGunCardSize, palette::kSlate, kModalRadius);
    auto& marks = controls.addComponent<GunOwnershipMarks>();
    marks.guns.resize(WeaponsSelection::kGunCount);
    for (int i = 0; i < WeaponsSelection::kGunCount; ++i) {
        buildGunListRow(scene, controls, ws, marks.guns[static_cast<std::size_t>(i)], i);
        buildGunCard(scene, controls, ws, marks.guns[static_cast<std::size_t>(i)], i);
    }

    engine::Text& description = label(scene, "guntext", &controls, menus::gunDescription(0), onCard({0, -175}),
                                      kSmallestFont, sentenceStyle({920, 90}, palette::kTextMuted));
    auto& typing = description.gameObject().addComponent<presentation::Typing>();
    typing.typingDelayGunText = 0.02f;
    ws.guntext = &description;

    // SELECT and BUY share one place: the controller shows the one that fits the gun.
    ws.selectButton = &primaryButton(scene, "selectButton", &controls, ws, "Play", std::nullopt, "SELECT",
                                     onCard({-230, kButtonRowY}), kBigButton)
                           .gameObject();
    engine::Button& buy = primaryButton(scene, "BuyButton", &controls, ws, "BuyGun", std::nullopt, "BUY",
                                        onCard({-230, kButtonRowY}), kBigButton);
    icon(scene, "BuyButtonIcon", &buy.gameObject(), engine::kIconCoin, {-95, 0}, 40, palette::kTextOnAccent);
    ws.BuyButton = &buy.gameObject();
    ws.BuyButton->hide();
    engine::Button& video = button(scene, "AdsunlockGunBtn", &controls, ws, "UnlockGun", std::nullopt,
                                   "FREE GUN (VIDEO)", onCard({240, kButtonRowY}), {420, kThumb});
    video.gameObject().getComponent<engine::Text>()->fontSize = 40;
    buttonIcon(scene, "AdsunlockGunBtnIcon", video, engine::kIconPlay, -165);
    ws.AdsunlockGunBtn = &video.gameObject();

    engine::GameObject& display = scene.create("panel[2]");
    display.hide();
    ws.panel[2] = &display;
    engine::GameObject& stand = scene.create("gunsParent", &display);
    stand.transform().setLocalPosition({1.5f, 0.88f, 3});
    ws.gunsParent = &stand;
    for (int i = 0; i < WeaponsSelection::kGunCount; ++i) {
        engine::GameObject& model = scene.create(indexed("gunsList", i), &stand);
        // Larger than life: each gun as long as the card's window allows side on, or as tall as
        // the room between the title and the price tag, and turning about its own middle.
        constexpr float kShownLength = 2.7f;
        constexpr float kShownHeight = 0.7f;
        engine::GameObject& look = fps::buildGunModel(scene, indexed("gunModel", i), &model, i);
        const engine::Bounds box = fps::gunModelBounds(i);
        const engine::Vec3 extent = box.max - box.min;
        const float k = std::min(kShownLength / extent.z, kShownHeight / extent.y);
        look.transform().setLocalScale({k, k, k});
        // Side on when it comes up, barrel to the right, as the list's pictures show it: the
        // model's +Z is the stand's +X.
        look.transform().setLocalRotation(engine::Quat::euler(0, 90, 0));
        look.transform().setLocalPosition({-box.center().z * k, -box.center().y * k, box.center().x * k});
        auto& spin = model.addComponent<presentation::ObjectRotation>();
        spin.speed = 30;
        spin.y = true;
        model.setActive(i == 0);
        ws.gunsList.push_back(&model);
    }
}

// panel[3]: free coins for a rewarded video.
void buildFreeCoins(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
    namespace palette = engine::palette;
    engine::GameObject& freeCoins = modal(scene, "panel[3]", &canvas, {960, 700});
    ws.panel[3] = &freeCoins;
    label(scene, "freeCoinsTitle", &freeCoins, "FREE COINS", {0, 265}, 80, titleStyle({800, 90}, palette::kCoin));
    icon(scene, "freeCoinsIcon", &freeCoins, engine::kIconCoin, {0, 150}, 110, palette::kCoin);
    label(scene, "freeCoinsText", &freeCoins,
          "Watch a short video and get " + std::to_string(services::kFreeCoinsVideo) + " coins.", {0, 40}, 40,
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

}  // namespace

void buildGunSelectionScene(engine::Scene& scene) {
    engine::GameObject& camera = scene.create(std::string(WeaponsSelection::kMainCamera));
    camera.transform().setLocalPosition({0, 1.5f, -2});
    // Tipped down onto the gun stand, so the turning gun sits high in the gun card, where its
    // picture would be, clear of the price tag and the stats under it.
    camera.transform().setLocalRotation(engine::Quat::euler(10.5f, 0, 0));
    camera.addComponent<engine::AudioSource>();
    auto& view = camera.addComponent<engine::Camera>();
    view.fieldOfView = 55;
    view.clearColor = engine::palette::world::kStand;
    // A studio light: a strong key from the front left and high, so the steel's shine runs
    // along the barrel and each part's edges read against the slate behind the glass, and a
    // bright, cool fill, so the black polymer keeps its shape in the shade.
    auto& sun = scene.create("sun").addComponent<engine::DirectionalLight>();
    sun.direction = {0.35f, -0.5f, 0.8f};
    sun.color = {1.3f, 1.24f, 1.12f, 1};
    sun.ambient = {0.66f, 0.69f, 0.76f, 1};
    sun.fogStart = 30;
    sun.fogEnd = 80;

    auto& ws = scene.create("WeaponsSelection").addComponent<WeaponsSelection>();
    setMessages(ws);
    setPrices(ws);

    buildSoldier(scene, ws);
    engine::GameObject& canvas = kit::canvas(scene, "Canvas");
    scene.create("bannerClearance").addComponent<BannerClearance>().screens.emplace_back(&canvas);
    // The home view stands on the dark backdrop; the shop lets the gun stand show through.
    engine::Image& menuBackdrop = backdrop(scene, "menuBackdrop", &canvas);
    ws.panel.assign(4, nullptr);
    buildShop(scene, canvas, ws);
    auto& window = ws.panel[2]->addComponent<ShopDisplayWindow>();
    window.backdrop = &menuBackdrop.gameObject();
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
}

}  // namespace scenes
