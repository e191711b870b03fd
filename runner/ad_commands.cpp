// ad_commands.cpp: the simulated ad networks, set up and read back by a script.
#include <array>
#include <string_view>
#include <vector>

#include "advertising/ads.h"
#include "platform/ads/ad_names.h"
#include "platform/ads/simulated_ad_service.h"
#include "runner/game_commands.h"
#include "runner/record_checks.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Adds the script commands that steer the simulated ad service and check what the game asked of
// it. Actions reach the service through simulatedAds, which fails the command when the game runs
// on another kind. Setting the initialised, ready and autofill answers takes effect at once, while
// ending a video is queued for the next input step. The checks and the print read the service's
// own list of calls, and the checks keep their place in it with a cursor held by the run context.
constexpr std::array kNetworks{ads::Network::Default, ads::Network::AdMob, ads::Network::IronSource,
                               ads::Network::AudienceNetwork, ads::Network::Engine};
// Both lists feed the words `ad ready` accepts and the CALL error message. A kind or network left
// out here is refused by that command even if the ads parsers know it.
constexpr std::array kKinds{ads::AdKind::Interstitial, ads::AdKind::Rewarded};
constexpr RecordWords kAdCalls{"call", "calls", "no call was made since"};

template <class Values>
std::vector<std::string> namesOf(const Values& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (auto v : values) out.emplace_back(ads::toString(v));
    return out;
}

// The separator goes in front of a word once there is text, so "a", "b", "c" with "|" give "a|b|c"
// and no words give an empty text.
std::string joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : std::string(separator)) + w;
    return out;
}

// Splits at every blank and keeps empty words. A doubled or trailing blank therefore changes the
// word count: "initialise " gives two words and is no longer a recorded form.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    // The bound is inclusive so that a blank at the very end still yields its empty last word.
    // After the final word pos is size + 1, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// A call the service records, word for word: a misspelt expect-no-ad would otherwise pass
// for ever without checking anything.
bool isRecordedForm(std::string_view call) {
    // The number of words picks the form first, then each word is checked in its place.
    std::vector<std::string> w = wordsOf(call);
    auto network = [](const std::string& word) { return ads::parseNetwork(word).has_value(); };
    if (w.size() == 1) return w[0] == "initialise";
    if (w.size() == 3 && (w[0] == "show" || w[0] == "load")) return ads::parseAdKind(w[1]) && network(w[2]);
    if (w.size() == 3 && (w[0] == "hide" || w[0] == "destroy")) return w[1] == "banner" && network(w[2]);
    // The five-word form is a banner being shown; it takes a single position but either of two
    // sizes.
    if (w.size() == 5 && w[0] == "show")
        return w[1] == "banner" && network(w[2]) && w[3] == ads::toString(ads::BannerPosition::TopLeft) &&
               (w[4] == ads::toString(ads::BannerSize::Standard) || w[4] == ads::toString(ads::BannerSize::Smart));
    return false;
}

// Follows the validator convention: an empty text accepts the call, anything else is the error to
// show.
std::string checkAdCall(const Args& a, ScriptState&) {
    if (isRecordedForm(a.text(0))) return "";
    return "CALL must be a call as the ad service records it: initialise, show|load " + joined(namesOf(kKinds), "|") +
           " NETWORK, show banner NETWORK top-left standard|smart or " +
           "hide|destroy banner NETWORK, where NETWORK is " + joined(namesOf(kNetworks), ", ") + "; got " +
           quoted(a.text(0));
}

// Created here if the game has not asked for it yet, so its frame hook is in place before the
// frame an outcome is delivered in.
ads::SimulatedAdService* simulatedAds(RunContext& ctx) {
    ads::SimulatedAdService* s = ctx.world().service<advertising::Ads>().simulated();
    // The failure is reported here, so callers only test for null and return.
    if (!s) ctx.fail("the game's ad service is not the simulated one, so the runner can neither drive nor read it");
    return s;
}

void endVideoNextFrame(RunContext& ctx, ads::VideoOutcome outcome) {
    // Asked for now although the pointer is dropped: a wrong kind of service fails at this command
    // instead of a frame later, and the service exists before the queued step runs.
    if (!simulatedAds(ctx)) return;
    // The service delivers the outcome in its AfterInput step, right after this input action:
    // the screens' frame checks of that same frame see it.
    ctx.atNextInputStep([outcome](RunContext& c) {
        // Looked up again when the step runs; the lambda captures only the outcome, so no service
        // pointer is kept between frames.
        ads::SimulatedAdService* s = simulatedAds(c);
        if (!s) return;
        if (outcome == ads::VideoOutcome::Completed)
            s->completeRewarded();
        else
            s->skipRewarded();
    });
}

}  // namespace

// The order of these calls is the order commandSummary lists the commands in. CommandTable::add
// throws on a repeated name, so a table can take this registration only once.
void registerAdCommands(CommandTable& table) {
    table.add(command("ad init")
                  .withArgs({choiceArg("ANSWER", {"yes", "no"})})
                  .withHelp("the ad service reports itself initialised (yes) or not (no) from now on, whatever the "
                            "game asks")
                  .executing([](RunContext& ctx, const Args& a) {
                      // The choice check has let only yes or no through, so comparing with one of
                      // them settles both.
                      if (ads::SimulatedAdService* s = simulatedAds(ctx)) s->setInitialised(a.text(0) == "yes");
                  }));
    table.add(command("ad ready")
                  .withArgs({choiceArg("KIND", namesOf(kKinds)), choiceArg("NETWORK", namesOf(kNetworks)),
                             choiceArg("ANSWER", {"yes", "no"})})
                  .withHelp("that advert is loaded (yes) or not (no), at once")
                  .executing([](RunContext& ctx, const Args& a) {
                      ads::SimulatedAdService* s = simulatedAds(ctx);
                      if (!s) return;
                      // Both parse results are dereferenced without a test. This relies on the
                      // words having passed the choice check against namesOf, so they are
                      // toString's own texts, and on the parsers reading those texts back.
                      s->setReady(*ads::parseAdKind(a.text(0)), *ads::parseNetwork(a.text(1)), a.text(2) == "yes");
                  }));
    table.add(command("ad autofill")
                  .withArgs({choiceArg("SWITCH", {"on", "off"})})
                  .withHelp("loads fill by themselves after their latency (on) or never (off, the default)")
                  .executing([](RunContext& ctx, const Args& a) {
                      if (ads::SimulatedAdService* s = simulatedAds(ctx)) s->setAutofill(a.text(0) == "on");
                  }));
    table.add(
        command("ad complete")
            .withHelp("the rewarded video on show (or one of the default network) completes in the next "
                      "frame, before its frame steps")
            .executing([](RunContext& ctx, const Args&) { endVideoNextFrame(ctx, ads::VideoOutcome::Completed); }));
    table.add(command("ad skip")
                  .withHelp("the rewarded video on show (or one of the default network) is skipped in the next "
                            "frame, before its frame steps")
                  .executing([](RunContext& ctx, const Args&) { endVideoNextFrame(ctx, ads::VideoOutcome::Skipped); }));
    addRecordChecks(table, {.expect = "expect-ad",
                            .expectNo = "expect-no-ad",
                            .arg = "CALL",
                            .what = "the ad service got CALL",
                            .notWhat = "the ad service did not get CALL",
                            .since = "after the call the previous expect-ad matched",
                            .missing = "not made after the previous match",
                            .foundAs = "made as ad call",
                            .words = kAdCalls,
                            .records = [](RunContext& ctx) -> const std::vector<std::string>* {
                                // Null tells the check that there is nothing to read; simulatedAds
                                // has already failed the command by then.
                                ads::SimulatedAdService* s = simulatedAds(ctx);
                                return s ? &s->calls() : nullptr;
                            },
                            .cursor = [](RunContext& ctx) -> LineCursor& { return ctx.adCursor(); },
                            .validate = checkAdCall});
    table.add(command("print ads")
                  .withHelp("every call the ad service got so far, numbered")
                  .executing([](RunContext& ctx, const Args&) {
                      ads::SimulatedAdService* s = simulatedAds(ctx);
                      if (!s) return;
                      const auto& calls = s->calls();
                      // An empty list still prints its heading, "ads: 0 calls". The entries below
                      // count from 1, so calls[0] is shown as 1.
                      ctx.out() << "ads: " << calls.size() << (calls.size() == 1 ? " call\n" : " calls\n");
                      for (std::size_t i = 0; i < calls.size(); ++i)
                          ctx.out() << "  " << i + 1 << ": " << calls[i] << '\n';
                  }));
}

}  // namespace runner
