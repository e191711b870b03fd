// squad_settings.h: the per-world switch that lets scripts turn every soldier's AI off.
#pragma once

#include "platform/engine/world.h"

namespace squad {

// While the AI is off, soldiers stand still and hold fire; health, hit boxes and ragdolls
// still work, so a scripted kill behaves as in play.
class SquadSettings : public engine::WorldService {
public:
    explicit SquadSettings(engine::World&) {}
    bool aiEnabled = true;
};

void setAiEnabled(engine::World& world, bool on);
bool aiEnabled(engine::World& world);

}  // namespace squad
