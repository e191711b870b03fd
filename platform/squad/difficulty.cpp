// difficulty.cpp: the difficulty curves. Linear, so a designer can reason about a level's value.
#include "platform/squad/difficulty.h"

#include <cmath>

namespace squad {

namespace {
float along(float easiest, float hardest, float d) { return easiest + (hardest - easiest) * clampDifficulty(d); }
}  // namespace

float clampDifficulty(float d) {
    if (!std::isfinite(d) || d < 0) return 0;
    return d > 1 ? 1 : d;
}

float reactionSeconds(float d, const SoldierTuning& t) { return along(t.slowestReaction, t.fastestReaction, d); }

float hitChance(float d, const SoldierTuning& t) { return along(t.worstAim, t.bestAim, d); }

float warmUpSeconds(float d, const SoldierTuning& t) { return along(t.longestWarmUp, t.shortestWarmUp, d); }

}  // namespace squad
