// play_waits.cpp: waits on what a player's real keys and mouse do in a window: the pointer
// captured or free, an object moved or shown, a label changed. They let a shell that sends the events
// (xdotool) take its time, and fail after SECONDS of unscaled time when nothing happens.
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Runs frames until `done` holds; false (and the script fails with `why()`) after `seconds`.
void runUntil(RunContext& ctx, double seconds, const std::function<bool()>& done,
              const std::function<std::string()>& why) {
    // Only running out of time is turned into a failure here. `why` is called after the wait, so
    // its message describes the state at the end and not at the start.
    if (ctx.runFramesFor(seconds, done) == RunContext::Waited::TimeUp)
        ctx.fail("after " + formatNumber(seconds) + " s " + why());
}

}  // namespace

// The commands share one shape: note the starting state, hand runUntil a test and a message, then
// print a result line unless the script has failed. The test and message lambdas capture locals by
// reference, which works because runUntil finishes before the command returns.
void registerPlayWaits(CommandTable& table) {
    table.add(command("until-pointer")
                  .withArgs({choiceArg("STATE", {"captured", "free"}), numberArg("SECONDS", 0)})
                  .withHelp("run frames until the window holds the mouse captured for play (or has let it go)")
                  .runningFrames()
                  .executing([](RunContext& ctx, const Args& a) {
                      // The argument is limited to the two choices, so anything other than
                      // "captured" means "free".
                      const bool wanted = a.text(0) == "captured";
                      engine::World& w = ctx.world();
                      // The message names the opposite of the wanted state, since a timeout means
                      // the pointer never reached it.
                      runUntil(
                          ctx, a.number(1), [&] { return w.input().pointerCaptured() == wanted; },
                          [&] { return std::string("the pointer is still ") + (wanted ? "free" : "captured"); });
                      // runUntil returns nothing, so the context's failed flag is how a command
                      // learns that the wait timed out.
                      if (!ctx.failed()) ctx.out() << "pointer " << a.text(0) << '\n';
                  }));
    table.add(command("until-moved")
                  .withArgs({textArg("OBJECT"), numberArg("METRES", 0), numberArg("SECONDS", 0)})
                  .withHelp("run frames until OBJECT is METRES or more from where it was when the command began")
                  .runningFrames()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* o = ctx.findObject(a.text(0));
                      // Without an object there is nothing to measure, so the command ends before
                      // running any frame.
                      if (!o) return;
                      // Frames run while this command waits, and the game may destroy the object
                      // in one of them. The weak reference is looked up afresh at each test
                      // instead of keeping the raw pointer.
                      const engine::WeakRef<engine::GameObject> ref = o;
                      // A copy of the starting position, which stays fixed while the object moves.
                      const engine::Vec3 from = o->transform().position();
                      // Straight-line distance from the start, not the length of the route: an
                      // object that walks 3 m out and 3 m back measures 0. A destroyed object also
                      // measures 0, so with METRES above 0 the wait then runs to its time limit.
                      auto moved = [&] {
                          engine::GameObject* now = ref.get();
                          return now ? engine::distance(now->transform().position(), from) : 0.0f;
                      };
                      // The message calls moved() again and so reports the distance at the moment
                      // time ran out.
                      runUntil(
                          ctx, a.number(2), [&] { return moved() >= a.number(1); },
                          [&] { return quoted(a.text(0)) + " has moved only " + formatNumber(moved()) + " m"; });
                      if (!ctx.failed()) ctx.out() << "moved " << quoted(a.text(0)) << '\n';
                  }));
    table.add(command("until-shown")
                  .withArgs({textArg("OBJECT"), numberArg("SECONDS", 0)})
                  .withHelp("run frames until OBJECT is shown (active in the hierarchy)")
                  .runningFrames()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* o = ctx.findObject(a.text(0));
                      if (!o) return;
                      const engine::WeakRef<engine::GameObject> ref = o;
                      // A destroyed object counts as not shown. The null test must come first, as
                      // activeInHierarchy is called through the same reference.
                      runUntil(
                          ctx, a.number(1), [&] { return ref.get() && ref.get()->activeInHierarchy(); },
                          [&] { return quoted(a.text(0)) + " is still hidden"; });
                      if (!ctx.failed()) ctx.out() << "shown " << quoted(a.text(0)) << '\n';
                  }));
    table.add(command("until-label-changes")
                  .withArgs({textArg("OBJECT"), numberArg("SECONDS", 0)})
                  .withHelp("run frames until OBJECT's label reads otherwise than when the command began")
                  .runningFrames()
                  .executing([](RunContext& ctx, const Args& a) {
                      const engine::Text* label = ctx.findComponent<engine::Text>(a.text(0), "text label");
                      // The lookup asks for a text component, so an object has to carry one for
                      // the wait to begin.
                      if (!label) return;
                      const engine::WeakRef<const engine::Text> ref = label;
                      // The text is copied, because comparing with the live label would compare it
                      // with itself.
                      const std::string before = label->text;
                      // A label destroyed during the wait reads as its old text, so its
                      // disappearance does not count as a change.
                      auto now = [&] { return ref.get() ? ref.get()->text : before; };
                      // Compared with the first text, not with the previous frame's, so a label
                      // that changes and then returns to its old text between two tests goes
                      // unnoticed.
                      runUntil(
                          ctx, a.number(1), [&] { return now() != before; },
                          [&] { return quoted(a.text(0)) + " still reads " + quoted(before); });
                      // The new text is read once more here, after the wait has ended.
                      if (!ctx.failed())
                          ctx.out() << "label " << quoted(a.text(0)) << ": " << quoted(before) << " -> "
                                    << quoted(now()) << '\n';
                  }));
}

}  // namespace runner
