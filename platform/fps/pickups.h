// pickups.h: ammunition and weapons lying in the level, taken by walking into them.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace fps {

class Weapons;

// The player's weapons when `other` is one of the player's colliders; otherwise null.
Weapons* weaponsOfPlayer(engine::BoxCollider& other);

// Adds rounds to one gun's reserve, then the pickup object is removed.
class AmmoPickup : public engine::Behaviour<AmmoPickup> {
public:
    static constexpr std::string_view kClassName = "AmmoPickup";
    int gunIndex = 0;
    int rounds = 30;
    void onTriggerEnter(engine::BoxCollider& other) override;

private:
    bool taken_ = false;
};

// Gives its gun and puts it in hand, then the pickup object is removed.
class WeaponPickup : public engine::Behaviour<WeaponPickup> {
public:
    static constexpr std::string_view kClassName = "WeaponPickup";
    int gunIndex = 0;
    void onTriggerEnter(engine::BoxCollider& other) override;

private:
    bool taken_ = false;
};

// Make `object` (a scene object or a template) a pickup: a trigger box of `size` and the component.
AmmoPickup& addAmmoPickup(engine::GameObject& object, int gunIndex, int rounds, engine::Vec3 size = {1, 1, 1});
WeaponPickup& addWeaponPickup(engine::GameObject& object, int gunIndex, engine::Vec3 size = {1, 1, 1});

}  // namespace fps
