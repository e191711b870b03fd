// gun_table.h: the six guns the player can carry, weakest first, as the weapon shop sells them.
// One row per gun, read by everything that shows or fires it: the shop's names and stat bars,
// the HUD's badge, the shots, the zoom.
#pragma once

#include <string_view>

namespace fps {

inline constexpr int kGunCount = 6;

struct GunSpec {
    std::string_view name;  // as the player reads it, in the shop, on the HUD and in messages
    float damage;           // per hit, before a hit box's own multiplier
    double fireInterval;    // seconds between shots while the trigger is held
    int magazine;           // rounds per magazine
    int reserve;            // rounds carried besides the magazine when the gun is given
    int maxReserve;         // pickups fill the reserve up to this
    double reloadTime;      // seconds
    float spread;           // degrees: each shot leaves up to this far off the aim, per axis
    float zoomFov;          // camera field of view while zoomed, degrees
    float range;            // metres
    // Zoomed, a scoped gun is looked through: the scope's mask covers the screen and the gun in
    // hand steps aside. Any other gun is raised to the eye and aimed down its sights.
    bool scoped;
};

// Index 0 to 5; anything else is clamped into that range, so a stale save cannot pick a missing gun.
int clampGunIndex(int gunIndex);
bool validGunIndex(int gunIndex);
const GunSpec& gunSpec(int gunIndex);

}  // namespace fps
