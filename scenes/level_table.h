// level_table.h: what each of the thirty missions asks for, in one place.
// The mission's numberOfEnemies and the level selection's numberOfTargets both come from here,
// so the two screens can never disagree.
#pragma once

#include <array>

#include "services/level_count.h"

namespace scenes {

using services::kLevelCount;

// Soldiers to destroy per level (index = level - 1). Level 1 is the tutorial: a small squad.
inline constexpr std::array<int, kLevelCount> kLevelTargets = {
    3,  4,  5,  5,  6,  6,  7,  7,  8,  8,   // 1-10
    9,  9,  10, 10, 11, 11, 12, 12, 13, 13,  // 11-20
    14, 14, 15, 15, 16, 16, 17, 18, 19, 20,  // 21-30
};

inline constexpr int kMaxLevelTarget = 20;

// The soldiers' difficulty per level (index = level - 1), on the squad kit's 0..1 scale: slow to
// react and wide of the mark on level 1, quick and accurate by level 30, each level a small
// step harder than the one before.
inline constexpr std::array<float, kLevelCount> kLevelDifficulty = {
    0.10f, 0.12f, 0.13f, 0.16f, 0.18f, 0.20f, 0.22f, 0.25f, 0.27f, 0.30f,  // 1-10
    0.32f, 0.35f, 0.37f, 0.40f, 0.42f, 0.45f, 0.48f, 0.51f, 0.53f, 0.56f,  // 11-20
    0.59f, 0.62f, 0.65f, 0.67f, 0.70f, 0.73f, 0.76f, 0.79f, 0.82f, 0.85f,  // 21-30
};

// The difficulty of `level`, clamped into the table.
constexpr float levelDifficulty(int level) {
    const int i = level < 1 ? 0 : (level > kLevelCount ? kLevelCount - 1 : level - 1);
    return kLevelDifficulty[static_cast<std::size_t>(i)];
}

// What a soldier's hit costs the player at a difficulty: a few points on the first levels, a
// tenth of the health by the last.
constexpr float soldierShotDamage(float difficulty) { return 5.0f + 5.0f * difficulty; }

// How many soldiers may shoot to hurt at once: one while the player learns, two from the middle on.
constexpr int shootersAtOnce(float difficulty) { return difficulty < 0.45f ? 1 : 2; }

}  // namespace scenes
