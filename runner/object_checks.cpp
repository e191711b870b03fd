// object_checks.cpp: checks on the active scene and the objects in it.
#include "platform/engine/ui.h"
#include "runner/core_commands.h"
#include "runner/label_pattern.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Compares the active scene, an object's visibility, its label, its components' enabled state or
// its button with what a script expects. Each check looks at the world as it stands and speaks up
// only on a mismatch, so a silent return is a pass. Lookups go through the run context, and when
// one brings nothing back the check stops without adding a message of its own. The shown/hidden
// and enabled/disabled pairs each share one helper that takes the wanted state as a flag.
void expectShown(RunContext& ctx, const std::string& name, bool wantShown) {
    engine::GameObject* o = ctx.findObject(name);
    if (!o) return;
    bool shown = o->activeInHierarchy();
    if (shown == wantShown) return;
    if (shown) {
        ctx.fail(quoted(name) + " is shown");
        return;
    }
    // Climbs to the nearest object whose own active flag is off, as that is the one to name. With
    // A > B > C and only A switched off, asking about C passes C and B and stops at A. The parent
    // test ends the walk at a root, so hider is never null.
    const engine::GameObject* hider = o;
    while (hider->activeSelf() && hider->parent()) hider = hider->parent();
    ctx.fail(quoted(name) + " is hidden" + (hider == o ? "" : " (its parent " + quoted(hider->path()) + " is hidden)"));
}

// One matching component in the wanted state is enough. An object with two of the class, one
// enabled and one disabled, passes both expect-enabled and expect-disabled.
void expectEnabled(RunContext& ctx, const std::string& name, const std::string& className, bool wantEnabled) {
    engine::GameObject* o = ctx.findObject(name);
    if (!o) return;
    bool any = false;
    for (const auto& c : o->components()) {
        // A component marked for removal doesn't count, so an object whose only match is on its
        // way out is reported as having none.
        if (c->markedForRemoval() || c->className() != className) continue;
        any = true;
        if (c->enabled() == wantEnabled) return;
    }
    // With any set, every match was in the opposite state, or the loop would have returned; the
    // message can therefore be worded from wantEnabled alone.
    ctx.fail(any ? className + " on " + quoted(name) + " is " + (wantEnabled ? "disabled" : "enabled")
                 : quoted(name) + " has no " + className + " component");
}

}  // namespace

void registerObjectChecks(CommandTable& table) {
    table.add(command("expect-scene")
                  .withArgs({textArg("NAME")})
                  .withHelp("NAME is the active scene")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::Scene* s = ctx.world().activeScene();
                      if (s && s->name() == a.text(0)) return;
                      // A null scene gets its own message, since there is no name to quote.
                      ctx.fail(s ? "the active scene is " + quoted(s->name()) : "no scene is active yet");
                  }));
    table.add(command("expect-shown")
                  .withArgs({textArg("OBJECT")})
                  .withHelp("OBJECT is active in the hierarchy")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) { expectShown(ctx, a.text(0), true); }));
    table.add(command("expect-hidden")
                  .withArgs({textArg("OBJECT")})
                  .withHelp("OBJECT is not active in the hierarchy")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) { expectShown(ctx, a.text(0), false); }));
    table.add(command("expect-label")
                  .withArgs({textArg("OBJECT"), textArg("TEXT")})
                  .withHelp("the text label on OBJECT shows TEXT (* any run of characters, \\* a star)")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const engine::Text* label = ctx.findComponent<engine::Text>(a.text(0), "text label");
                      if (!label) return;
                      // The script's text is the pattern and the label's text the subject;
                      // swapped, a star shown on screen would act as a wildcard.
                      if (!matchesLabelPattern(a.text(1), label->text)) ctx.fail("shows " + quoted(label->text));
                  }));
    table.add(command("expect-enabled")
                  .withArgs({textArg("OBJECT"), textArg("COMPONENT")})
                  .withHelp("a COMPONENT on OBJECT is enabled")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) { expectEnabled(ctx, a.text(0), a.text(1), true); }));
    table.add(command("expect-disabled")
                  .withArgs({textArg("OBJECT"), textArg("COMPONENT")})
                  .withHelp("a COMPONENT on OBJECT is disabled")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) { expectEnabled(ctx, a.text(0), a.text(1), false); }));
    table.add(command("expect-interactable")
                  .withArgs({textArg("OBJECT"), choiceArg("ANSWER", {"yes", "no"})})
                  .withHelp("the button on OBJECT is (yes) or is not (no) interactable")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      engine::GameObject* o = ctx.findObject(a.text(0));
                      if (!o) return;
                      const auto* button = o->getComponent<engine::Button>();
                      if (!button) {
                          ctx.fail(quoted(a.text(0)) + " has no button");
                          return;
                      }
                      // The argument is declared as a choice of yes or no, so whatever is not
                      // "yes" means "no".
                      bool want = a.text(1) == "yes";
                      if (button->interactable != want)
                          ctx.fail(std::string("the button is ") +
                                   (button->interactable ? "interactable" : "not interactable"));
                  }));
}

}  // namespace runner
