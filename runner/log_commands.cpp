// log_commands.cpp: checks on the game's log, in the order it was written.
#include "runner/core_commands.h"
#include "runner/record_checks.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Sets up the two log checks by handing addRecordChecks a set of texts and accessors, so this file
// holds no search code of its own.
constexpr RecordWords kLogLines{"line", "lines", "nothing was written since"};

}  // namespace

void registerLogCommands(CommandTable& table) {
    // Both checks get the same lines and cursor. The cursor comes back by reference because a
    // match has to move the one kept in the run context; moving a copy would make the next check
    // start from the old place.
    addRecordChecks(table, {.expect = "expect-log",
                            .expectNo = "expect-no-log",
                            .arg = "LINE",
                            .what = "LINE was written to the log",
                            .notWhat = "LINE was not written to the log",
                            .since = "after the line the previous expect-log matched",
                            .missing = "not written after the previous match",
                            .foundAs = "written as log line",
                            .words = kLogLines,
                            .records = [](RunContext& ctx) { return &ctx.logLines(); },
                            .cursor = [](RunContext& ctx) -> LineCursor& { return ctx.logCursor(); },
                            .validate = {}});
}

}  // namespace runner
