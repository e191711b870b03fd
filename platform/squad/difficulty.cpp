// difficulty.cpp: the difficulty curves. Linear, so a designer can reason about a level's value.
#include "platform/squad/difficulty.h"

#include <cmath>

namespace squad {

namespace {
constexpr float kSlowestReaction = 1.0f;
constexpr float kFastestReaction = 0.25f;
constexpr float kWorstAim = 0.3f;
constexpr float kBestAim = 0.9f;
}  // namespace

float clampDifficulty(float d) {
    if (!std::isfinite(d) || d < 0) return 0;
    return d > 1 ? 1 : d;
}

float reactionSeconds(float d) {
    d = clampDifficulty(d);
    return kSlowestReaction + (kFastestReaction - kSlowestReaction) * d;
}

float hitChance(float d) {
    d = clampDifficulty(d);
    return kWorstAim + (kBestAim - kWorstAim) * d;
}

}  // namespace squad
