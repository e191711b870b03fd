// input_commands.cpp: what the player or the game's own code does, acted out in the next frame.
#include <optional>

#include "platform/engine/ui.h"
#include "platform/engine/ui_pointer.h"
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Registers the commands that act as input, along with the lookups behind them. Running a script
// line only queues a lambda through atNextInputStep; scenes, buttons and components are looked up
// when that step runs, against the world as it is by then. The lambdas hold copies of their
// arguments, since they run after the executor that received the Args reference has returned.
// press and call search the active scene and the kept objects and act only on a single match;
// otherwise they fail with a message saying what was found.
std::optional<int> optionalInt(const Args& a, std::size_t i) {
    return a.has(i) ? std::optional<int>(a.integer(i)) : std::nullopt;
}

// The test is whether an argument was given, not its value, so an argument of 0 still shows: "Open
// 0", against plain "Open" for none.
std::string describeOperation(const std::string& operation, std::optional<int> arg) {
    return arg ? operation + " " + std::to_string(*arg) : operation;
}

// Visits the active scene's objects first, then the kept ones, leaving out those marked for
// removal. Whether an object is active is not checked, which is how press can find hidden buttons
// and report them. fn runs inside the loop over the object list, so it must not add or remove
// objects.
template <class Fn>
void forEachObject(engine::World& w, Fn fn) {
    for (engine::Scene* s : {w.activeScene(), &w.keptObjects()}) {
        if (!s) continue;
        for (const auto& o : s->objects())
            if (!o->markedForRemoval()) fn(*o);
    }
}

// Expects a button that is not clickable: the last answer is what remains after the two tests, not
// a test of its own. A button that is both hidden and disabled is reported as "hidden".
std::string whyNotClickable(const engine::Button& b) {
    if (!b.gameObject().activeInHierarchy()) return "hidden";
    if (!b.enabled()) return "switched off";
    return "not interactable";
}

// Gathers in one walk the buttons bound to the operation and the subset that can be clicked. Only
// the subset decides: with three bound and one clickable, that one is clicked; with three bound
// and none clickable, the failure gives a reason for each of the three.
void press(RunContext& ctx, const std::string& operation, std::optional<int> arg) {
    std::vector<engine::Button*> bound, clickable;
    forEachObject(ctx.world(), [&](engine::GameObject& o) {
        for (engine::Button* b : o.getComponents<engine::Button>()) {
            if (!b->boundTo(operation, arg)) continue;
            bound.push_back(b);
            if (b->clickable()) clickable.push_back(b);
        }
    });
    const std::string what = describeOperation(operation, arg);
    // The click waits until the walk is over, so a handler that creates or removes objects cannot
    // upset the loop over them.
    if (clickable.size() == 1) {
        clickable.front()->click();
        return;
    }
    // Taking the first of several would make the result depend on object order, so the line fails
    // and lists their paths instead.
    if (clickable.size() > 1) {
        std::string paths;
        for (std::size_t i = 0; i < clickable.size(); ++i)
            paths += (i ? ", " : "") + quoted(clickable[i]->gameObject().path());
        ctx.fail(std::to_string(clickable.size()) + " shown, interactable buttons are bound to " + what + ": " + paths);
        return;
    }
    if (bound.empty()) {
        ctx.fail("no button is bound to " + what);
        return;
    }
    // From here bound has at least one button and none of them is clickable, as whyNotClickable
    // requires.
    std::string reasons;
    for (std::size_t i = 0; i < bound.size(); ++i)
        reasons += (i ? ", " : "") + quoted(bound[i]->gameObject().path()) + " is " + whyNotClickable(*bound[i]);
    ctx.fail("no shown, interactable button is bound to " + what + " (" + reasons + ")");
}

// An empty className matches components of any class, and a null scene gives an empty list. Unlike
// press, this does not ask whether the object is active or the component enabled. The pointers are
// borrowed from the objects, so they must be used before those objects go away.
std::vector<engine::Component*> componentsWith(engine::Scene* scene, std::string_view className,
                                               const std::string& operation) {
    std::vector<engine::Component*> out;
    if (!scene) return out;
    for (const auto& o : scene->objects()) {
        if (o->markedForRemoval()) continue;
        for (const auto& c : o->components()) {
            if (c->markedForRemoval()) continue;
            if (!className.empty() && c->className() != className) continue;
            if (c->hasOperation(operation)) out.push_back(c.get());
        }
    }
    return out;
}

// Narrows the target to one component and calls the operation on it. "Shop.Open" searches for Open
// on Shop components only; plain "Open" leaves className empty and accepts any class.
void call(RunContext& ctx, const std::string& target, std::optional<int> arg) {
    // CLASS.OPERATION names the component class; operations never hold a dot.
    std::string className, operation = target;
    if (auto dot = target.find('.'); dot != std::string::npos) {
        className = target.substr(0, dot);
        operation = target.substr(dot + 1);
    }
    engine::World& w = ctx.world();
    // As a binding in the scene would: the scene first, the kept objects only as a fallback.
    std::vector<engine::Component*> found = componentsWith(w.activeScene(), className, operation);
    // One match in the scene is enough to leave the kept objects unsearched, so a kept component
    // with the same operation does not make the call ambiguous.
    if (found.empty()) found = componentsWith(&w.keptObjects(), className, operation);
    const std::string owner = className.empty() ? "no component" : "no " + className + " component";
    if (found.empty()) {
        ctx.fail(owner + " in the active scene or among the kept objects has an operation " + operation);
        return;
    }
    if (found.size() > 1) {
        std::string list;
        for (std::size_t i = 0; i < found.size(); ++i)
            list +=
                (i ? ", " : "") + std::string(found[i]->className()) + " on " + quoted(found[i]->gameObject().path());
        // The CLASS hint is added only when no class was given; if two components of a named class
        // match, naming it again would not tell them apart.
        ctx.fail(std::to_string(found.size()) + " components have an operation " + operation + ": " + list +
                 (className.empty() ? " (name one as CLASS." + operation + ")" : ""));
        return;
    }
    engine::Component* c = found.front();
    // The message reads *arg, so this branch relies on a false result meaning that an argument was
    // given to an operation that takes none.
    if (!c->callOperation(operation, arg))
        ctx.fail(std::string(c->className()) + "." + operation + " takes no argument, but " + std::to_string(*arg) +
                 " was given");
}

}  // namespace

void registerInputCommands(CommandTable& table) {
    table.add(command("load")
                  .withArgs({textArg("NAME")})
                  .withHelp("a waiting load of scene NAME in the next frame, as the game's own code would make it")
                  .executing([](RunContext& ctx, const Args& a) {
                      ctx.atNextInputStep([name = a.text(0)](RunContext& c) {
                          // Tested inside the queued step, so an unknown name fails there with its
                          // own message and loadScene is not reached.
                          if (!c.world().hasScene(name)) {
                              c.fail("no scene named " + quoted(name) + " is registered");
                              return;
                          }
                          c.world().loadScene(name, engine::LoadMode::Waiting);
                      });
                  }));
    table.add(command("press")
                  .withArgs({textArg("OPERATION"), optionalArg(intArg("INT"))})
                  .withHelp("click the shown, interactable button bound to OPERATION (and INT) in the next frame")
                  .executing([](RunContext& ctx, const Args& a) {
                      ctx.atNextInputStep(
                          [op = a.text(0), arg = optionalInt(a, 1)](RunContext& c) { press(c, op, arg); });
                  }));
    table.add(command("call")
                  .withArgs({textArg("OPERATION"), optionalArg(intArg("INT"))})
                  .withHelp("call the public operation OPERATION (or CLASS.OPERATION) in the next frame")
                  .validatedBy([](const Args& a, ScriptState&) -> std::string {
                      const std::string& t = a.text(0);
                      auto dot = t.find('.');
                      // Without a dot, dot is npos and dot + 1 wraps to 0, which equals the size
                      // only for empty text, already refused by the first test. "Open" and
                      // "Shop.Open" pass; ".Open", "Shop." and "A.B.C" do not.
                      if (t.empty() || dot == 0 || dot + 1 == t.size() ||
                          (dot != std::string::npos && t.find('.', dot + 1) != std::string::npos))
                          return "expected OPERATION or CLASS.OPERATION, got " + quoted(t);
                      return "";
                  })
                  .executing([](RunContext& ctx, const Args& a) {
                      ctx.atNextInputStep(
                          [op = a.text(0), arg = optionalInt(a, 1)](RunContext& c) { call(c, op, arg); });
                  }));
    table.add(command("key")
                  .withArgs({textArg("NAME")})
                  .withHelp("the key NAME (P, H, ...) is pressed in the next frame: it clicks the uncovered button "
                            "whose shortcut it is, as the window's keyboard does")
                  .executing([](RunContext& ctx, const Args& a) {
                      ctx.atNextInputStep([key = a.text(0)](RunContext& c) {
                          c.world().service<engine::UiPointer>().pressShortcut(key);
                      });
                  }));
    table.add(
        command("controls")
            .withArgs({choiceArg("KIND", {"touch", "desktop"})})
            .withHelp("the player plays on touch (the pads) or with a mouse and keyboard (the key hints) from the "
                      "next frame on, as the window switches at a finger or at the mouse")
            .executing([](RunContext& ctx, const Args& a) {
                // With two choices one bool is enough: "touch" is simply not "desktop".
                ctx.atNextInputStep([desktop = a.text(0) == "desktop"](RunContext& c) {
                    c.world().input().setDesktopControls(desktop);
                });
            }));
    table.add(command("back")
                  .withHelp("the back key is pressed in the next frame")
                  .executing([](RunContext& ctx, const Args&) {
                      ctx.atNextInputStep([](RunContext& c) { c.world().input().pressBack(); });
                  }));
}

}  // namespace runner
