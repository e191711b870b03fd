// ammo_counter.h: the HUD's ammunition figure: rounds in the magazine / spare rounds.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"

namespace engine {
class Text;
}

namespace fps {

class Weapons;

// "12 / 90" for the gun in the player's hand; "RELOADING" while it reloads. Finds the player
// by its tag when no Weapons is set, so the HUD can be built before the player.
class AmmoCounter : public engine::Behaviour<AmmoCounter> {
public:
    static constexpr std::string_view kClassName = "AmmoCounter";

    engine::WeakRef<engine::Text> label;
    engine::WeakRef<Weapons> weapons;

    static std::string format(int magazine, int reserve, bool reloading);

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace fps
