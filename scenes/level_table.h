// level_table.h: the soldiers of each of the thirty missions: how many to destroy and how hard
// they fight (each level's clock is the countdown's, mission/countdown.cpp).
// The mission's numberOfEnemies and the level selection's numberOfTargets both come from here,
// so the two screens can never disagree.
#pragma once

#include <array>

#include "progress/level_count.h"

namespace scenes {

using progress::kLevelCount;

// Soldiers to destroy per level (index = level - 1). Level 1 is the tutorial: a small squad.
inline constexpr std::array<int, kLevelCount> kLevelTargets = {
    3,  4,  5,  5,  6,  6,  7,  7,  8,  8,   // 1-10
    9,  9,  10, 10, 11, 11, 12, 12, 13, 13,  // 11-20
    14, 14, 15, 15, 16, 16, 17, 18, 19, 20,  // 21-30
};

inline constexpr int kMaxLevelTarget = 20;

// Level 1's intro: three story lines over a sweep of the compound, then the briefing. The mission
// clock runs through it, so it is kept short: a new player needs the time for the tutorial.
inline constexpr double kIntroSeconds = 7.5;

// The soldiers' difficulty per level (index = level - 1), on the squad kit's 0..1 scale: their
// reaction, warm-up and aim. It is not the level's whole difficulty: the squad grows with the
// target, the player's start differs from level to level and the guns improve, so the column was
// set with the simulated player (docs/playtest.md), with the soldiers walking their beats, so
// that each kind of player's win rate falls as the levels go on: a novice's through the village,
// an average player's from every mission on the first levels to about a third on the last. The
// column dips where a level's start and squad already make the first contact harder.
inline constexpr std::array<float, kLevelCount> kLevelDifficulty = {
    0.00f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f,  // 1-10
    0.50f, 0.30f, 0.40f, 0.40f, 0.25f, 0.40f, 0.80f, 0.30f, 0.50f, 0.85f,  // 11-20
    0.15f, 0.75f, 0.40f, 0.15f, 0.20f, 0.50f, 0.90f, 0.75f, 0.95f, 0.95f,  // 21-30
};

// The difficulty of `level`, clamped into the table.
constexpr float levelDifficulty(int level) {
    const int i = level < 1 ? 0 : (level > kLevelCount ? kLevelCount - 1 : level - 1);
    return kLevelDifficulty[static_cast<std::size_t>(i)];
}

// What a soldier's hit costs the player: eleven of them, without a pickup, are a death.
inline constexpr float kSoldierShotDamage = 9.0f;

// How many soldiers may shoot to hurt at once. The rest fire wide until a token comes round, so
// a squad of twenty is a longer fight, not a quicker death (the playtest's table in
// docs/playtest.md is the measure).
inline constexpr int kShootersAtOnce = 1;

}  // namespace scenes
