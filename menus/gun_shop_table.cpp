// gun_shop_table.cpp
#include "menus/gun_shop_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "progress/coins.h"

namespace menus {

namespace {

// Dearer guns are the stronger ones (the kit's table rises in damage per second with the index).
// The pitches say how a gun plays, never a figure, so the kit's numbers can be tuned under them.
constexpr std::array<GunShopRow, fps::kGunCount> kRows{{
    {0, "light and quick to aim. Every soldier starts with one."},
    {500, "a heavy handgun. Few shots, and each one counts."},
    {1200, "light and very fast. Best up close."},
    {2500, "fast and steady, good at any range."},
    {4000, "a huge magazine to hold off a whole squad, slow to reload."},
    {6000, "the strongest gun, with a scope. Drops a soldier from far away."},
}};

double shotsPerSecond(const fps::GunSpec& gun) { return gun.fireInterval > 0 ? 1.0 / gun.fireInterval : 0.0; }

// The best of the table in one respect, so every bar is measured against the same gun.
template <typename Stat>
double best(Stat stat) {
    double top = 0;
    for (int g = 0; g < fps::kGunCount; ++g) top = std::max(top, stat(fps::gunSpec(g)));
    return top;
}

template <typename Stat>
float share(int gunIndex, Stat stat) {
    const double top = best(stat);
    return top > 0 ? static_cast<float>(std::clamp(stat(fps::gunSpec(gunIndex)) / top, 0.0, 1.0)) : 0.0f;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

const GunShopRow& gunShopRow(int gunIndex) { return kRows[static_cast<std::size_t>(fps::clampGunIndex(gunIndex))]; }

int gunPrice(int gunIndex) { return gunShopRow(gunIndex).price; }

std::string gunDescription(int gunIndex) {
    return std::string(fps::gunSpec(gunIndex).name) + ": " + std::string(gunShopRow(gunIndex).pitch);
}

std::string priceTag(int gunIndex, bool owned) {
    return owned ? std::string(kOwnedTag) : progress::coinLabel(gunPrice(gunIndex));
}

GunStatBars gunStatBars(int gunIndex) {
    return {share(gunIndex, [](const fps::GunSpec& g) { return static_cast<double>(g.damage); }),
            share(gunIndex, shotsPerSecond),
            share(gunIndex, [](const fps::GunSpec& g) { return static_cast<double>(g.range); })};
}

GunStatFigures gunStatFigures(int gunIndex) {
    const fps::GunSpec& gun = fps::gunSpec(gunIndex);
    return {std::to_string(static_cast<int>(std::lround(gun.damage))), oneDecimal(shotsPerSecond(gun)) + "/s",
            std::to_string(static_cast<int>(std::lround(gun.range))) + " m"};
}

}  // namespace menus
