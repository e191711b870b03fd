// game_commands.cpp
#include "runner/game_commands.h"

namespace runner {

// Passes the one table to each command group's own registration function, so a caller needs just
// this call.
void registerGameCommands(CommandTable& table) {
    registerAdCommands(table);
    registerKitCommands(table);
    registerScreenCommands(table);
    registerTransformChecks(table);
    registerSoldierPlacement(table);
    registerInvariantCommand(table);
    registerDrawnProbes(table);
}

}  // namespace runner
