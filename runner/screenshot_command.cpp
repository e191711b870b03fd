// screenshot_command.cpp: `screenshot FILE`, a PNG of the last frame as drawn.
#include "platform/backend/screenshot_name.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

void registerScreenshotCommand(CommandTable& table) {
    table.add(command("screenshot")
                  .withArgs({textArg("FILE")})
                  .withHelp("writes the last frame as drawn to the PNG FILE, a name ending in .png (a window only)")
                  .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                      // Found when the script is read: a headless run must not play for minutes
                      // and then stop at a picture it can never take.
                      if (!s.draws) return "needs a window (run without --headless)";
                      if (a.text(0).empty()) return "FILE must not be empty";
                      if (const std::string why = backend::screenshotNameProblem(a.text(0)); !why.empty())
                          return "FILE " + why + ", got " + quoted(a.text(0));
                      return "";
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      std::string error;
                      if (!ctx.driver().screenshot(a.text(0), error)) ctx.fail(error);
                  }));
}

}  // namespace runner
