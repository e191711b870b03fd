// gui_print.cpp: `print gui`, the immediate-mode draws of the last frame (the radar's icons).
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

// Registers a command that reads the driver's list of GUI draws and writes it to the run's output:
// a count line, then one indented line per draw, numbered from 1 in list order. It changes nothing
// in the world, and with no draws it prints just "gui: 0 draws".
void registerGuiPrint(CommandTable& table) {
    table.add(command("print gui")
                  .withHelp("the GUI draws of the last frame: texture, rectangle, tint and angle, one per line")
                  .executing([](RunContext& ctx, const Args&) {
                      const auto& draws = ctx.driver().guiCommands();
                      std::ostream& out = ctx.out();
                      out << "gui: " << draws.size() << (draws.size() == 1 ? " draw\n" : " draws\n");
                      for (std::size_t i = 0; i < draws.size(); ++i) {
                          const engine::GuiDrawCommand& d = draws[i];
                          out << "  " << i + 1 << ": " << quoted(d.texture) << ' ' << formatRect(d.rect) << " tint "
                              << formatColor(d.tint) << " angle " << formatFloat(d.angle()) << '\n';
                      }
                  }));
}

}  // namespace runner
