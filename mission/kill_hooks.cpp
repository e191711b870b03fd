// kill_hooks.cpp
#include "mission/kill_hooks.h"

#include <string>

#include "mission/game_play_manager.h"
#include "mission/ui_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/tween/tweens.h"
#include "presentation/radar_system.h"
#include "progress/keys.h"

namespace mission {

namespace keys = progress::keys;

// Ties deaths in the two kits to the mission. An enemy's death raises the counter kept on
// GamePlayManager and refreshes the target label; on reaching the target it slides in a panel and,
// after a delay, raises the flag that UIManager's frame step turns into a win. The player's death
// opens the revive panel instead.
void EnemyHealth::onKilled() {
    engine::World& w = world();
    GamePlayManager* gpm = GamePlayManager::Instacne(w);
    UIManager* ui = UIManager::instance(w);
    if (!gpm) return;
    ++gpm->enmieCounter;
    int level = w.settings().readInt(keys::Level, 0);
    // The counter is already raised, so it is at least 1 here and a target of 0 can't be met. With
    // a target of 5, the fifth kill reads "5/5" and wins; a sixth reads "6/5".
    int target = gpm->targetFor(level);
    if (ui) ui->numOfTargets->text = std::to_string(gpm->enmieCounter) + "/" + std::to_string(target);
    // Only the kill that reaches the target exactly wins; later kills just count.
    if (gpm->enmieCounter != target || !ui) return;
    engine::GameObject* panel = w.settings().readInt(keys::Level, 0) >= 2 ? ui->missionComplete : ui->welplayed;
    tween::Tweens& tweens = tween::Tweens::of(w);
    tweens.moveAnchored(*panel, {0, 0, 0}, 1.0).ease(tween::Ease::Spring);
    // Owned by this soldier: a restart within the delay unloads it, so the old mission can never
    // win the new one.
    tweens.delayedCall(*this, kWinDelay, [this] { GameComplete(); });
    ui->everybodyoff->gameObject().show();
    ui->everybodyoff->play();
}

// Only raises the flag; UIManager::GameOverController stores the result and clears it.
void EnemyHealth::GameComplete() {
    if (UIManager* ui = UIManager::instance(world())) ui->isGameCompleted = true;
    world().log().write("game completed");
}

void EnemyHealth::AdBreakPanelFalse() {
    if (UIManager* ui = UIManager::instance(world())) {
        ui->adsbreak->hide();
        ui->isGameCompleted = true;
    }
}

void EnemyHealth::listOperations(engine::Operations& ops) {
    // Keeps the base class's operations registered beside the two added here.
    squad::Health::listOperations(ops);
    ops.add("GameComplete", &EnemyHealth::GameComplete);
    ops.add("AdBreakPanelFalse", &EnemyHealth::AdBreakPanelFalse);
}

void EnemyHitBox::onDeathNotice() {
    // With the box gone, later shots have nothing here to strike.
    if (engine::BoxCollider* box = collider()) box->destroy();
    gameObject().layer = 0;
    if (UIManager* ui = UIManager::instance(world())) {
        ui->die->gameObject().show();
        ui->die->play();
    }
    world().log().write("player demage");
}

void playerDieSteps(fps::PlayerDamageHandler& handler) {
    engine::World& w = handler.world();
    if (UIManager* ui = UIManager::instance(w)) ui->rebirthPanel->show();
    if (GamePlayManager* gpm = GamePlayManager::Instacne(w); gpm && gpm->player)
        if (auto* radar = gpm->player->getComponent<presentation::RadarSystem>()) radar->setEnabled(false);
}

}  // namespace mission
