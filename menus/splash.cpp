// splash.cpp
#include "menus/splash.h"

#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"
#include "progress/scene_names.h"

namespace menus {

// Shows the first sound object one second in, swaps it for the second at 2.2 seconds and asks for
// the main menu scene at 2.5, by scheduling calls under the names that listOperations registers,
// which must match exactly.
void Splash::listSceneFields(engine::SceneFields& fields) const { fields.addEach("sound", sound, kSoundCount); }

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

void Splash::blast() { sound[0]->show(); }

void Splash::move() {
    sound[1]->show();
    sound[0]->hide();
}

void Splash::LoadLevelOrigional() { world().loadScene(progress::scenes::GunSelection, engine::LoadMode::Background); }

}  // namespace menus
