// The monkey: its rules catch what breaks them, its scripts replay what it found, and a seed
// is one run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/run_mode.h"
#include "platform/engine/ui.h"
#include "runner/game_commands.h"
#include "runner/monkey/monkey_random.h"
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::lastLine;

// A screen with two buttons: "Break" does what the case says, "Idle" pays 100 coins, as free
// coins do. What the case prepares (on a fresh store only, as the game's first-run writes are)
// is in place before the monkey starts watching.
class Saboteur : public engine::Behaviour<Saboteur> {
public:
    static constexpr std::string_view kClassName = "Saboteur";
    // May be empty, in which case onCreate skips it.
    std::function<void(engine::World&)> prepare;
    // Called without a check for empty, so every case has to supply it.
    std::function<void(engine::World&, engine::GameObject& canvas)> sabotage;
    // Not owned. The scene builder in setupFor sets it before a button can be pressed, and "Break"
    // dereferences it.
    engine::GameObject* canvas = nullptr;

    // setupFor assigns prepare after addComponent has returned, so this depends on onCreate
    // running later than addComponent.
    void onCreate() override {
        if (prepare) prepare(world());
    }
    // The names given here are the ones setupFor binds the buttons to, so the two places must
    // change together. The lambdas hold this object and look up sabotage and canvas only when
    // pressed.
    void listOperations(engine::Operations& ops) override {
        ops.add("Break", [this] { sabotage(world(), *canvas); });
        ops.add("Idle", [this] {
            world().settings().writeInt("TotalEarning", world().settings().readInt("TotalEarning") + 100);
        });
    }
};

// One rule and a way to break it. The finding is compared by its beginning only, since its tail
// can hold numbers that depend on the random run.
struct Case {
    const char* name;
    std::function<void(engine::World&)> prepare;
    std::function<void(engine::World&, engine::GameObject&)> sabotage;
    std::string what;     // how the finding starts
    bool replays = true;  // false: the stretch may begin before the replayed events
};

app::RunSetup setupFor(const Case& c) {
    app::RunSetup setup;
    setup.registerScenes = [c](engine::World& w) {
        w.registerScene("Case", 0, [c](engine::Scene& s) {
            auto& saboteur = s.create("Saboteur").addComponent<Saboteur>();
            saboteur.prepare = c.prepare;
            saboteur.sabotage = c.sabotage;
            engine::GameObject& canvas = s.createUi("Canvas");
            canvas.rect()->stretch();
            saboteur.canvas = &canvas;
            for (auto [name, at] : {std::pair{"Break", -300.0f}, std::pair{"Idle", 300.0f}}) {
                engine::GameObject& b = s.createUi(std::string(name) + "Button", &canvas);
                b.rect()->anchoredPosition = {at, 0, 0};
                b.rect()->size = {200, 100};
                b.addComponent<engine::Button>().bind(saboteur, name);
            }
        });
    };
    setup.registerCommands = runner::registerGameCommands;
    return setup;
}

runner_test::RunResult run(const std::vector<std::string>& args, const app::RunSetup& setup) {
    std::ostringstream out, err;
    runner_test::RunResult r;
    r.code = app::runCommandLine(args, out, err, setup);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// What the monkey found, from its "monkey: seed S, event E: WHAT" line.
std::string findingIn(const std::string& out, std::uint64_t& event) {
    // The seed is part of the text searched for, so callers must run with --seed 3. With any other
    // seed, or with no finding, the result is empty and event keeps its old value.
    const std::string head = "monkey: seed 3, event ";
    std::size_t at = out.find(head);
    if (at == std::string::npos) return "";
    // The first ": " after the event number ends it. In "event 120: gun 3 was owned and is lost:
    // ..." event becomes 120, and the later colon stays in the finding.
    std::size_t colon = out.find(": ", at + head.size());
    event = std::stoull(out.substr(at + head.size(), colon - at - head.size()));
    return out.substr(colon + 2, out.find('\n', colon) - colon - 2);
}

// The lines between the monkey's "a script that replays" line and its verdict on the replay.
std::string scriptIn(const std::string& out) {
    std::istringstream in(out);
    std::string line, script;
    bool inside = false;
    while (std::getline(in, line)) {
        // The heading also starts with "monkey: ", so it has to be tested before the branch that
        // stops at such a line. Without a heading the script comes back empty.
        if (line.starts_with("monkey: a script that replays")) {
            inside = true;
        } else if (inside && line.starts_with("monkey: ")) {
            break;
        } else if (inside) {
            script += line + "\n";
        }
    }
    return script;
}

void setInt(engine::World& w, const char* key, int v) { w.settings().writeInt(key, v); }
// Keeps a stored value. An unconditional write would put the coins back to 100 each time the scene
// is created, even in a replay that starts from a larger amount.
void setIfMissing(engine::World& w, const char* key, int v) {
    if (!w.settings().has(key)) setInt(w, key, v);
}

// The first entry has to stay first, because the test below runs kBroken[0] again to check that
// its finding comes late.
const Case kBroken[] = {
    // Only once the coins reach 3000 through Idle, well after the first 50 events: the replay
    // starts from the coins as they were.
    {"coins by an amount the game never pays", [](engine::World& w) { setIfMissing(w, "TotalEarning", 100); },
     [](engine::World& w, engine::GameObject&) {
         // From 100 coins it takes 29 more "Idle" presses than nothing to reach 3000 (100 + 29 x
         // 100). Until then "Break" changes nothing, so it cannot cause an early finding.
         int coins = w.settings().readInt("TotalEarning");
         if (coins >= 3000) setInt(w, "TotalEarning", coins - 7);
     },
     "the coins changed by -7 (from "},
    {"coins below zero", [](engine::World& w) { setIfMissing(w, "TotalEarning", 100); },
     [](engine::World& w, engine::GameObject&) { setInt(w, "TotalEarning", -400); },
     "the coins went below zero (from 100 to -400)"},
    {"unlocked levels fall", [](engine::World& w) { setIfMissing(w, "UnlockedLevel", 4); },
     [](engine::World& w, engine::GameObject&) { setInt(w, "UnlockedLevel", 3); },
     "\"UnlockedLevel\" fell from 4 to 3"},
    {"a gun is lost", [](engine::World& w) { setIfMissing(w, "Vehicle3", 1); },
     [](engine::World& w, engine::GameObject&) { setInt(w, "Vehicle3", 0); },
     "gun 3 was owned and is lost: \"Vehicle3\" went from 1 to 0"},
    {"full unlock cleared", [](engine::World& w) { setIfMissing(w, "FullUnlock", 1); },
     [](engine::World& w, engine::GameObject&) { setInt(w, "FullUnlock", 0); },
     "\"FullUnlock\" was cleared: it went from 1 to 0"},
    {"a fourth time scale", nullptr, [](engine::World& w, engine::GameObject&) { w.time().setTimeScale(0.5); },
     "the time scale is 0.5, not 0, 0.001 or 1"},
    {"an error escapes", nullptr, [](engine::World&, engine::GameObject&) { throw std::runtime_error("sabotage"); },
     "an error escaped the game: sabotage"},
    {"a screen with nothing to press", nullptr, [](engine::World&, engine::GameObject& canvas) { canvas.hide(); },
     "scene \"Case\" has had nothing to press for ", false},
};

TEST(Monkey, CatchesEachBrokenRuleAndItsScriptReplaysIt) {
    for (const Case& c : kBroken) {
        SCOPED_TRACE(c.name);
        const app::RunSetup setup = setupFor(c);
        runner_test::RunResult r = run({"--headless", "--monkey", "2000", "--seed", "3"}, setup);
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_TRUE(lastLine(r.out).starts_with("FAIL line 1: event ")) << r.out;
        std::uint64_t event = 0;
        const std::string what = findingIn(r.out, event);
        EXPECT_TRUE(what.starts_with(c.what)) << r.out;
        EXPECT_TRUE(lastLine(r.out).ends_with(": " + what)) << r.out;

        // The script stands alone: a plain run of it ends in the same finding.
        const std::string script = scriptIn(r.out);
        ASSERT_NE(script.find("watch-invariants\n"), std::string::npos) << r.out;
        const std::string path = runner_test::tempPath("replay.scenario");
        std::ofstream(path) << script;
        runner_test::RunResult replay = run({"--headless", "--script", path}, setup);
        if (!c.replays) continue;
        EXPECT_EQ(replay.code, 1) << script << replay.out;
        EXPECT_TRUE(lastLine(replay.out).ends_with(": " + what)) << script << replay.out;
        EXPECT_NE(r.out.find("monkey: the script reproduces it: "), std::string::npos) << r.out;
    }
    // The late finding is replayed from its last 50 events, not from the start.
    std::uint64_t event = 0;
    findingIn(run({"--headless", "--monkey", "2000", "--seed", "3"}, setupFor(kBroken[0])).out, event);
    EXPECT_GT(event, 50u);
}

// "Break" takes 500 only when more than 500 is there, for example 600 to 100, so the coins stay
// above zero. "Idle" adds 100, and neither amount may be reported.
TEST(Monkey, GameAmountsAndAScreenThatStaysPressableAreNoFinding) {
    const Case fine{"a revive", [](engine::World& w) { setIfMissing(w, "TotalEarning", 100); },
                    [](engine::World& w, engine::GameObject&) {
                        int coins = w.settings().readInt("TotalEarning");
                        if (coins > 500) setInt(w, "TotalEarning", coins - 500);
                    },
                    ""};
    runner_test::RunResult r = run({"--headless", "--monkey", "3000", "--seed", "3"}, setupFor(fine));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("monkey: 3000 events from seed 3, no finding: "), std::string::npos) << r.out;
}

// A rule broken by a script line fails the line that ran the frame; the game's own amounts pass.
TEST(Monkey, WatchInvariantsChecksEveryFrameOfAnyScript) {
    // In the last case no frame runs between watch-invariants and the set that clears the value,
    // yet the change from 1 to 0 is found. The values to compare with are therefore those at the
    // watch-invariants line, not those after the next frame.
    const runner_test::FailCase cases[] = {
        {"set TotalEarning 100\nframes 1\nwatch-invariants\nset TotalEarning 207\nframes 2\n",
         "FAIL line 5: frames 2: the coins changed by 107 (from 100 to 207), an amount the game never pays or charges"},
        {"set UnlockedLevel 5\nwatch-invariants\nframes 1\nset UnlockedLevel 2\nwait 1\n",
         "FAIL line 5: wait 1: \"UnlockedLevel\" fell from 5 to 2"},
        {"set counterValue5 1\nwatch-invariants\nset counterValue5 0\nframes 1\n",
         "FAIL line 4: frames 1: \"counterValue5\" was cleared: it went from 1 to 0"},
    };
    for (const auto& c : cases) runner_test::expectFail(c.script, c.failLine);
    // A revive (-500), then a won mission (+450).
    runner_test::expectPass(
        "set TotalEarning 1000\nwatch-invariants\nframes 1\nset TotalEarning 500\nframes 1\nset TotalEarning 950\n"
        "frames 1\nexpect-int TotalEarning 950\n",
        2);
}

// On a screen of one pixel every button is a fraction of a pixel: the monkey still presses each
// one, inside its own rectangle (the case's "Break" pushes the coins below zero).
TEST(Monkey, OnAOnePixelScreenEachButtonIsStillPressed) {
    const Case& broken = kBroken[1];
    runner_test::RunResult r =
        run({"--headless", "--monkey", "2000", "--seed", "3", "--size", "1x1"}, setupFor(broken));
    EXPECT_EQ(r.code, 1) << r.out;
    std::uint64_t event = 0;
    EXPECT_TRUE(findingIn(r.out, event).starts_with(broken.what)) << r.out;
}

// A stop signal ends the run as a stop, not a finding: no reason-less finding, no replay, no
// claim about a whole run; the exit status is the signal's.
TEST(Monkey, AStopSignalIsAStopAndNoFinding) {
    constexpr int kTerm = 15;
    const Case idle{"nothing broken", nullptr, [](engine::World&, engine::GameObject&) {}, ""};
    app::RunSetup setup = setupFor(idle);
    int asked = 0;
    setup.stopSignal = [&asked] { return ++asked >= 500 ? kTerm : 0; };
    runner_test::RunResult r = run({"--headless", "--monkey", "100000", "--seed", "3"}, setup);
    EXPECT_EQ(r.code, 128 + kTerm) << r.out;
    EXPECT_TRUE(r.out.starts_with("monkey: stopped during event ")) << r.out;
    EXPECT_NE(r.out.find(" of 100000 from seed 3, no finding before it: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("monkey: seed 3, event "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("replays"), std::string::npos) << r.out;
    EXPECT_TRUE(lastLine(r.out).starts_with("scenario stopped by SIGTERM at line 1: monkey 100000 3")) << r.out;

    // A signal while a finding is replayed: the finding stands, and nothing is said of what the
    // stopped replay would have shown.
    const Case broken = kBroken[1];
    app::RunSetup replayed = setupFor(broken);
    int worlds = 0;
    replayed.registerScenes = [&worlds, inner = replayed.registerScenes](engine::World& w) {
        ++worlds;
        inner(w);
    };
    replayed.stopSignal = [&worlds] { return worlds >= 2 ? kTerm : 0; };
    r = run({"--headless", "--monkey", "2000", "--seed", "3"}, replayed);
    EXPECT_EQ(r.code, 128 + kTerm) << r.out;
    std::uint64_t event = 0;
    EXPECT_TRUE(findingIn(r.out, event).starts_with(broken.what)) << r.out;
    EXPECT_NE(r.out.find("monkey: the replay of the script was stopped, so whether it reproduces the finding alone "
                         "is not known\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("the whole run does"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("the script reproduces it"), std::string::npos) << r.out;
}

TEST(Monkey, RandomNumbersStayInRangeAndReachBothEnds) {
    monkey::MonkeyRandom r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.between(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
        double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_NE(r.weighted({0, 5, 0, 1}) % 2, 0u);  // weight 0 is never drawn
    }
    EXPECT_EQ(seen.size(), 7u);
    monkey::MonkeyRandom a(7), b(7), c(8);
    std::uint64_t x = a.next();
    EXPECT_EQ(x, b.next());
    EXPECT_NE(x, c.next());
}

std::pair<int, std::string> runGame(const std::string& args) {
    FILE* pipe = popen((std::string(SQUADSTRIKE_EXE) + " " + args + " 2>&1").c_str(), "r");
    std::string out;
    char buf[512];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) out += buf;
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Monkey, ASeedIsOneRunOfTheGame) {
    auto first = runGame("--headless --monkey 1500 --seed 9");
    auto again = runGame("--headless --monkey 1500 --seed 9");
    auto other = runGame("--headless --monkey 1500 --seed 10");
    EXPECT_EQ(first.first, 0) << first.second;
    EXPECT_NE(first.second.find("monkey: 1500 events from seed 9, no finding: "), std::string::npos) << first.second;
    EXPECT_EQ(first, again);
    EXPECT_NE(lastLine(first.second.substr(0, first.second.rfind("scenario passed"))),
              lastLine(other.second.substr(0, other.second.rfind("scenario passed"))));
}

// Where whole pixels put every button's centre in one place, the monkey taps each button inside
// its own rectangle and gets past the main menu into missions.
TEST(Monkey, OnAOnePixelScreenTheGameIsPlayedBeyondTheMenu) {
    auto [code, out] = runGame("--headless --monkey 3000 --seed 1 --size 1x1");
    EXPECT_EQ(code, 0) << out;
    const std::size_t summary = out.find("monkey: 3000 events from seed 1, no finding: ");
    ASSERT_NE(summary, std::string::npos) << out;
    const std::string scenes = out.substr(summary, out.find('\n', summary) - summary);
    EXPECT_NE(scenes.find("\"Level Selection\" "), std::string::npos) << scenes;
    EXPECT_NE(scenes.find("\"Game Play\" "), std::string::npos) << scenes;
}

}  // namespace
