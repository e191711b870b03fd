// player_damage_handler.h: the player's health and the routine that runs when it reaches nothing.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/fps/damageable.h"

namespace fps {

// On the player's root object, next to its collider, so enemy shots find it.
class PlayerDamageHandler : public engine::Behaviour<PlayerDamageHandler>, public Damageable {
public:
    static constexpr std::string_view kClassName = "PlayerDamageHandler";

    float maxHealth = 100.0f;
    float currentHealth = 100.0f;

    // The game's own steps, run first when the player dies (the revive offer and the like).
    std::function<void(PlayerDamageHandler&)> gameDieSteps;

    // Lowers the health; at 0 or below the player dies. Ignored once dead, and for amounts that
    // are not a positive number.
    void applyDamage(float amount, const HitInfo& hit) override;
    void damage(float amount) { applyDamage(amount, HitInfo{}); }

    // In order: the game's die steps; the kit's death handling (health 0, no more damage or
    // deaths, the body stops, the guns go quiet); then, if this handler is still enabled and its
    // object active, the player's gameplay input is switched off. Runs once.
    void die();
    bool dead() const { return dead_; }
    // Hits that hurt, and the last of them: the HUD's damage flash and its direction hint.
    int hitsTaken() const { return hitsTaken_; }
    const HitInfo& lastHit() const { return lastHit_; }

private:
    void deathHandling();
    void switchOffInput();

    bool dead_ = false;
    int hitsTaken_ = 0;
    HitInfo lastHit_{};
};

}  // namespace fps
