// splash.cpp
#include "menus/splash.h"

#include "platform/engine/world.h"
#include "services/scene_names.h"

namespace menus {

// All three delays count from the scene's start, not from each other: the second sound object
// takes over at 2.2 s and the scene changes 0.3 s later. The strings must match the names
// registered in listOperations.
void Splash::onStart() {
    invoke("blast", 1.0);
    invoke("move", 2.2);
    invoke("LoadLevelOrigional", 2.5);
}

void Splash::listOperations(engine::Operations& ops) {
    ops.add("blast", &Splash::blast);
    ops.add("move", &Splash::move);
    ops.add("LoadLevelOrigional", &Splash::LoadLevelOrigional);
}

void Splash::blast() {
    if (!sound.empty() && sound[0]) sound[0]->show();
}

void Splash::move() {
    if (sound.size() > 1 && sound[1]) sound[1]->show();
    if (!sound.empty() && sound[0]) sound[0]->hide();
}

void Splash::LoadLevelOrigional() { world().loadScene(services::scenes::GunSelection, engine::LoadMode::Background); }

}  // namespace menus
