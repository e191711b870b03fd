// core_commands.h: the runner's own commands, one group per file.
#pragma once

#include "runner/command_table.h"

namespace runner {

// The widest screen `screen W H` takes, far beyond any display.
inline constexpr int kMaxScreenSide = 16384;

// Everything below, in the order the docs list it.
void registerCoreCommands(CommandTable& table);

void registerFrameCommands(CommandTable& table);      // frames, wait, dt, until-scene
void registerInputCommands(CommandTable& table);      // load, press, call, back
void registerTapCommand(CommandTable& table);         // tap
void registerDeviceCommands(CommandTable& table);     // net, platform
void registerScreenSizeCommand(CommandTable& table);  // screen
void registerStoreCommands(CommandTable& table);      // set, set-text, expect-int, expect-str
void registerObjectChecks(CommandTable& table);       // expect-scene, -shown, -hidden, -label, -enabled, ...
void registerScaleCheck(CommandTable& table);         // expect-scale
void registerStateChecks(CommandTable& table);        // expect-timescale, expect-volume, expect-tagged
void registerLogCommands(CommandTable& table);        // expect-log, expect-no-log
void registerPrintCommands(CommandTable& table);      // print keys|scene|log, print label
void registerRectPrint(CommandTable& table);          // print rect
void registerGuiPrint(CommandTable& table);           // print gui
void registerScreenshotCommand(CommandTable& table);  // screenshot
void registerPixelProbes(CommandTable& table);        // expect-drawn-color, -ink, -pixel, -cover
void registerPlayWaits(CommandTable& table);          // until-pointer, until-moved, until-label-changes

}  // namespace runner
