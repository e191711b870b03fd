// core_commands.cpp
#include "runner/core_commands.h"

namespace runner {

void registerCoreCommands(CommandTable& table) {
    registerFrameCommands(table);
    registerInputCommands(table);
    registerDeviceCommands(table);
    registerStoreCommands(table);
    registerObjectChecks(table);
    registerStateChecks(table);
    registerLogCommands(table);
    registerPrintCommands(table);
}

}  // namespace runner
