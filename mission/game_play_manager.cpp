// game_play_manager.cpp
#include "mission/game_play_manager.h"

#include <algorithm>

#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapons.h"
#include "progress/keys.h"

namespace mission {

namespace keys = progress::keys;

// Sets a mission scene up for the level and gun held in the settings store. onCreate registers
// this instance, reads both numbers, gathers the children of the spawn holders into lists and
// places the pickups. onStart relies on those lists to spawn enemies, show the chosen gun and put
// the player on the level's start point. After that onUpdate only mirrors health and zoom, while
// other mission classes use targetFor, spawnEnemies and the kill counter.
GamePlayManager* GamePlayManager::Instacne(engine::World& world) { return engine::current<GamePlayManager>(world); }

void GamePlayManager::listSceneFields(engine::SceneFields& fields) const {
    fields.add("throtle", throtle);
    fields.add("playerSpawnHolder", playerSpawnHolder);
    fields.add("enemySpawnHolder", enemySpawnHolder);
    fields.add("player", player);
    fields.add("rival", rival);
    fields.add("bulletsSpawnHolder", bulletsSpawnHolder);
    fields.add("gunSpawnHolder", gunSpawnHolder);
    fields.add("secondScreen", secondScreen);
    fields.addEach("gunsDetectors", gunsDetectors, kGunCount);
    // One template per pickup point the scene has: as many as it gives, each of them set.
    fields.addEach("gunPrefabs", gunPrefabs, 0);
    fields.addEach("bulletsPrefabs", bulletsPrefabs, 0);
    fields.add("playerDamage", playerDamage);
}

void GamePlayManager::onCreate() {
    engine::setCurrent(world(), this);
    engine::SettingsStore& store = world().settings();
    // Both come from the store, so they are outside input: a fresh store reads 0 and an edited
    // save can hold anything. Out of range they are taken to the nearest real level and gun.
    levelpref = std::clamp(store.readInt(keys::Level, 0), 1, 30);
    gunNum = std::clamp(store.readInt(keys::Vehicle, 0), 1, 6);

    for (std::size_t i = 0; i < playerSpawnHolder->childCount(); ++i) {
        engine::GameObject* p = playerSpawnHolder->child(i);
        engine::GameObject* e = enemySpawnHolder->child(i);
        playerSpawnPoints.push_back(p);
        p->hide();
        // The enemy list is as long as the player list; a short enemy holder leaves it short
        // rather than holding empty points.
        if (e) {
            enemySpawnPoints.push_back(e);
            e->hide();
        }
    }
    for (engine::GameObject* c : bulletsSpawnHolder->children()) bulletsSpawnPoints.push_back(c);
    for (engine::GameObject* c : gunSpawnHolder->children()) gunSpawnPoints.push_back(c);
    placePickups();

    throtle->setMaxValue(playerDamage->maxHealth);
    throtle->setValue(playerDamage->maxHealth);
}

void GamePlayManager::placePickups() {
    engine::Scene& s = scene();
    auto copyAt = [&s](engine::GameObject* templ, engine::GameObject* point) {
        s.instantiate(*templ, point->transform().position(), point->transform().rotation());
    };
    if (levelpref > 5) {
        for (std::size_t i = 0; i < gunSpawnPoints.size() && i < gunPrefabs.size(); ++i)
            copyAt(gunPrefabs[i], gunSpawnPoints[i]);
        for (std::size_t i = 0; i < bulletsSpawnPoints.size() && i < bulletsPrefabs.size(); ++i)
            copyAt(bulletsPrefabs[i], bulletsSpawnPoints[i]);
    } else {
        std::size_t g = static_cast<std::size_t>(gunNum - 1);
        if (g < bulletsPrefabs.size())
            for (engine::GameObject* point : bulletsSpawnPoints) copyAt(bulletsPrefabs[g], point);
    }
}

int GamePlayManager::targetFor(int level) const {
    if (numberOfEnemies.empty()) return 0;
    // With 10 entries, level 0 reads the first and level 12 the tenth. The empty table is dealt
    // with first because clamp needs an upper bound no lower than 1.
    int i = std::clamp(level, 1, static_cast<int>(numberOfEnemies.size())) - 1;
    return numberOfEnemies[static_cast<std::size_t>(i)];
}

void GamePlayManager::spawnEnemies() {
    int n = targetFor(levelpref);
    for (int i = 0; i < n && i < static_cast<int>(enemySpawnPoints.size()); ++i) {
        engine::GameObject* point = enemySpawnPoints[static_cast<std::size_t>(i)];
        scene().instantiate(*rival, point->transform().position(), point->transform().rotation());
    }
}

void GamePlayManager::onStart() {
    if (levelpref >= 2) spawnEnemies();
    std::size_t gun = static_cast<std::size_t>(gunNum - 1);
    gunsDetectors[gun]->show();
    std::size_t at = static_cast<std::size_t>(levelpref - 1);
    if (at < playerSpawnPoints.size()) {
        engine::GameObject* start = playerSpawnPoints[at];
        start->show();
        if (at < enemySpawnPoints.size()) enemySpawnPoints[at]->show();
        player->transform().setPosition(start->transform().position());
        player->transform().setRotation(start->transform().rotation());
    }
}

void GamePlayManager::onUpdate() {
    throtle->setValue(playerDamage->currentHealth);
    // Only a scoped gun is looked through; the others zoom down their own sights, with no mask.
    auto* events = player->getComponent<fps::PlayerEventHandler>();
    const auto* weapons = player->getComponent<fps::Weapons>();
    const bool scoped = weapons && weapons->currentSpec().scoped;
    secondScreen->setActive(events && events->zoom.active() && scoped);
}

}  // namespace mission
