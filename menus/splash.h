// splash.h: the first scene: two sound objects in turn, then the main menu.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"

namespace menus {

class Splash : public engine::Behaviour<Splash> {
public:
    static constexpr std::string_view kClassName = "Splash";

    // [0] the first sound object, [1] the second; showing an object starts what it carries.
    std::vector<engine::GameObject*> sound;

    void onStart() override;
    void listOperations(engine::Operations& ops) override;

private:
    void blast();
    void move();
    void LoadLevelOrigional();
};

}  // namespace menus
