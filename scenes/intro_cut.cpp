// intro_cut.cpp
#include "scenes/intro_cut.h"

#include "platform/engine/world.h"

namespace scenes {

void IntroCut::onUpdate() {
    mission::UIManager* controller = ui.get();
    if (!controller) return;
    elapsed_ += world().time().deltaTime;
    // The controller's own steps: the next story line twice, then leaving the intro.
    constexpr const char* kSteps[] = {"text1", "text2", "skipStartScene"};
    while (step_ < 3 && elapsed_ + engine::kTimeEpsilon >= lineSeconds * (step_ + 1))
        controller->callOperation(kSteps[step_++]);
}

}  // namespace scenes
