// screen_commands.cpp: checks on what the screens show and what they asked of the phone.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/device.h"
#include "platform/engine/ui.h"
#include "runner/game_commands.h"
#include "runner/record_checks.h"
#include "runner/run_context.h"

namespace runner {
namespace {

constexpr double kWidgetTolerance = 1e-3;
// Decimal tolerances are not exact in binary: 0.251 against 0.25 is a hair over 1e-3.
constexpr double kSlack = 1e-9;
constexpr RecordWords kUrls{"URL", "URLs", "no URL was opened since"};

void expectWithin(RunContext& ctx, const char* what, float actual, double wanted) {
    if (std::fabs(static_cast<double>(actual) - wanted) <= kWidgetTolerance + kSlack) return;
    ctx.fail(std::string(what) + " is " + formatFloat(actual));
}

// The cast to unsigned char is needed where char is signed: toupper is undefined for negative
// values other than EOF.
std::string upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// Runs while the script is read, so a malformed colour stops the run before its first command. An
// empty result means the argument is good. FF8000 is refused for having six digits, while ff8000ff
// passes, since either case is accepted here.
std::string checkHexColor(const Args& a, ScriptState&) {
    const std::string& t = a.text(1);
    bool ok = t.size() == 8 && std::all_of(t.begin(), t.end(),
                                           [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
    return ok ? "" : "RRGGBBAA must be eight hex digits such as FF8000FF, got " + quoted(t);
}

}  // namespace

void registerScreenCommands(CommandTable& table) {
    table.add(command("expect-fill")
                  .withArgs({textArg("OBJECT"), numberArg("X")})
                  .withHelp("the fill amount of the image on OBJECT is X, within 1e-3")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      if (auto* image = ctx.findComponent<engine::Image>(a.text(0), "image"))
                          expectWithin(ctx, "the fill amount", image->fillAmount(), a.number(1));
                  }));
    table.add(command("expect-slider")
                  .withArgs({textArg("OBJECT"), numberArg("X")})
                  .withHelp("the value of the slider on OBJECT is X, within 1e-3")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      if (auto* slider = ctx.findComponent<engine::Slider>(a.text(0), "slider"))
                          expectWithin(ctx, "the slider's value", slider->value(), a.number(1));
                  }));
    table.add(command("expect-color")
                  .withArgs({textArg("OBJECT"), textArg("RRGGBBAA")})
                  .withHelp("the colour of the text label on OBJECT, each channel round(c*255) in hex")
                  .asCheck()
                  .validatedBy(checkHexColor)
                  .executing([](RunContext& ctx, const Args& a) {
                      auto* label = ctx.findComponent<engine::Text>(a.text(0), "text label");
                      if (!label) return;
                      // formatColor writes upper-case digits, so the script's text is raised to
                      // the same case before comparing. The match is on rounded bytes, not floats:
                      // a channel of 0.5 gives 127.5, rounds to 128 and must be written as 80.
                      std::string actual = formatColor(label->color);
                      if (actual != upper(a.text(1))) ctx.fail("the label's colour is " + actual);
                  }));
    table.add(command("expect-animator")
                  .withArgs({textArg("OBJECT"), textArg("PARAM"), choiceArg("VALUE", {"true", "false"})})
                  .withHelp("the boolean PARAM of the animator on OBJECT is true or false (an unset one reads false)")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args& a) {
                      auto* animator = ctx.findComponent<engine::Animator>(a.text(0), "animator");
                      if (!animator) return;
                      bool actual = animator->getBool(a.text(1));
                      // Anything but "true" counts as false here, which is enough because
                      // choiceArg lists just the two words.
                      if (actual != (a.text(2) == "true"))
                          ctx.fail(quoted(a.text(1)) + " is " + (actual ? "true" : "false"));
                  }));
    // The cursor accessor spells out its reference return type, because a lambda without it would
    // hand back a copy and moving that would leave the context's own cursor where it was. The
    // records accessor returns a pointer to the context's list for the same reason: the check
    // works on the live list.
    addRecordChecks(table, {.expect = "expect-url",
                            .expectNo = {},
                            .arg = "URL",
                            .what = "the game asked the phone to open URL",
                            .notWhat = {},
                            .since = "after the one the previous expect-url matched",
                            .missing = "not opened after the previous match",
                            .foundAs = {},
                            .words = kUrls,
                            .records = [](RunContext& ctx) { return &ctx.openedUrls(); },
                            .cursor = [](RunContext& ctx) -> LineCursor& { return ctx.urlCursor(); },
                            .validate = {}});
    table.add(command("expect-quit")
                  .withHelp("the game asked the application to quit")
                  .asCheck()
                  .executing([](RunContext& ctx, const Args&) {
                      if (!ctx.world().device().quitRequested()) ctx.fail("the game has not asked to quit");
                  }));
}

}  // namespace runner
