// log_commands.cpp: checks on the game's log, in the order it was written.
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

constexpr RecordWords kLogLines{"line", "lines", "nothing was written since"};

}  // namespace

void registerLogCommands(CommandTable& table) {
    table.add(command("expect-log")
                  .withArgs({textArg("LINE")})
                  .withHelp("LINE was written to the log after the line the previous expect-log matched")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const auto& lines = ctx.logLines();
                      std::size_t from = ctx.logCursor().next();
                      if (ctx.logCursor().expect(lines, a.text(0))) return;
                      ctx.fail("not written after the previous match (" + describeRecent(lines, from, kLogLines) + ")");
                  }));
    table.add(command("expect-no-log")
                  .withArgs({textArg("LINE")})
                  .withHelp("LINE was not written to the log after the line the previous expect-log matched")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const auto& lines = ctx.logLines();
                      if (auto at = ctx.logCursor().find(lines, a.text(0)))
                          ctx.fail("written as log line " + std::to_string(*at + 1));
                  }));
}

}  // namespace runner
