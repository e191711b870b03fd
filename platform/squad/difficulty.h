// difficulty.h: how one difficulty value sets a soldier's reaction time and aim.
#pragma once

namespace squad {

// Difficulty runs from 0 (easiest) to 1 (hardest); anything else is clamped, and a value that
// is not a number counts as 0.
float clampDifficulty(float difficulty);
// Scaled seconds from spotting the player to the first shot.
float reactionSeconds(float difficulty);
// Chance that a shot is aimed straight at the player rather than thrown off by a miss angle.
float hitChance(float difficulty);
// How far (degrees) a missed shot is thrown off the line to the player.
inline constexpr float kMissAngleMin = 4.0f;
inline constexpr float kMissAngleMax = 9.0f;

}  // namespace squad
