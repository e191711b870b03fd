// player_damage_handler.cpp: damage and the die routine.
#include "platform/fps/player_damage_handler.h"

#include <algorithm>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapons.h"

namespace fps {

// Turns hits into lost health and, at zero, into a death that happens once. A hit is counted and
// stored before the health drops, so code run by the death already finds it in lastHit_. die()
// latches dead_, runs the game's steps, then shuts down activities, body and guns, and last the
// input.
void PlayerDamageHandler::applyDamage(float amount, const HitInfo& hit) {
    if (dead_ || !(amount > 0)) return;  // also refuses NaN
    ++hitsTaken_;
    lastHit_ = hit;
    if (enabled() && gameObject().activeInHierarchy()) world().audio().playOneShot("player_hurt", 0.9f);
    currentHealth = std::max(0.0f, currentHealth - amount);
    if (currentHealth <= 0) die();
}

void PlayerDamageHandler::die() {
    if (dead_) return;
    // Marked first: the game's steps may hurt the player again, and that must not die twice.
    dead_ = true;
    if (gameDieSteps) gameDieSteps(*this);
    deathHandling();
    // Tested after the game's steps, so a step that disables this handler or its object keeps the
    // input on.
    if (enabled() && gameObject().activeInHierarchy()) switchOffInput();
}

void PlayerDamageHandler::deathHandling() {
    // Needed when die() is called directly with health left.
    currentHealth = 0;
    engine::GameObject& player = gameObject();
    if (auto* events = player.getComponent<PlayerEventHandler>()) events->stopAll();
    if (auto* body = player.getComponent<PlayerController>()) body->lockMovement();
    if (auto* weapons = player.getComponent<Weapons>()) weapons->setEnabled(false);
}

void PlayerDamageHandler::switchOffInput() {
    if (auto* input = gameObject().getComponentInChildren<MobileInputHandler>()) input->setEnabled(false);
}

}  // namespace fps
