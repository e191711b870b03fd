// coin_amounts.h: every amount of coins the game pays or charges outside the gun prices (which
// sit with the shop's gun rows, menus/gun_shop_table.h). Each is written here once; the texts
// that quote an amount are built from these, so a new figure cannot leave an old one on screen.
#pragma once

#include <array>

namespace progress {

// A completed free-coins video, from the main menu or the level selection.
inline constexpr int kFreeCoinsVideo = 100;

// A revive bought with coins; it needs more coins than this in hand, not just as many.
inline constexpr int kReviveCost = 500;

// The advert gun-unlock ladder: rung n (1 to 5) pays kLadderBonus[n - 1] and brings up gun n.
// Rung 1 pays in full to a player holding at most kFirstRungFullBonusUpTo coins, the smaller
// bonus up to kFirstRungHalfBonusUpTo, and nothing to a richer one.
inline constexpr int kLadderRungs = 5;
inline constexpr std::array<int, kLadderRungs> kLadderBonus = {1000, 1500, 2000, 2500, 3000};
inline constexpr int kFirstRungFullBonusUpTo = 500;
inline constexpr int kFirstRungHalfBonusUpTo = 1000;
inline constexpr int kFirstRungHalfBonus = 500;

// A won mission pays by the seconds left: the first band whose bounds (inclusive) hold them.
// The bands leave gaps on purpose (between 349 and 350 s, for one, a win pays nothing).
struct TimeRewardBand {
    int fromSeconds;
    int toSeconds;
    int coins;
};
inline constexpr std::array<TimeRewardBand, 4> kTimeRewardBands{{
    {350, 4800, 450},
    {151, 349, 440},
    {100, 150, 420},
    {10, 99, 150},
}};

}  // namespace progress
