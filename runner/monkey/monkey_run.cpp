// monkey_run.cpp
#include "runner/monkey/monkey_run.h"

#include <deque>
#include <map>
#include <memory>
#include <sstream>

#include "progress/keys.h"
#include "runner/core_commands.h"
#include "runner/game_commands.h"
#include "runner/monkey/monkey_events.h"
#include "runner/progress_watch.h"
#include "runner/run_context.h"
#include "runner/script.h"

namespace monkey {
namespace {

using runner::quoted;

// What a replay needs to start where a stretch of the run started.
struct Start {
    // Number of the event about to run, counted from 1. The newest entry's number also closes the
    // range in the replay script's heading.
    std::uint64_t event = 0;
    std::vector<std::string> store;     // set and set-text lines
    std::vector<std::string> settings;  // the events' settings in force
    // Empty when no scene was active; the replay then writes no load line.
    std::string scene;
    bool firstScene = false;  // the scene a run starts in, which the replay gets by itself
};

// One event of the run with the state just before it. Every entry carries its own start, because
// whichever one has become the oldest in the window is where the replay begins.
struct Played {
    Start start;
    std::vector<std::string> lines;
};

// Only reads the world and the maker. It has to run before the maker produces this event's lines;
// otherwise the settings would already hold what the event itself is about to change.
Start startOf(engine::World& world, const EventMaker& maker, std::uint64_t event) {
    Start s;
    s.event = event;
    const engine::SettingsStore& store = world.settings();
    for (std::string_view key : progress::keys::All) {
        // A key that was never written gets no line, so the replay finds it missing too instead of
        // finding a zero.
        if (!store.has(key)) continue;
        // GameOver is the one key put back as text; all the others are put back as integers.
        if (key == progress::keys::GameOver)
            s.store.push_back("set-text " + quoted(key) + " " + quoted(store.readText(key)));
        else
            s.store.push_back("set " + quoted(key) + " " + std::to_string(store.readInt(key, 0)));
    }
    s.settings = maker.settingsInForce();
    if (const engine::Scene* scene = world.activeScene()) {
        s.scene = scene->name();
        s.firstScene = world.buildIndexOf(s.scene) == 0;
    }
    return s;
}

// The window must hold at least one event, since both its ends are read. For a finding at event
// 120 the heading says 71 to 120 and the state comes from event 71; for one at event 7 it says 1
// to 7.
std::string replayScript(const std::deque<Played>& window, std::uint64_t seed, const std::string& what) {
    const Start& start = window.front().start;
    std::ostringstream s;
    s << "# The monkey's seed " << seed << ", events " << start.event << " to " << window.back().start.event << ": "
      << what << "\n# The store and the settings in force before event " << start.event << ".\n";
    for (const std::string& line : start.store) s << line << '\n';
    for (const std::string& line : start.settings) s << line << '\n';
    // The game starts with no frame run; another scene is loaded in the first frame, and its
    // start steps run in the second, as they had in the run.
    s << "frames 0\n";
    if (!start.firstScene && !start.scene.empty()) s << "load " << quoted(start.scene) << "\nframes 2\n";
    // Comes after the load, so the watch begins with the replayed events and not with the frames
    // that bring the scene up.
    s << "watch-invariants\n";
    for (const Played& p : window) {
        s << "# event " << p.start.event << '\n';
        for (const std::string& line : p.lines) s << line << '\n';
    }
    return s.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "; ") + l;
    return out;
}

// Holds one run: the window and the scene counts grow as events are played and are not cleared, so
// each command execution builds a new object.
class MonkeyRun {
public:
    MonkeyRun(runner::RunContext& ctx, std::uint64_t seed) : ctx_(ctx), seed_(seed), maker_(seed) {
        runner::registerCoreCommands(table_);
        runner::registerGameCommands(table_);
    }

    // Plays up to `events` events; false with `finding` set at the first broken rule, or false
    // with none when a signal stopped the run: a stop is no finding, and the runner's own line
    // says what stopped it.
    bool play(std::uint64_t events, std::optional<Finding>& finding) {
        runner::watchInvariants(ctx_);
        // The script line that is executing the monkey. Each event replaces it for a while, and it
        // may be null, in which case the event's line number is 0.
        const runner::ScriptLine* own = ctx_.currentLine();
        engine::World& w = ctx_.world();
        // Frames and seconds from before the run are subtracted in the summary, which so counts
        // only the monkey's own play.
        const std::uint64_t firstFrame = w.time().frameCount;
        const double firstSecond = w.time().unscaledTime;
        for (std::uint64_t e = 1; e <= events; ++e) {
            // Braces evaluate their parts from left to right, so the start is taken before the
            // maker moves on. Parentheses or swapped members would lose that order.
            Played p{startOf(w, maker_, e), maker_.next(w)};
            runner::ScriptLine line;
            line.line = own ? own->line : 0;
            line.text =
                "event " + std::to_string(e) + " of seed " + std::to_string(seed_) + " (" + joined(p.lines) + ")";
            // The context now points at a local of this loop pass, so the monkey's own line must
            // be put back before the pass ends. A failure meanwhile can name the event and its
            // lines.
            ctx_.setCurrentLine(&line);
            for (const std::string& text : p.lines) {
                if (!run(text)) break;
            }
            ctx_.setCurrentLine(own);
            // The event joins the window before the failure is looked at, so the failing event is
            // the last one replayed. Event 51 pushes out event 1.
            window_.push_back(std::move(p));
            if (window_.size() > kReplayedEvents) window_.pop_front();
            noteScene(w);
            // Tested before the stop, so an event that both broke a rule and was interrupted still
            // counts as a finding.
            if (const auto& failure = ctx_.failure()) {
                finding = Finding{seed_, e, failure->what, replayScript(window_, seed_, failure->what)};
                return false;
            }
            if (ctx_.stoppedBy() != 0) {
                ctx_.out() << "monkey: stopped during event " << e << " of " << events << " from seed " << seed_
                           << ", no finding before it: ";
                summary(w, firstFrame, firstSecond);
                return false;
            }
        }
        ctx_.out() << "monkey: " << events << " events from seed " << seed_ << ", no finding: ";
        summary(w, firstFrame, firstSecond);
        return true;
    }

private:
    // Finishes a line the caller has begun. Seconds are cut, not rounded: 12.9 prints as 12.
    void summary(engine::World& w, std::uint64_t firstFrame, double firstSecond) {
        ctx_.out() << (w.time().frameCount - firstFrame) << " frames, "
                   << static_cast<long long>(w.time().unscaledTime - firstSecond) << " s of play; scenes entered:";
        for (const auto& [name, count] : scenes_) ctx_.out() << ' ' << quoted(name) << ' ' << count;
        ctx_.out() << '\n';
    }

    // Parses one event line as a script of its own against the run's table. A line that is
    // refused, or that gives more or less than one command, fails the run as a broken rule does.
    bool run(const std::string& text) {
        runner::Script script;
        std::string error;
        if (!runner::parseScript(text, "monkey", table_, script, error) || script.lines.size() != 1) {
            ctx_.fail("the monkey made a line the runner refuses: " + error);
            return false;
        }
        const runner::ScriptLine& l = script.lines.front();
        ctx_.guarded([&] { l.def->execute(ctx_, l.args); });
        // Asks the context and not the command, so a failure recorded by anything else while the
        // line ran also ends the event.
        return !ctx_.failed();
    }

    void noteScene(engine::World& w) {
        // The check comes first so that it sees the world after every event, even when no scene is
        // active.
        if (sceneChange_.check(w) && w.activeScene()) ++scenes_[w.activeScene()->name()];
    }

    runner::RunContext& ctx_;
    std::uint64_t seed_;
    EventMaker maker_;
    runner::CommandTable table_;
    std::deque<Played> window_;
    runner::SceneChange sceneChange_;
    std::map<std::string, int> scenes_;
};

void report(runner::RunContext& ctx, const Finding& f, const Replayer& replay) {
    std::ostream& out = ctx.out();
    out << "monkey: seed " << f.seed << ", event " << f.event << ": " << f.what << '\n'
        << "monkey: a script that replays the " << kReplayedEvents
        << " events up to it (squadstrike --headless --script FILE):\n"
        << f.script;
    // Without a replayer the script is only printed. After a stop signal no new game is started
    // for it.
    if (!replay || ctx.stopSignal() != 0) return;
    const std::string verdict = replay(f.script);
    // A replay stopped part of the way says nothing about what the script alone does.
    if (ctx.stopSignal() != 0) {
        out << "monkey: the replay of the script was stopped, so whether it reproduces the finding alone is not "
               "known\n";
        return;
    }
    // Only the end of the verdict is compared, since what precedes the message may differ between
    // the run and its replay. The length test must come first: a shorter verdict would make the
    // unsigned subtraction wrap around.
    const std::string ending = ": " + f.what;
    if (verdict.size() >= ending.size() && verdict.compare(verdict.size() - ending.size(), ending.size(), ending) == 0)
        out << "monkey: the script reproduces it: " << verdict << '\n';
    else
        out << "monkey: the script alone does not reproduce it (it ends: " << verdict
            << "); the whole run does: squadstrike --headless --monkey " << f.event << " --seed " << f.seed << '\n';
}

}  // namespace

// The finding is captured by reference and the replayer by copy, so a temporary replayer, such as
// the default one, may be gone by the time the command runs.
void registerMonkeyCommand(runner::CommandTable& table, std::optional<Finding>& finding, const Replayer& replay) {
    table.add(runner::command("monkey")
                  .withArgs({runner::intArg("EVENTS", 1), runner::numberArg("SEED", 0, 4294967295.0)})
                  .withHelp("EVENTS random player events from SEED with the invariants watched; the first broken one "
                            "fails, with a script that replays the events before it")
                  .asCheck()
                  .runningFrames()
                  .validatedBy([](const runner::Args& a, runner::ScriptState&) -> std::string {
                      // A trip through an integer drops the fraction: 3.5 comes back as 3 and is
                      // refused, while 3 equals itself. The argument's upper limit keeps the cast
                      // in range.
                      if (a.number(1) != static_cast<double>(static_cast<std::uint64_t>(a.number(1))))
                          return "SEED must be a whole number, got " + quoted(a.text(1));
                      return "";
                  })
                  .executing([&finding, replay](runner::RunContext& ctx, const runner::Args& a) {
                      MonkeyRun run(ctx, static_cast<std::uint64_t>(a.number(1)));
                      // False without a finding means a signal stopped the run, and then there is
                      // nothing to report.
                      if (!run.play(static_cast<std::uint64_t>(a.integer(0)), finding) && finding)
                          report(ctx, *finding, replay);
                  }));
}

}  // namespace monkey
