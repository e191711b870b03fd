// squad_settings.cpp: the AI switch.
#include "platform/squad/squad_settings.h"

namespace squad {

void setAiEnabled(engine::World& world, bool on) { world.service<SquadSettings>().aiEnabled = on; }
bool aiEnabled(engine::World& world) { return world.service<SquadSettings>().aiEnabled; }

}  // namespace squad
