// game_commands.h: the commands that reach into the game's services, kits and screens.
#pragma once

#include "runner/command_table.h"

namespace runner {

class RunContext;

// Everything below; the executable's RunSetup::registerCommands.
void registerGameCommands(CommandTable& table);

void registerAdCommands(CommandTable& table);        // ad ..., expect-ad, expect-no-ad, print ads
void registerKitCommands(CommandTable& table);       // kill, damage-player, die, touch, move, look, ai, expect-soldiers
void registerScreenCommands(CommandTable& table);    // expect-fill, -color, -slider, -animator, -url, -quit
void registerTransformChecks(CommandTable& table);   // expect-position, expect-rotation
void registerSoldierPlacement(CommandTable& table);  // place-soldier
void registerInvariantCommand(CommandTable& table);  // watch-invariants
void registerDrawnProbes(CommandTable& table);       // expect-soldier-drawn, expect-gun-drawn, expect-gun-color

// What watch-invariants does: from now on every frame runs a ProgressWatch (progress_watch.h)
// that starts from the store as it is now; the first broken rule fails the line running frames.
void watchInvariants(RunContext& ctx);

}  // namespace runner
