// rect_print.cpp: `print rect OBJECT`, where the layout rule puts an object on screen.
#include "platform/engine/ui_layout.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

// Adds a command that finds one object by name and prints a single line about it: its rectangle,
// or the reason there is none. A failed lookup prints nothing, since findObject has already failed
// the command.
void registerRectPrint(CommandTable& table) {
    table.add(command("print rect")
                  .withArgs({textArg("OBJECT")})
                  .withHelp("one line: OBJECT's screen rectangle in pixels, x y from the top-left corner")
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* o = ctx.findObject(a.text(0));
                      if (!o) return;
                      std::ostream& out = ctx.out() << "rect " << quoted(a.text(0)) << ": ";
                      // Without a rectangle, a null rect() separates an object outside the
                      // interface from one that is merely hidden.
                      if (std::optional<engine::Rect> r = engine::screenRectOf(ctx.world(), *o))
                          out << formatRect(*r) << '\n';
                      else if (!o->rect())
                          out << "not an interface object\n";
                      else
                          out << "hidden\n";
                  }));
}

}  // namespace runner
