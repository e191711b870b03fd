// difficulty.h: how one difficulty value sets a soldier's reaction time, warm-up and aim, and
// the fairness rules every soldier keeps whatever its difficulty.
#pragma once

namespace squad {

// How far (degrees) a missed shot is thrown off the line to the player.
inline constexpr float kMissAngleMin = 4.0f;
inline constexpr float kMissAngleMax = 9.0f;

// The numbers behind a soldier's fire, kept on its SoldierAI so a level (or a balance run) can
// change them; a copy of the template carries them. Each curve runs in a straight line from its
// easiest value at difficulty 0 to its hardest at 1.
struct SoldierTuning {
    // Scaled seconds from spotting the player to the first shot.
    float slowestReaction = 1.0f;
    float fastestReaction = 0.25f;
    // Chance that a shot is aimed straight at the player rather than thrown off by a miss angle.
    float worstAim = 0.3f;
    float bestAim = 0.9f;
    // Scaled seconds, counted from the first shot of an engagement, in which every shot goes
    // wide: the player hears and sees the fire (and the aim line) before it can hurt.
    float longestWarmUp = 1.2f;
    float shortestWarmUp = 0.5f;
    // A shooter the player cannot see on screen lands no hit until it has been firing this long:
    // the time a player needs to hear it, turn round (up to 180 degrees) and answer.
    float turnAnswerSeconds = 1.2f;
    // Added to each side of the player's horizontal view: a soldier at the very edge of the
    // screen is easy to miss.
    float viewMarginDegrees = 8.0f;
    // Out of sight this long, the next shots warm up again.
    float sightBreakSeconds = 0.3f;
    float missAngleMin = kMissAngleMin;
    float missAngleMax = kMissAngleMax;
};

// Difficulty runs from 0 (easiest) to 1 (hardest); anything else is clamped, and a value that
// is not a number counts as 0.
float clampDifficulty(float difficulty);
float reactionSeconds(float difficulty, const SoldierTuning& tuning = {});
float hitChance(float difficulty, const SoldierTuning& tuning = {});
float warmUpSeconds(float difficulty, const SoldierTuning& tuning = {});

}  // namespace squad
