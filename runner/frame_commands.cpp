// frame_commands.cpp: the commands that let time pass.
#include <cmath>

#include "platform/engine/time.h"

#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// A budget of 60 frames for 1 s at 1/60 s a frame, not 61, whatever the last ulp says.
constexpr double kTimeSlack = 1e-9;
// Shared by the validator and the action of until-scene, so the budget is checked for the same
// time that is then waited.
constexpr double kUntilSceneDefaultSeconds = 30;

// Runs at parse time with the frame time left by the earlier dt lines, so a wait that would run
// too long is refused before it starts.
std::string checkFrameBudget(double seconds, const ScriptState& state) {
    // The engine runs a longer frame as its longest one, so that is what the wait counts on.
    const bool capped = state.frameTime > engine::kLongestFrame;
    const double frameTime = capped ? engine::kLongestFrame : state.frameTime;
    // A part of a frame counts as a whole one: 0.5 s at 0.2 s a frame is 2.5, so 3 frames. At 1/60
    // s, 200000 s would be 12,000,000 frames and is refused.
    double frames = std::ceil(seconds / frameTime - kTimeSlack);
    if (frames > kMaxFramesPerCommand)
        return formatNumber(seconds) + " s at a frame time of " + formatNumber(frameTime) + " s" +
               (capped ? " (the longest frame the engine runs)" : "") + " is " + formatNumber(frames) +
               " frames, more than the " + formatNumber(kMaxFramesPerCommand) + " one command may run";
    return "";
}

void untilScene(RunContext& ctx, const std::string& name, double seconds) {
    engine::World& w = ctx.world();
    // Checked first, so a misspelled name fails at once instead of after the whole wait.
    if (!w.hasScene(name)) {
        ctx.fail("no scene named " + quoted(name) + " is registered");
        return;
    }
    // There may be no active scene, so the pointer is tested before its name is read. The
    // references it captures outlive the wait below.
    auto active = [&w, &name] { return w.activeScene() && w.activeScene()->name() == name; };
    // Only running out of time is reported here; other ways for the wait to end add no failure.
    if (ctx.runFramesFor(seconds, active) == RunContext::Waited::TimeUp)
        ctx.fail("after " + formatNumber(seconds) + " s the active scene is still " +
                 (w.activeScene() ? quoted(w.activeScene()->name()) : std::string("none")));
}

}  // namespace

void registerFrameCommands(CommandTable& table) {
    table.add(command("frames")
                  .withArgs({intArg("N", 0, kMaxFramesPerCommand)})
                  .withHelp("run N frames")
                  .runningFrames()
                  .executing([](RunContext& ctx, const Args& a) {
                      // Stops at the first failure, so a broken rule in frame 3 of 1000 doesn't
                      // run the rest. N of 0 runs none.
                      for (std::int32_t i = 0; i < a.integer(0) && !ctx.failed(); ++i) ctx.runFrame();
                  }));
    table.add(command("wait")
                  .withArgs({numberArg("SECONDS", 0)})
                  .withHelp("run frames until SECONDS of unscaled time have passed since the command began")
                  .runningFrames()
                  .validatedBy([](const Args& a, ScriptState& s) { return checkFrameBudget(a.number(0), s); })
                  .executing([](RunContext& ctx, const Args& a) { ctx.runFramesFor(a.number(0)); }));
    table.add(command("dt")
                  .withArgs({numberArg("SECONDS", 0)})
                  .withHelp("the frame time from now on (a frame runs at most one day)")
                  .validatedBy([](const Args& a, ScriptState& s) -> std::string {
                      // The argument's minimum of 0 is inclusive, so 0 itself gets this far. It
                      // must be refused, as checkFrameBudget divides by the frame time.
                      if (a.number(0) <= 0) return "SECONDS must be more than 0, got " + quoted(a.text(0));
                      // Recorded at parse time for the budget checks of later lines; the driver
                      // gets its own frame time only when the action runs.
                      s.frameTime = a.number(0);
                      return "";
                  })
                  .executing([](RunContext& ctx, const Args& a) { ctx.driver().setFrameTime(a.number(0)); }));
    table.add(
        command("until-scene")
            .withArgs({textArg("NAME"), optionalArg(numberArg("SECONDS", 0))})
            .withHelp("run frames until NAME is the active scene; fail after SECONDS (default 30) of unscaled time")
            .runningFrames()
            .validatedBy([](const Args& a, ScriptState& s) {
                // Without SECONDS the default is checked too, since a tiny dt can put even 30 s
                // over the limit.
                return checkFrameBudget(a.has(1) ? a.number(1) : kUntilSceneDefaultSeconds, s);
            })
            .executing([](RunContext& ctx, const Args& a) {
                untilScene(ctx, a.text(0), a.has(1) ? a.number(1) : kUntilSceneDefaultSeconds);
            }));
}

}  // namespace runner
