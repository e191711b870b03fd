// gun_shop_table.h: what the weapon shop adds to each gun of the kit's table: its price and its
// pitch. The name and every figure the shop shows (the stat bars, the numbers beside them) come
// from the kit's row, so the shop cannot describe a gun other than the one the player fires.
#pragma once

#include <string>
#include <string_view>

#include "platform/fps/gun_table.h"

namespace menus {

struct GunShopRow {
    int price;  // coins; 0 for the first gun, which is never sold
    // One sentence after the name, about how the gun plays; no figures, the bars show those.
    std::string_view pitch;
};

// Gun 0 to 5; another index reads as the nearest gun, as the kit's table does.
const GunShopRow& gunShopRow(int gunIndex);
int gunPrice(int gunIndex);

// The gun card's description: the kit's name, a colon and the pitch.
std::string gunDescription(int gunIndex);

// The price tag: "$ " and the price, or "OWNED" once the player has the gun.
inline constexpr std::string_view kOwnedTag = "OWNED";
std::string priceTag(int gunIndex, bool owned);

// The stat bars, each from 0 to 1 against the best gun of the table in that respect, so a
// longer bar always means more of what the gun does: harder hits, more shots a second, a
// longer reach.
struct GunStatBars {
    float damage;
    float fireRate;
    float range;
};
GunStatBars gunStatBars(int gunIndex);

// The figures beside the bars: damage per hit, shots per second, metres.
struct GunStatFigures {
    std::string damage;
    std::string fireRate;
    std::string range;
};
GunStatFigures gunStatFigures(int gunIndex);

}  // namespace menus
