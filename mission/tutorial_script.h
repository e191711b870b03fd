// tutorial_script.h: the level 1 tutorial: hint pictures with their checkpoints, the
// look-around hint, the enemies at 51 s and the map and enemy hints.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/ui.h"
#include "platform/tween/tweens.h"

namespace mission {

class TutorialScript : public engine::Behaviour<TutorialScript> {
public:
    static constexpr std::string_view kClassName = "TutorialScript";
    static constexpr double kEnemiesAfter = 51.0;  // unscaled seconds after the start
    static constexpr double kPictureGap = 2.5;     // game seconds between pictures

    // The tutorial that started last.
    static TutorialScript* TS(engine::World& world);

    // Scene content.
    std::vector<engine::GameObject*> tutorialImages;
    std::vector<engine::GameObject*> colliderObjectsFalse;
    engine::GameObject* howtoPlay = nullptr;
    engine::GameObject* howtoplayimg = nullptr;
    engine::GameObject* lookAround = nullptr;
    engine::Image* maptutorial = nullptr;
    engine::Image* enemytutorial = nullptr;

    bool isMap = false;
    bool isEnemy = false;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;

    void play();

private:
    void EnableColliders();
    void HideLookAround();
    void ShowEnemyTutorial();
    void HideEnemyTutorial();
    engine::Sequence StartTutorial();
    void setCollider(std::size_t i, bool on);

    tween::TweenId enemiesCall = 0;
};

// A checkpoint volume: the player walking in clicks and, half a second later, hides the marker.
class MakeParentOff : public engine::Behaviour<MakeParentOff> {
public:
    static constexpr std::string_view kClassName = "MakeParentOff";
    std::shared_ptr<const engine::AudioClip> click;
    engine::AudioSource* source = nullptr;

    void onStart() override;
    void onTriggerEnter(engine::BoxCollider& other) override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;
    void remapReferences(const engine::CloneMap& map) override { source = map.map(source); }

    void Click();
    void Hide();
};

// The look-around hint sweeping across the screen in two directions at once.
class LookAround : public engine::Behaviour<LookAround> {
public:
    static constexpr std::string_view kClassName = "LookAround";
    float valX = 0;
    float valY = 0;
    float time = 1;
    float delay = 0;
    void onStart() override;
};

}  // namespace mission
