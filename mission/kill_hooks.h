// kill_hooks.h: the game's steps inside the two kits: every kill counts toward the level's
// target, each dying soldier is heard, and the player's death brings up the revive offer.
#pragma once

#include "platform/squad/health.h"
#include "platform/squad/hit_box.h"

namespace fps {
class PlayerDamageHandler;
}

namespace mission {

// The enemy soldier's health with the game's kill steps and its two operations.
class EnemyHealth : public engine::Behaviour<EnemyHealth, squad::Health> {
public:
    static constexpr std::string_view kClassName = "EnemyHealth";
    static constexpr double kWinDelay = 2.5;  // unscaled seconds from the last kill to the win

    void listOperations(engine::Operations& ops) override;
    void GameComplete();
    void AdBreakPanelFalse();

protected:
    void onKilled() override;
};

// A soldier's hit box with the game's step on the death notice.
class EnemyHitBox : public engine::Behaviour<EnemyHitBox, squad::HitBox> {
public:
    static constexpr std::string_view kClassName = "EnemyHitBox";
    void onDeathNotice() override;
};

// The game's die steps, installed in the player's damage handler by the mission scene.
void playerDieSteps(fps::PlayerDamageHandler& handler);

}  // namespace mission
