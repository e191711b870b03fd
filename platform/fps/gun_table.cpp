// gun_table.cpp: the guns as the player fires them: damage, rate, spread, magazine, range. The
// shop's prices and pitches are menus/gun_shop_table.cpp's, read by the same gun index.
#include "platform/fps/gun_table.h"

#include <algorithm>
#include <array>

namespace fps {

namespace {
// Damage per second rises with the index: a dearer gun is never worse with the trigger held. The
// spreads are small: a thumb on glass is the aim's real limit, not the gun.
constexpr std::array<GunSpec, kGunCount> kGuns{{
    //  name               dmg   interval mag reserve max  reload spread zoom  range  scoped
    {"PISTOL", 34.0f, 0.30, 12, 48, 96, 1.2, 0.5f, 45.0f, 120.0f, false},
    {"REVOLVER", 55.0f, 0.45, 6, 36, 60, 1.8, 0.4f, 40.0f, 140.0f, false},
    {"SMG", 24.0f, 0.09, 30, 120, 180, 2.0, 0.9f, 35.0f, 160.0f, false},
    {"ASSAULT RIFLE", 30.0f, 0.10, 30, 150, 240, 2.2, 0.6f, 35.0f, 180.0f, false},
    {"MACHINE GUN", 34.0f, 0.09, 60, 180, 300, 2.8, 0.75f, 30.0f, 200.0f, false},
    {"SNIPER RIFLE", 150.0f, 0.35, 6, 36, 60, 2.6, 0.1f, 15.0f, 300.0f, true},
}};
}  // namespace

bool validGunIndex(int gunIndex) { return gunIndex >= 0 && gunIndex < kGunCount; }

int clampGunIndex(int gunIndex) { return std::clamp(gunIndex, 0, kGunCount - 1); }

const GunSpec& gunSpec(int gunIndex) { return kGuns[static_cast<std::size_t>(clampGunIndex(gunIndex))]; }

}  // namespace fps
