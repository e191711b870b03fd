// print_commands.cpp: showing the tester what the game holds right now.
#include "platform/engine/ui.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"
#include "runner/scene_dump.h"

namespace runner {

// Adds two commands that write to the run's output stream. The first chooses its view by its
// argument, and the final else takes whatever is neither keys nor scene, which among the listed
// choices leaves log. The second gets its component through findComponent, which has already
// failed the command when it returns null, so the handler returns without a message of its own.
void registerPrintCommands(CommandTable& table) {
    table.add(command("print")
                  .withArgs({choiceArg("WHAT", {"keys", "scene", "log"})})
                  .withHelp("the store as one JSON object, the object tree with shown state, or the log so far")
                  .executing([](RunContext& ctx, const Args& a) {
                      std::ostream& out = ctx.out();
                      engine::World& w = ctx.world();
                      if (a.text(0) == "keys") {
                          out << w.settings().toJson() << '\n';
                      } else if (a.text(0) == "scene") {
                          dumpScene(w, out);
                      } else {
                          const auto& lines = ctx.logLines();
                          // Two lines print as "log: 2 lines" followed by entries numbered 1 and
                          // 2; an empty log prints just "log: 0 lines".
                          out << "log: " << lines.size() << (lines.size() == 1 ? " line\n" : " lines\n");
                          for (std::size_t i = 0; i < lines.size(); ++i)
                              out << "  " << i + 1 << ": " << lines[i] << '\n';
                      }
                  }));
    table.add(command("print label")
                  .withArgs({textArg("OBJECT")})
                  .withHelp("one line: label OBJECT: TEXT")
                  .executing([](RunContext& ctx, const Args& a) {
                      const engine::Text* label = ctx.findComponent<engine::Text>(a.text(0), "text label");
                      if (!label) return;
                      ctx.out() << "label " << a.text(0) << ": " << label->text << '\n';
                  }));
}

}  // namespace runner
