// game_play_manager.h: prepares the mission scene for the chosen level and gun.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace fps {
class PlayerDamageHandler;
}

namespace mission {

class GamePlayManager : public engine::Behaviour<GamePlayManager> {
public:
    static constexpr std::string_view kClassName = "GamePlayManager";

    // The current instance: the one most recently created in this world.
    static GamePlayManager* Instacne(engine::World& world);

    static constexpr std::size_t kGunCount = 6;

    // Scene content.
    engine::Slider* throtle = nullptr;
    engine::GameObject* playerSpawnHolder = nullptr;
    engine::GameObject* enemySpawnHolder = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* rival = nullptr;  // template
    engine::GameObject* bulletsSpawnHolder = nullptr;
    engine::GameObject* gunSpawnHolder = nullptr;
    engine::GameObject* secondScreen = nullptr;
    std::vector<engine::GameObject*> gunsDetectors;   // index = gun number - 1
    std::vector<engine::GameObject*> gunPrefabs;      // templates, index = pickup point
    std::vector<engine::GameObject*> bulletsPrefabs;  // templates, index = pickup point or gun number - 1
    std::vector<int> numberOfEnemies;                 // index = level - 1
    fps::PlayerDamageHandler* playerDamage = nullptr;

    // Filled on creation.
    std::vector<engine::GameObject*> playerSpawnPoints;
    std::vector<engine::GameObject*> enemySpawnPoints;
    std::vector<engine::GameObject*> bulletsSpawnPoints;
    std::vector<engine::GameObject*> gunSpawnPoints;

    int levelpref = 0;     // 1 to 30
    int gunNum = 0;        // 1 to 6
    int enmieCounter = 0;  // raised only by the kill hook

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void listSceneFields(engine::SceneFields& fields) const override;

    // The level's target: numberOfEnemies for `level`, clamped into the table.
    int targetFor(int level) const;
    // A copy of `rival` at each of the first targetFor(levelpref) enemy spawn points.
    void spawnEnemies();

private:
    void placePickups();
};

}  // namespace mission
