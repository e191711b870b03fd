// gun_table.cpp: the one place where the guns' numbers live.
#include "platform/fps/gun_table.h"

#include <algorithm>
#include <array>

namespace fps {

namespace {
// Damage per shot and damage per second both rise with the index: a dearer gun is never worse.
constexpr std::array<GunSpec, kGunCount> kGuns{{
    //  name               dmg   interval mag reserve max  reload spread zoom  range  scoped
    {"PISTOL", 18.0f, 0.40, 12, 36, 96, 1.2, 2.0f, 45.0f, 120.0f, false},
    {"REVOLVER", 30.0f, 0.50, 6, 30, 60, 1.8, 1.5f, 40.0f, 140.0f, false},
    {"CARBINE", 34.0f, 0.25, 20, 80, 160, 2.0, 1.8f, 35.0f, 160.0f, false},
    {"ASSAULT RIFLE", 38.0f, 0.12, 30, 120, 240, 2.2, 2.2f, 35.0f, 180.0f, false},
    {"BATTLE RIFLE", 50.0f, 0.14, 25, 100, 200, 2.4, 1.5f, 30.0f, 200.0f, false},
    {"SNIPER RIFLE", 120.0f, 0.30, 10, 40, 80, 2.6, 0.3f, 15.0f, 300.0f, true},
}};
}  // namespace

bool validGunIndex(int gunIndex) { return gunIndex >= 0 && gunIndex < kGunCount; }

int clampGunIndex(int gunIndex) { return std::clamp(gunIndex, 0, kGunCount - 1); }

const GunSpec& gunSpec(int gunIndex) { return kGuns[static_cast<std::size_t>(clampGunIndex(gunIndex))]; }

}  // namespace fps
