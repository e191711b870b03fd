// tap_command.cpp: `tap X Y`, a finger on the screen, through the hit test the window uses;
// `hold X Y` and `let-go X Y`, the same finger held down and lifted, for what a held button looks
// like; `fade on|off`, the dark new scenes come up out of, which scripts start without.
#include "platform/engine/scene_fade.h"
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
    // A pointer of its own, apart from the mouse and from `tap`'s.
    static constexpr int kHeldFinger = 90;
    table.add(command("hold")
                  .withArgs({numberArg("X"), numberArg("Y")})
                  .withHelp("input: a finger goes down at the screen point X Y and stays down until let-go")
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::Vec2 at{static_cast<float>(a.number(0)), static_cast<float>(a.number(1))};
                      ctx.atNextInputStep(
                          [at](RunContext& c) { c.world().service<engine::UiPointer>().down(kHeldFinger, at); });
                  }));
    table.add(command("let-go")
                  .withArgs({numberArg("X"), numberArg("Y")})
                  .withHelp("input: the held finger comes up at X Y; a click when over the button it went down on")
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::Vec2 at{static_cast<float>(a.number(0)), static_cast<float>(a.number(1))};
                      ctx.atNextInputStep(
                          [at](RunContext& c) { c.world().service<engine::UiPointer>().up(kHeldFinger, at); });
                  }));
    table.add(
        command("fade")
            .withArgs({choiceArg("STATE", {"on", "off"})})
            .withHelp("new scenes come up out of the dark (on, as for a player) or at once (off, a script's start)")
            .executing([](RunContext& ctx, const Args& a) {
                ctx.world().service<engine::SceneFade>().setEnabled(a.text(0) == "on");
            }));
}

}  // namespace runner
