// desktop_controls.cpp
#include "scenes/desktop_controls.h"

#include "platform/engine/world.h"

namespace scenes {

// Switches the touch and desktop lists over when the kind of controls changes, then looks on every
// update for a shown object that needs the pointer free.
void DesktopControls::onUpdate() {
    engine::Input& input = world().input();
    const bool desktop = input.desktopControls();
    // shownFor_ starts empty, which equals neither true nor false, so the first update sets both
    // lists.
    if (shownFor_ != desktop) {
        shownFor_ = desktop;
        for (const auto& ref : touchOnly)
            if (engine::GameObject* o = ref.get()) o->setActive(!desktop);
        for (const auto& ref : desktopOnly)
            if (engine::GameObject* o = ref.get()) o->setActive(desktop);
    }
    for (const auto& ref : pointerFreeWhileShown) {
        const engine::GameObject* o = ref.get();
        if (o && o->activeInHierarchy()) {
            input.holdPointerFree();
            return;
        }
    }
}

}  // namespace scenes
