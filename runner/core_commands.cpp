// core_commands.cpp
#include "runner/core_commands.h"

namespace runner {

// Fills the table with the runner's own commands, one group after another. The order of the calls
// is the order in which commands() and commandSummary list them, and a name used by two groups
// makes add throw.
void registerCoreCommands(CommandTable& table) {
    registerFrameCommands(table);
    registerInputCommands(table);
    registerTapCommand(table);
    registerDeviceCommands(table);
    registerScreenSizeCommand(table);
    registerStoreCommands(table);
    registerObjectChecks(table);
    registerScaleCheck(table);
    registerStateChecks(table);
    registerLogCommands(table);
    registerPrintCommands(table);
    registerRectPrint(table);
    registerGuiPrint(table);
    registerScreenshotCommand(table);
    registerPixelProbes(table);
    registerPlayWaits(table);
}

}  // namespace runner
