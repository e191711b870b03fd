// tap_command.cpp: `tap X Y`, a finger on the screen, through the hit test the window uses.
#include "platform/engine/ui_pointer.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

void registerTapCommand(CommandTable& table) {
    table.add(command("tap")
                  .withArgs({numberArg("X"), numberArg("Y")})
                  .withHelp("input: a tap at the screen point X Y (pixels from the top-left corner)")
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::Vec2 at{static_cast<float>(a.number(0)), static_cast<float>(a.number(1))};
                      // A tap that lands on nothing clickable does nothing, as on a phone; the
                      // checks after it tell whether it hit.
                      ctx.atNextInputStep([at](RunContext& c) { c.world().service<engine::UiPointer>().tap(at); });
                  }));
}

}  // namespace runner
