// splash.h: the first scene: two sound objects in turn, then the main menu.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/game_object.h"

namespace menus {

class Splash : public engine::Behaviour<Splash> {
public:
    static constexpr std::string_view kClassName = "Splash";

    // [0] the first sound object, [1] the second; showing an object starts what it carries.
    static constexpr std::size_t kSoundCount = 2;
    std::vector<engine::GameObject*> sound;

    void onStart() override;
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;

private:
    void blast();
    void move();
    void LoadLevelOrigional();
};

}  // namespace menus
