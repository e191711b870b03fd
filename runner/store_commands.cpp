// store_commands.cpp: writing and checking the settings store.
#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

// Registers the commands that write integers and texts to the world's settings store, and the
// checks that read them back. The writes go to the store while the command runs, not in a queued
// step, so a check further down the script reads the store after them. Each check compares the
// value first and asks whether the key exists only to word a failure.
void registerStoreCommands(CommandTable& table) {
    table.add(command("set")
                  .withArgs({textArg("KEY"), intArg("INT")})
                  .withHelp("write the integer INT under KEY, at once")
                  .executing([](RunContext& ctx, const Args& a) {
                      ctx.world().settings().writeInt(a.text(0), a.integer(1));
                  }));
    table.add(
        command("set-text")
            .withArgs({textArg("KEY"), textArg("TEXT")})
            .withHelp("write TEXT under KEY, at once")
            .executing([](RunContext& ctx, const Args& a) { ctx.world().settings().writeText(a.text(0), a.text(1)); }));
    table.add(command("expect-int")
                  .withArgs({textArg("KEY"), intArg("INT")})
                  .withHelp("the integer stored under KEY (a missing key reads as 0)")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const engine::SettingsStore& s = ctx.world().settings();
                      // The second argument is the fallback for a missing key, so expect-int KEY 0
                      // passes whether 0 was stored or nothing was.
                      std::int32_t v = s.readInt(a.text(0), 0);
                      if (v == a.integer(1)) return;
                      // The suffix tells an absent key from a stored 0: with 3 wanted and no such
                      // key, the message ends in "reads 0 (missing)".
                      ctx.fail(quoted(a.text(0)) + " reads " + std::to_string(v) +
                               (s.has(a.text(0)) ? "" : " (missing)"));
                  }));
    table.add(command("expect-str")
                  .withArgs({textArg("KEY"), textArg("TEXT")})
                  .withHelp("the text stored under KEY (a missing key reads as the empty text)")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      const engine::SettingsStore& s = ctx.world().settings();
                      std::string v = s.readText(a.text(0));
                      if (v == a.text(1)) return;
                      // The stored text is quoted so that blanks at its ends can be seen in the
                      // message.
                      ctx.fail(quoted(a.text(0)) + " reads " + quoted(v) + (s.has(a.text(0)) ? "" : " (missing)"));
                  }));
}

}  // namespace runner
