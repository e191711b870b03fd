// countdown.h: the mission clock's rules: seconds per level, the label, and the coin bands.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace mission {

// Seconds on the clock when a mission starts, per level (index = level - 1).
inline constexpr std::array<int, 30> kLevelSeconds = {
    130, 120, 150, 150, 160, 200, 220, 220, 250, 260,  // 1-10
    275, 280, 250, 300, 500, 280, 250, 240, 300, 290,  // 11-20
    310, 320, 330, 350, 300, 325, 350, 330, 350, 400,  // 21-30
};

// The level's seconds, or nothing for a level outside 1 to 30.
std::optional<int> levelSeconds(int level);

// The label for `remaining` seconds: " M:SS" above a minute, " SS Sec" otherwise. The value
// is taken to whole milliseconds first, as the clock keeps it.
std::string countdownLabel(float remaining);

// The clock's figures as whole numbers: milliseconds rounded, seconds truncated toward zero.
// Far beyond what the type holds (a frame of hours past zero) they stop at its end.
long long wholeMilliseconds(float seconds);
int wholeSeconds(float seconds);

// Coins for the seconds left when the mission is won. The bands leave gaps on purpose.
int rewardForTime(float remaining);

// Index into a per-level array for a level number that came from the store: clamped to 0..29
// so a hand-edited save cannot read outside the array.
int levelIndex(int level);

}  // namespace mission
