// state_checks.cpp: checks on the world's clocks, sound and tags.
#include <cmath>

#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Registers checks that read the time scale, the master volume or the number of objects with a tag
// and compare it with the script's number. The first two share expectNear and its tolerance, while
// the count must match exactly. A check that holds says nothing; one that does not reports the
// actual value through ctx.fail.
constexpr double kValueTolerance = 1e-6;

void expectNear(RunContext& ctx, const char* what, double actual, double wanted) {
    if (std::fabs(actual - wanted) <= kValueTolerance) return;
    ctx.fail(std::string(what) + " is " + formatNumber(actual));
}

}  // namespace

void registerStateChecks(CommandTable& table) {
    table.add(command("expect-timescale")
                  .withArgs({numberArg("X")})
                  .withHelp("the time scale is X, within 1e-6")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      expectNear(ctx, "the time scale", ctx.world().time().timeScale(), a.number(0));
                  }));
    table.add(command("expect-volume")
                  .withArgs({numberArg("X")})
                  .withHelp("the master volume is X, within 1e-6")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      expectNear(ctx, "the master volume", ctx.world().audio().masterVolume(), a.number(0));
                  }));
    table.add(command("expect-tagged")
                  .withArgs({textArg("TAG"), intArg("N", 0)})
                  .withHelp("N active objects carry TAG")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      std::size_t n = ctx.world().findWithTag(a.text(0)).size();
                      // The cast relies on intArg's lower bound of 0, as a negative N would turn
                      // into a huge count. An N of 0 checks that no active object carries the tag.
                      if (n == static_cast<std::size_t>(a.integer(1))) return;
                      ctx.fail(std::to_string(n) + (n == 1 ? " active object carries " : " active objects carry ") +
                               quoted(a.text(0)));
                  }));
}

}  // namespace runner
