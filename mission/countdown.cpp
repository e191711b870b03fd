// countdown.cpp
#include "mission/countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/saturating_cast.h"
#include "progress/coin_amounts.h"

namespace mission {

// Turns the mission clock's float seconds into the label on screen, the whole figures that are
// stored, and the coins paid. Level lookups take the level counted from 1 and differ on a bad one:
// the first answers with nothing, the last clamps. No state is kept.
std::optional<int> levelSeconds(int level) {
    if (level < 1 || level > static_cast<int>(kLevelSeconds.size())) return std::nullopt;
    return kLevelSeconds[static_cast<std::size_t>(level - 1)];
}

std::string countdownLabel(float remaining) {
    // A time span's parts: whole minutes and seconds of the rounded milliseconds, shown without
    // a sign, as a clock that has run past zero still reads 00.
    long long ms = wholeMilliseconds(std::fabs(remaining));
    // For 125.4 the milliseconds are 125400, so 125 seconds, split into 2 and 5 and shown as "
    // 2:05"; 45.2 gives " 45 Sec".
    long long totalSeconds = ms / 1000;
    int minutes = static_cast<int>((totalSeconds / 60) % 60);
    int seconds = static_cast<int>(totalSeconds % 60);
    char buf[32];
    if (remaining > 60)
        std::snprintf(buf, sizeof buf, " %d:%02d", minutes % 10, seconds);
    else
        std::snprintf(buf, sizeof buf, " %02d Sec", seconds);
    return buf;
}

// Both ends of a band count, and the first band that fits wins.
int rewardForTime(float t) {
    for (const progress::TimeRewardBand& band : progress::kTimeRewardBands)
        if (t >= static_cast<float>(band.fromSeconds) && t <= static_cast<float>(band.toSeconds)) return band.coins;
    return 0;
}

long long wholeMilliseconds(float seconds) {
    return engine::saturatingCast<long long>(std::round(static_cast<double>(seconds) * 1000.0));
}

int wholeSeconds(float seconds) { return engine::saturatingCast<int>(seconds); }

int levelIndex(int level) { return std::clamp(level, 1, static_cast<int>(kLevelSeconds.size())) - 1; }

}  // namespace mission
