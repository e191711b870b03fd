// coins.h: the player's coins: adding to the stored total and the "$ " label every screen shows.
#pragma once

#include <string>

#include "platform/store/settings_store.h"

namespace progress {

// a + b held within the int range: a hand-edited total near the limits must not wrap.
int saturatingAdd(int a, int b);
// "TotalEarning" += amount (negative for a purchase), saturating.
void addCoins(engine::SettingsStore& settings, int amount);
// "$ " followed by the decimal count.
std::string coinLabel(int coins);
// The label for the stored "TotalEarning".
std::string coinLabel(const engine::SettingsStore& settings);

}  // namespace progress
