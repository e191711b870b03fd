// outcome_actions.cpp
#include "scenes/outcome_actions.h"

#include "scenes/scene_kit.h"

namespace scenes {

void OutcomeActions::onUpdate() {
    // The main action: the first pressable one named for an outcome on show.
    const engine::Button* main = nullptr;
    for (const Rule& r : rules) {
        const engine::GameObject* o = r.outcome.get();
        const engine::Button* b = r.action.get();
        if (o && o->activeSelf() && b && b->interactable) {
            main = b;
            break;
        }
    }
    for (const Rule& r : rules)
        if (engine::Button* b = r.action.get()) kit::setLook(*b, b == main ? kit::Look::Primary : kit::Look::Secondary);
}

}  // namespace scenes
