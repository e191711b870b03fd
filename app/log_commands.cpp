// log_commands.cpp: checks on the game's log, in the order it was written.
#include <algorithm>

#include "app/core_commands.h"
#include "app/run_context.h"

namespace runner {
namespace {

// The few most recent lines since the last match, enough to see what happened instead.
std::string recentSince(const std::vector<std::string>& lines, std::size_t from) {
    constexpr std::size_t kShown = 5;
    // Clamping `from` keeps the unsigned subtraction from wrapping when it lies past the end; the
    // count is then 0.
    std::size_t count = lines.size() - std::min(from, lines.size());
    if (count == 0) return "nothing was written since";
    std::size_t start = lines.size() - std::min(count, kShown);
    std::string out = std::to_string(count) + (count == 1 ? " line" : " lines") + " since";
    out += count > kShown ? ", the last " + std::to_string(kShown) + ": " : ": ";
    for (std::size_t i = start; i < lines.size(); ++i) out += (i > start ? ", " : "") + quoted(lines[i]);
    return out;
}

}  // namespace

void registerLogCommands(CommandTable& table) {
    table.add(command("expect-log")
                  .withArgs({textArg("LINE")})
                  .withHelp("LINE was written to the log after the line the previous expect-log matched")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const auto& lines = ctx.world().log().lines();
                      // Read before expect runs, so a failure lists the lines from where this
                      // search began, whatever expect does to the cursor.
                      std::size_t from = ctx.logCursor().next();
                      if (ctx.logCursor().expect(lines, a.text(0))) return;
                      ctx.fail("not written after the previous match (" + recentSince(lines, from) + ")");
                  }));
    // Asks the cursor through find, not expect, because a line that should be absent is no match
    // for later checks to continue from.
    table.add(command("expect-no-log")
                  .withArgs({textArg("LINE")})
                  .withHelp("LINE was not written to the log after the line the previous expect-log matched")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const auto& lines = ctx.world().log().lines();
                      if (auto at = ctx.logCursor().find(lines, a.text(0)))
                          ctx.fail("written as log line " + std::to_string(*at + 1));
                  }));
}

}  // namespace runner
