// kit_commands.cpp: the player's controls and body, and the enemy soldiers, driven by a script.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/control_names.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_queries.h"
#include "platform/squad/squad_settings.h"
#include "runner/game_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Script numbers become the kit's floats; anything wider would not convert.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// Copies the engine's own list into owned strings, so `touch` accepts just the names in kButtons
// and follows any change made there.
std::vector<std::string> controlNames() {
    return {engine::controls::kButtons.begin(), engine::controls::kButtons.end()};
}

// The active object tagged "Player" that carries the damage handler; exactly one.
fps::PlayerDamageHandler* findPlayer(RunContext& ctx) {
    // A tagged object without the handler is passed over and does not count towards the one player
    // expected.
    std::vector<fps::PlayerDamageHandler*> found;
    for (engine::GameObject* o : ctx.world().findWithTag(fps::kPlayerTag))
        if (auto* handler = o->getComponent<fps::PlayerDamageHandler>()) found.push_back(handler);
    // With any other count the failure is reported here and null is returned, so callers only have
    // to skip their action on null and need no message of their own.
    if (found.size() == 1) return found.front();
    const std::string what = " tagged " + quoted(fps::kPlayerTag) + " ";
    if (found.empty()) {
        ctx.fail("no active object" + what + "carries a PlayerDamageHandler");
        return nullptr;
    }
    std::string paths;
    for (std::size_t i = 0; i < found.size(); ++i) paths += (i ? ", " : "") + quoted(found[i]->gameObject().path());
    ctx.fail(std::to_string(found.size()) + " active objects" + what + "carry a PlayerDamageHandler: " + paths);
    return nullptr;
}

// "there is no living soldier in scene ...", "there are only 2 living soldiers in scene ..."
std::string livingSoldiersText(std::size_t n, const engine::Scene& scene, bool only) {
    // `only` matters just for a count above zero: 1 with it gives "there is only 1 living
    // soldier", 2 without it "there are 2 living soldiers".
    std::string count;
    if (n == 0)
        count = "there is no living soldier";
    else
        count = std::string(n == 1 ? "there is " : "there are ") + (only ? "only " : "") + std::to_string(n) +
                (n == 1 ? " living soldier" : " living soldiers");
    return count + " in scene " + quoted(scene.name());
}

// The living are counted when the queued step runs, so a soldier who dies before then is not
// included. It is all or nothing: `kill 3` with 2 alive harms nobody and fails with "there are
// only 2 living soldiers".
void killNextFrame(RunContext& ctx, int count) {
    ctx.atNextInputStep([count](RunContext& c) {
        engine::Scene* scene = c.world().activeScene();
        if (!scene) {
            c.fail("no scene is active");
            return;
        }
        std::size_t living = squad::livingSoldiers(*scene).size();
        // count is at least 1, the minimum set for N in registerKitCommands, so the cast cannot
        // turn a negative number into a huge one.
        if (living < static_cast<std::size_t>(count)) {
            c.fail(livingSoldiersText(living, *scene, true));
            return;
        }
        squad::killSoldiers(*scene, count);
    });
}

// An empty result accepts the value; other text is the error. Writing !(x > 0) instead of x <= 0
// also refuses NaN, for which both comparisons are false.
std::string checkHp(const Args& a, ScriptState&) {
    if (!(a.number(0) > 0)) return "HP must be more than 0, got " + quoted(a.text(0));
    // Keeps the later cast to float defined, since a double outside float's range has no valid
    // conversion: 1e39 is refused, as the largest float is about 3.4e38.
    return a.number(0) > kFloatMax ? "HP is too large, got " + quoted(a.text(0)) : "";
}

// Both signs are allowed, so the size is tested without its sign. If both numbers are too large,
// only DX is named, because the loop returns at the first.
std::string checkLook(const Args& a, ScriptState&) {
    for (std::size_t i = 0; i < 2; ++i)
        if (std::fabs(a.number(i)) > kFloatMax)
            return std::string(i == 0 ? "DX" : "DY") + " is too large, got " + quoted(a.text(i));
    return "";
}

}  // namespace

// `ai` and `expect-soldiers` work on the world at once; the other commands here queue their work
// for the next input step. A check placed straight after `kill`, with no frame between them,
// therefore still counts the soldiers as they were before it.
void registerKitCommands(CommandTable& table) {
    table.add(command("kill")
                  .withArgs({intArg("N", 1)})
                  .withHelp("the first N living soldiers of the scene, in creation order, take lethal damage in the "
                            "next frame")
                  .executing([](RunContext& ctx, const Args& a) { killNextFrame(ctx, a.integer(0)); }));
    table.add(command("damage-player")
                  .withArgs({numberArg("HP")})
                  .withHelp("the player takes HP damage through its damage handler in the next frame")
                  .validatedBy(checkHp)
                  .executing([](RunContext& ctx, const Args& a) {
                      // The player is looked up inside the step, so no handler pointer is kept
                      // from one frame to the next.
                      ctx.atNextInputStep([hp = static_cast<float>(a.number(0))](RunContext& c) {
                          if (fps::PlayerDamageHandler* player = findPlayer(c)) player->damage(hp);
                      });
                  }));
    table.add(command("die")
                  .withHelp("the player takes lethal damage through its damage handler in the next frame")
                  .executing([](RunContext& ctx, const Args&) {
                      ctx.atNextInputStep([](RunContext& c) {
                          // A missing player fails the line inside findPlayer, while one already
                          // dead is left alone without a failure. Health of 37.5 gives damage of
                          // 37.5; a player at 0 who is not yet dead takes 1, so the amount passed
                          // is above zero in both cases.
                          fps::PlayerDamageHandler* player = findPlayer(c);
                          // Lethal whatever its health: the same path as a shot that empties it.
                          if (player && !player->dead())
                              player->damage(player->currentHealth > 0 ? player->currentHealth : 1.0f);
                      });
                  }));
    table.add(command("touch")
                  .withArgs({choiceArg("CONTROL", controlNames()), choiceArg("STATE", {"down", "up"})})
                  .withHelp("the on-screen control is held from the next frame on (down) or released (up)")
                  .executing([](RunContext& ctx, const Args& a) {
                      // This sets a state and schedules no release, so a held control is let go by
                      // a later `touch CONTROL up`.
                      ctx.atNextInputStep([control = a.text(0), held = a.text(1) == "down"](RunContext& c) {
                          c.world().input().setControl(control, held);
                      });
                  }));
    table.add(command("move")
                  .withArgs({numberArg("X", -1, 1), numberArg("Y", -1, 1)})
                  .withHelp("the movement axes from the next frame on: X strafes right, Y walks ahead")
                  .executing([](RunContext& ctx, const Args& a) {
                      // Both axes are written each time, so `move 0 1` also ends an earlier strafe
                      // and `move 0 0` stops the walk.
                      ctx.atNextInputStep(
                          [x = static_cast<float>(a.number(0)), y = static_cast<float>(a.number(1))](RunContext& c) {
                              c.world().input().setAxis(engine::controls::kHorizontal, x);
                              c.world().input().setAxis(engine::controls::kVertical, y);
                          });
                  }));
    table.add(command("look")
                  .withArgs({numberArg("DX"), numberArg("DY")})
                  .withHelp("the view turns by DX degrees to the right and DY degrees up in the next frame")
                  .validatedBy(checkLook)
                  .executing([](RunContext& ctx, const Args& a) {
                      ctx.atNextInputStep(
                          [dx = static_cast<float>(a.number(0)), dy = static_cast<float>(a.number(1))](RunContext& c) {
                              // A turn is added as an amount, where `move` sets axes that stay in
                              // force.
                              c.world().input().addLook({dx, dy});
                          });
                  }));
    // Takes effect without waiting for the input step: `touch` followed by `ai off`, with no frame
    // between them, switches the soldiers before the touch acts.
    table.add(
        command("ai")
            .withArgs({choiceArg("SWITCH", {"on", "off"})})
            .withHelp("soldiers act normally (on, the default) or stand still and hold fire (off), from now on")
            .executing([](RunContext& ctx, const Args& a) { squad::setAiEnabled(ctx.world(), a.text(0) == "on"); }));
    table.add(command("expect-soldiers")
                  .withArgs({intArg("N", 0)})
                  .withHelp("N soldiers of the active scene are alive")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::Scene* scene = ctx.world().activeScene();
                      // Without a scene even `expect-soldiers 0` fails, so a check made too early
                      // cannot pass by accident.
                      if (!scene) {
                          ctx.fail("no scene is active yet");
                          return;
                      }
                      std::size_t living = squad::livingSoldiers(*scene).size();
                      // The count must match exactly: 3 living fail a line that expects 2. The
                      // wording leaves out "only" because the number may be too high as well as
                      // too low.
                      if (living != static_cast<std::size_t>(a.integer(0)))
                          ctx.fail(livingSoldiersText(living, *scene, false));
                  }));
}

}  // namespace runner
