// invariant_command.cpp: `watch-invariants`, the monkey's rules for any script.
#include <memory>

#include "runner/game_commands.h"
#include "runner/progress_watch.h"
#include "runner/run_context.h"

namespace runner {

// Fails a run as soon as a progress rule breaks, from a script command or from the monkey's own
// call. One ProgressWatch is made here and shared into the frame callback, so it outlives this
// call and the checks all go to the same object.
void watchInvariants(RunContext& ctx) {
    auto watch = std::make_shared<ProgressWatch>(ctx.world());
    ctx.watchFrames([watch](RunContext& c) {
        if (std::optional<std::string> broken = watch->check(c.world())) c.fail(*broken);
    });
}

void registerInvariantCommand(CommandTable& table) {
    table.add(command("watch-invariants")
                  .withHelp("from now on every frame checks that progress is never lost, coins move only by the "
                            "game's amounts, the time scale is 0, 0.001 or 1 and no scene is stuck")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args&) { watchInvariants(ctx); }));
}

}  // namespace runner
