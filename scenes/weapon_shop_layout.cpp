// weapon_shop_layout.cpp
#include "scenes/weapon_shop_layout.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "menus/gun_shop_table.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "presentation/object_rotation.h"
#include "presentation/typing.h"
#include "scenes/gun_ownership_marks.h"
#include "scenes/gun_selection_parts.h"
#include "scenes/scene_kit.h"

namespace scenes {
namespace {

using namespace kit;
using namespace gun_selection;
using menus::WeaponsSelection;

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

std::string gunSprite(int gun) { return "gun_" + std::to_string(gun); }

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

}  // namespace

// panel[0]: the shop's controls; panel[2]: the gun display in the scene.
void buildWeaponShop(engine::Scene& scene, engine::GameObject& canvas, WeaponsSelection& ws) {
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

}  // namespace scenes
