// outcome_actions.cpp
#include "scenes/outcome_actions.h"

#include <algorithm>

#include "scenes/scene_kit.h"

namespace scenes {

void OutcomeActions::onUpdate() {
    // An action named by two rules (Restart after a death and after the clock) is primary when
    // either outcome is shown.
    auto asked = [this](const engine::Button* b) {
        return std::any_of(rules.begin(), rules.end(), [b](const Rule& r) {
            const engine::GameObject* o = r.outcome.get();
            return r.action.get() == b && o && o->activeSelf();
        });
    };
    for (const Rule& r : rules)
        if (engine::Button* b = r.action.get()) kit::setLook(*b, asked(b) ? kit::Look::Primary : kit::Look::Secondary);
}

}  // namespace scenes
