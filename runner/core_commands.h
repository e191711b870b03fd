// core_commands.h: the runner's own commands, one group per file.
#pragma once

#include "runner/command_table.h"

namespace runner {

// Everything below, in the order the docs list it.
void registerCoreCommands(CommandTable& table);

void registerFrameCommands(CommandTable& table);   // frames, wait, dt, until-scene
void registerInputCommands(CommandTable& table);   // load, press, call, back
void registerDeviceCommands(CommandTable& table);  // net, platform
void registerStoreCommands(CommandTable& table);   // set, set-text, expect-int, expect-str
void registerObjectChecks(CommandTable& table);    // expect-scene, -shown, -hidden, -label, -enabled, ...
void registerStateChecks(CommandTable& table);     // expect-timescale, expect-volume, expect-tagged
void registerLogCommands(CommandTable& table);     // expect-log, expect-no-log
void registerPrintCommands(CommandTable& table);   // print keys|scene|log, print label

}  // namespace runner
