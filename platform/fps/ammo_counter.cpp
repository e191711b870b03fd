// ammo_counter.cpp
#include "platform/fps/ammo_counter.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/weapons.h"

namespace fps {

// Turns the held gun's state into the HUD's ammunition text, which each update compares with the
// label. Negative counts print as 0, so -1 and 90 give "0 / 90", and a reload hides both counts.
std::string AmmoCounter::format(int magazine, int reserve, bool reloading) {
    if (reloading) return "RELOADING";
    return std::to_string(magazine < 0 ? 0 : magazine) + " / " + std::to_string(reserve < 0 ? 0 : reserve);
}

void AmmoCounter::onUpdate() {
    engine::Text* text = label.get();
    if (!text) return;
    // The weak reference reads null again once its Weapons is gone, so the search resumes then;
    // until one is found the label keeps its last text.
    if (!weapons.get()) {
        for (engine::GameObject* p : world().findWithTag(kPlayerTag))
            if (auto* w = p->getComponent<Weapons>()) {
                weapons = w;
                break;
            }
    }
    const Weapons* w = weapons.get();
    if (!w) return;
    const GunState s = w->state(w->currentGun());
    std::string shown = format(s.magazine, s.reserve, w->reloading());
    // Written only when it changes, so an idle HUD stays an unchanged frame.
    if (text->text != shown) text->text = std::move(shown);
}

void AmmoCounter::remapReferences(const engine::CloneMap& map) {
    label = map.map(label);
    weapons = map.map(weapons);
}

}  // namespace fps
