// screen_size_command.cpp: `screen W H`, the size of the screen the game is laid out on.
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

void registerScreenSizeCommand(CommandTable& table) {
    table.add(
        command("screen")
            .withArgs({intArg("W", 1, kMaxScreenSide), intArg("H", 1, kMaxScreenSide)})
            .withHelp("the screen is W x H pixels from now on (the window's size in a window)")
            .executing([](RunContext& ctx, const Args& a) { ctx.driver().setScreenSize(a.integer(0), a.integer(1)); }));
}

}  // namespace runner
