// coins.cpp
#include "progress/coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "progress/keys.h"

namespace progress {

// Adds to the stored coin total without wrapping and formats it as a label.
int saturatingAdd(int a, int b) {
    std::int64_t sum = std::int64_t{a} + b;
    // In 64 bits 2147483647 + 1 is 2147483648, which clamps back to 2147483647.
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(sum);
}

// No balance check: 300 with -500 stores -200, so callers must compare first.
void addCoins(engine::SettingsStore& settings, int amount) {
    settings.writeInt(keys::TotalEarning, saturatingAdd(settings.readInt(keys::TotalEarning, 0), amount));
}

std::string coinLabel(int coins) { return "$ " + std::to_string(coins); }

std::string coinLabel(const engine::SettingsStore& settings) {
    return coinLabel(settings.readInt(keys::TotalEarning, 0));
}

}  // namespace progress
