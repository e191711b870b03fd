// level_table.h: what each of the thirty missions asks for, in one place.
// The mission's numberOfEnemies and the level selection's numberOfTargets both come from here,
// so the two screens can never disagree.
#pragma once

#include <array>

namespace scenes {

inline constexpr int kLevelCount = 30;

// Soldiers to destroy per level (index = level - 1). Level 1 is the tutorial: a small squad.
inline constexpr std::array<int, kLevelCount> kLevelTargets = {
    3,  4,  5,  5,  6,  6,  7,  7,  8,  8,   // 1-10
    9,  9,  10, 10, 11, 11, 12, 12, 13, 13,  // 11-20
    14, 14, 15, 15, 16, 16, 17, 18, 19, 20,  // 21-30
};

inline constexpr int kMaxLevelTarget = 20;

}  // namespace scenes
