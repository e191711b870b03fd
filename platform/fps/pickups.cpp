// pickups.cpp: a pickup reacts to the player once and then goes.
#include "platform/fps/pickups.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace {
// A pickup with a gun the game does not have stays where it is, and says so once.
bool checkGun(engine::Component& pickup, int gunIndex) {
    // Checked here because gunSpec clamps: an index of 6 would otherwise quietly pass for gun 5.
    if (validGunIndex(gunIndex)) return true;
    pickup.world().reportError(std::string(pickup.className()) + " on \"" + pickup.gameObject().path() +
                               "\" names gun " + std::to_string(gunIndex) + "; guns are 0 to " +
                               std::to_string(kGunCount - 1));
    // Disabling the component after the report is what keeps the message from repeating.
    pickup.setEnabled(false);
    return false;
}
}  // namespace

// Climbs from the collider's own object to the root, so a collider on a child of the player counts
// too; the nearest Weapons wins.
Weapons* weaponsOfPlayer(engine::BoxCollider& other) {
    for (engine::GameObject* o = &other.gameObject(); o; o = o->parent())
        if (auto* weapons = o->getComponent<Weapons>()) return weapons;
    return nullptr;
}

void AmmoPickup::onTriggerEnter(engine::BoxCollider& other) {
    Weapons* weapons = weaponsOfPlayer(other);
    // The gun check comes last, so a bad index is reported only when a player touches the pickup,
    // not when some other object does.
    if (taken_ || !weapons || !checkGun(*this, gunIndex)) return;
    // Marked before the rounds are added, so a second player collider entering this pickup cannot
    // collect it again.
    taken_ = true;
    weapons->addAmmo(gunIndex, rounds);
    gameObject().destroy();
}

void WeaponPickup::onTriggerEnter(engine::BoxCollider& other) {
    Weapons* weapons = weaponsOfPlayer(other);
    if (taken_ || !weapons || !checkGun(*this, gunIndex)) return;
    taken_ = true;
    weapons->give(gunIndex);
    gameObject().destroy();
}

// The volume is a trigger because the pickups react in onTriggerEnter.
static engine::BoxCollider& addVolume(engine::GameObject& object, engine::Vec3 size) {
    auto& volume = object.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.setSize(size);
    return volume;
}

// The index is stored unchecked; a bad one surfaces at the first touch by a player.
AmmoPickup& addAmmoPickup(engine::GameObject& object, int gunIndex, int rounds, engine::Vec3 size) {
    addVolume(object, size);
    auto& pickup = object.addComponent<AmmoPickup>();
    pickup.gunIndex = gunIndex;
    pickup.rounds = rounds;
    return pickup;
}

WeaponPickup& addWeaponPickup(engine::GameObject& object, int gunIndex, engine::Vec3 size) {
    addVolume(object, size);
    auto& pickup = object.addComponent<WeaponPickup>();
    pickup.gunIndex = gunIndex;
    return pickup;
}

}  // namespace fps
