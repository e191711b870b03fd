// weapons_catalogue.cpp: the weapon shop of the main menu: gun selection and display, the lock
// state, buying with coins, and the advert gun unlock with its ladder of rewards.
#include <array>
#include <optional>
#include <string>

#include "advertising/reward_request.h"
#include "menus/weapons_selection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "presentation/typing.h"
#include "progress/coin_amounts.h"
#include "progress/keys.h"

namespace menus {
namespace {

namespace keys = progress::keys;

constexpr float kGunTextDelay = 0.1f;
constexpr float kRefusedTextDelay = 0.1f;
constexpr float kRungTextDelay = 1.0f;
constexpr int kLastRung = progress::kLadderRungs;

bool isGun(int gunIndex) { return gunIndex >= 0 && gunIndex < WeaponsSelection::kGunCount; }

// The bonus of the rung `counter` stands on, for a player holding `coins` before it is paid.
std::optional<int> rungBonus(int counter, int coins) {
    if (counter < 1 || counter > kLastRung) return std::nullopt;
    if (counter == 1) {
        if (coins <= progress::kFirstRungFullBonusUpTo) return progress::kLadderBonus[0];
        if (coins <= progress::kFirstRungHalfBonusUpTo) return progress::kFirstRungHalfBonus;
        return std::nullopt;
    }
    return progress::kLadderBonus[static_cast<std::size_t>(counter - 1)];
}

}  // namespace

int WeaponsSelection::priceOf(int gunIndex) const {
    return gunIndex >= 1 && gunIndex < kGunCount ? VehiclePrice[static_cast<std::size_t>(gunIndex)] : 0;
}

void WeaponsSelection::SelectGun(int gunNumber) {
    ClickFun();
    activeObjectIdx = gunNumber;
    for (int i = 0; i < static_cast<int>(gunsList.size()); ++i) {
        setShown(slot(gunsList, i), false);
        setShown(slot(HealthList, i), false);
        setShown(slot(gunsInArmyManHandList, i), false);
        setShown(slot(gunsSelectionArrows, i), false);
        setShown(slot(prices, i), false);
    }
    applySoldierPose(gunNumber);
    setShown(slot(prices, gunNumber), true);
    setShown(slot(gunsList, gunNumber), true);
    setShown(slot(gunsInArmyManHandList, gunNumber), true);
    setShown(slot(HealthList, gunNumber), true);
    setShown(slot(gunsSelectionArrows, gunNumber), true);
    if (!isGun(gunNumber)) {
        world().reportError("WeaponsSelection: SelectGun(" + std::to_string(gunNumber) +
                            ") names no gun from 0 to 5; nothing is shown");
        return;
    }
    const std::size_t text = static_cast<std::size_t>(kFirstGunText) + static_cast<std::size_t>(gunNumber);
    if (text < messages.size())
        if (auto* typing = guntext->gameObject().getComponent<presentation::Typing>())
            typing->TyperGunText(messages[text], kGunTextDelay);
}

void WeaponsSelection::LockFree() {
    if (!isGun(activeObjectIdx)) return;
    // Only 0 and 1 are ownership values; anything else a save holds leaves the controls alone.
    switch (world().settings().readInt(progress::ownedGunKey(activeObjectIdx), 0)) {
        case 1:
            selectButton->setActive(true);
            BuyButton->setActive(false);
            isLocked = false;
            return;
        case 0:
            selectButton->setActive(false);
            BuyButton->setActive(true);
            isLocked = true;
            return;
        default:
            return;
    }
}

void WeaponsSelection::BuyGun() {
    ClickFun();
    const int gun = activeObjectIdx;
    engine::SettingsStore& settings = world().settings();
    // Gun 0 is never for sale; a negative coin total from an old save simply buys nothing.
    const bool forSale = gun >= 1 && gun < kGunCount && settings.readInt(progress::ownedGunKey(gun), 0) == 0;
    const int coins = settings.readInt(keys::TotalEarning, 0);
    if (!forSale || coins < priceOf(gun)) {
        refusePurchase(gun, forSale, coins);
        return;
    }
    world().log().write("index " + std::to_string(gun));
    settings.writeInt(progress::ownedGunKey(gun), 1);
    addCoins(-priceOf(gun));
    BuyButton->setActive(false);
    selectButton->setActive(true);
}

// The refusal says what stands in the way: the gun is the player's already (the first gun
// always is; so is one whose saved key holds anything but 0), or so many coins are missing.
// With no gun on show (a bad number was selected) there is nothing to explain.
void WeaponsSelection::refusePurchase(int gunIndex, bool forSale, int coins) {
    if (!isGun(gunIndex)) return;
    if (!forSale) {
        typeMessage(networkpb, kAlreadyOwnedText, kRefusedTextDelay);
        return;
    }
    if (kNotEnoughCoinsText >= static_cast<int>(messages.size())) return;
    std::string text = messages[static_cast<std::size_t>(kNotEnoughCoinsText)];
    if (const std::size_t at = text.find(kShortfallMark); at != std::string::npos) {
        const long long missing = static_cast<long long>(priceOf(gunIndex)) - coins;
        text.replace(at, kShortfallMark.size(), std::to_string(missing));
    }
    typeText(networkpb, text, kRefusedTextDelay);
}

void WeaponsSelection::UnlockGun() {
    if (!world().device().internetReachable()) {
        typeMessage(networkpb, kNoConnectionText, kRungTextDelay);
        return;
    }
    requestRewardedVideo(keys::UnlockGun, sayOnMessageLine());
    ++counter;
}

void WeaponsSelection::payUnlockRung() {
    const std::optional<int> bonus = rungBonus(counter, world().settings().readInt(keys::TotalEarning, 0));
    if (!bonus) return;
    const int rung = counter;
    world().log().write("counter " + std::to_string(rung));
    addCoins(*bonus);
    typeMessage(networkpb, kFirstRungText + rung - 1, kRungTextDelay);
    SelectGun(rung);
    if (rung == kLastRung) {
        counter = 0;
        world().settings().writeInt(keys::counterValue5, 1);
    }
}

void WeaponsSelection::unlockGunRewardCheck() {
    // The request stays set while the rung pays and the gun is bought, and is cleared last.
    advertising::checkRewardRequest(
        world().settings(), keys::UnlockGun,
        [this] {
            payUnlockRung();
            setCoinLabels();
            BuyGun();
        },
        advertising::RequestCleared::AfterPayout);
}

void WeaponsSelection::hideAdsUnlockButton() {
    if (world().settings().readInt(keys::counterValue5, 0) == 1) AdsunlockGunBtn->setActive(false);
}

}  // namespace menus
