// weapons.h: the guns the player carries, the one in hand, and its hitscan shots.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/fps/gun_table.h"

namespace engine {
class GameObject;
}

namespace fps {

struct GunState {
    bool owned = false;
    int magazine = 0;  // rounds ready to fire
    int reserve = 0;   // rounds for reloads
};

// What the last shot did, for the HUD, tests and the runner.
struct Shot {
    int gun = 0;
    engine::Vec3 origin{};
    engine::Vec3 direction{};
    bool hit = false;      // a solid collider stopped it
    bool damaged = false;  // and the collider's object could be hurt
    engine::Vec3 point{};
    engine::Vec3 normal{};  // of the surface it struck
    engine::WeakRef<engine::GameObject> target;
};

// On the player's root object. Shots leave from the player's camera and ignore the player's own
// colliders; ammunition found for a gun not yet owned waits in that gun's reserve.
class Weapons : public engine::Behaviour<Weapons> {
public:
    static constexpr std::string_view kClassName = "Weapons";

    // Zooming steadies the aim: the spread shrinks to this share of the gun's.
    float zoomSpreadFactor = 0.25f;

    // Owns the gun (full magazine and its starting reserve the first time) and takes it in hand.
    bool give(int gun);
    // Takes an owned gun in hand; a reload under way is dropped.
    bool select(int gun);
    // Adds rounds to a gun's reserve, up to its maximum. Refuses a bad gun or a non-positive count.
    bool addAmmo(int gun, int rounds);

    // One shot if the gun in hand is ready (fire interval, rounds, not reloading); an empty
    // magazine starts a reload instead. Refused while the world is frozen or the weapons are off.
    bool fire();
    // Starts a reload if it would add rounds to the magazine.
    bool reload();
    bool reloading() const { return reloading_; }

    int currentGun() const { return current_; }
    const GunSpec& currentSpec() const { return gunSpec(current_); }
    bool owns(int gun) const { return validGunIndex(gun) && guns_[static_cast<std::size_t>(gun)].owned; }
    // A bad index reads as an empty, unowned gun.
    GunState state(int gun) const;
    int shotsFired() const { return shotsFired_; }
    // Trigger pulls on an empty magazine, at most one per the gun's fire interval: the clicks.
    int dryFires() const { return dryFires_; }
    const std::optional<Shot>& lastShot() const { return lastShot_; }

    void onUpdate() override;

private:
    void shoot(const GunSpec& stats);
    GunState& inHand() { return guns_[static_cast<std::size_t>(current_)]; }

    std::array<GunState, kGunCount> guns_{};
    int current_ = 0;
    double nextShotAt_ = 0;
    bool reloading_ = false;
    double reloadDoneAt_ = 0;
    int shotsFired_ = 0;
    int dryFires_ = 0;
    std::optional<Shot> lastShot_;
};

}  // namespace fps
