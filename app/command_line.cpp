// command_line.cpp
#include "app/command_line.h"

#include "runner/playtest/playtest_run.h"
#include "runner/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace app {
namespace {

constexpr int kMostPlaytestRuns = 10000;
constexpr double kShortestFrame = 0.001;
constexpr double kLongestPlaytestFrame = 0.1;

// Far beyond any display, and small enough that width times height cannot overflow.
constexpr int kMaxSide = 16384;
constexpr std::int64_t kMostWorldPixels = std::int64_t{kMaxSide} * kMaxSide;

template <class T>
bool parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// An argument as an error line shows it: control characters, a line break above all, are
// written as escapes, so the error stays one line on the terminal whatever was typed.
std::string shown(std::string_view text) { return runner::printable(text); }

bool parseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::string_view w(text.data(), x), h(text.data() + x + 1, text.size() - x - 1);
    return parseWhole(w, width) && parseWhole(h, height) && width >= 1 && height >= 1 && width <= kMaxSide &&
           height <= kMaxSide;
}

bool takesValue(std::string_view option) {
    for (std::string_view o : {"--script", "--save", "--scene", "--seed", "--monkey", "--size", "--net", "--platform",
                               "--playtest", "--runs", "--profile", "--dt", "--world-pixels"})
        if (option == o) return true;
    return false;
}

// An option's value never starts with "--": `--script --save x.db` lacks the script, it does
// not name a script called "--save".
bool isOptionName(std::string_view arg) { return arg.starts_with("--"); }

// Help wherever it stands as an option, whatever comes before or after it.
bool asksForHelp(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") return true;
        if (takesValue(args[i]) && i + 1 < args.size() && !isOptionName(args[i + 1])) ++i;
    }
    return false;
}

}  // namespace

std::string usageText() {
    return "usage: squadstrike [--size WxH] [--fullscreen] [--save PATH] [--net none|carrier|wifi]\n"
           "                   [--platform android|ios|editor-windows|desktop] [--seed N]\n"
           "                   [--world-pixels N] [--developer [--scene NAME]] [--script FILE [--scene NAME]]\n"
           "       squadstrike --headless --script FILE [--size WxH] [--save PATH] [--net ...] [--platform ...]\n"
           "                   [--seed N] [--scene NAME]\n"
           "       squadstrike --headless --monkey EVENTS [--seed N] [--save PATH] [--size WxH] [--net ...]\n"
           "                   [--platform ...] [--scene NAME]\n"
           "       squadstrike --headless --playtest LEVELS [--runs N] [--profile novice|average|skilled]\n"
           "                   [--seed S] [--dt SECONDS]\n"
           "       squadstrike --help\n"
           "\n"
           "  (no options)    play in a window, from the splash\n"
           "  --size WxH      the window's size in pixels, such as 1280x720 (headless: the screen's;\n"
           "                  default 1920x1080)\n"
           "  --fullscreen    start full screen (F11 toggles it)\n"
           "  --world-pixels N draw the 3D world at no more than N pixels (down to half of each side),\n"
           "                  scaled up under the interface; 0, the default, draws it at the window's\n"
           "                  size\n"
           "  --save PATH     keep the settings in the save file at PATH (default: in memory, as on a\n"
           "                  fresh install)\n"
           "  --net KIND      internet reachability: none, carrier or wifi (default wifi)\n"
           "  --platform KIND the platform the game believes it runs on: android, ios, editor-windows or\n"
           "                  desktop (default android, the phone game)\n"
           "  --seed N        seed the game's random numbers with N (0 to 4294967295)\n"
           "  --scene NAME    start in the scene NAME instead of the scene at build index 0 (the\n"
           "                  splash); in a window with --script or --developer only\n"
           "  --developer     a developer's session in the window: the F1 overlay offers jumps to any\n"
           "                  scene, and --scene may start the game in one (a player's session starts\n"
           "                  at the splash and its overlay only shows and sets, since a jump past the\n"
           "                  game's own way, to the results screen say, pays a mission's coins again)\n"
           "  --script FILE   play the scenario FILE (see docs/scenarios.md); in the window unless\n"
           "                  --headless is given\n"
           "  --headless      run the script without a window or sound (needs --script or --monkey)\n"
           "  --monkey EVENTS headless: EVENTS random player events (1 to 2147483647) from the seed\n"
           "                  (--seed, default 1) with the game's invariants checked every frame; the\n"
           "                  first broken one prints a script that replays it\n"
           "  --playtest LEVELS headless: the simulated player plays LEVELS (2, 1-10, 1,2,30 or all) and\n"
           "                  prints one line per level: win rate, median time left, health lost, shots\n"
           "                  per kill (docs/playtest.md)\n"
           "  --runs N        playtest runs per level, 1 to 10000 (default 20), seeded S, S+1, ...\n"
           "  --profile KIND  the playtest's player: novice, average (the default) or skilled\n"
           "  --dt SECONDS    the playtest's frame time, 0.001 to 0.1 (default 1/60)\n"
           "  --help          print this text\n"
           "\n"
           "exit status: 0 the scenario passed (or the window was closed), 1 a check failed, 2 a bad\n"
           "command line or script, or a game that cannot start (its save in use by another copy), 3 the\n"
           "progress could not all be saved, 128+N stopped by signal N (SIGTERM, SIGINT, SIGHUP)\n";
}

bool parseOptions(const std::vector<std::string>& args, runner::Options& out, std::string& error) {
    out = runner::Options{};
    if (asksForHelp(args)) {
        out.help = true;
        return true;
    }
    bool sizeSeen = false, netSeen = false, platformSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto flag = [&](bool& slot) {
            if (slot) {
                error = a + " is given twice";
                return false;
            }
            slot = true;
            return true;
        };
        // The option's value, once: a second --save would silently win otherwise.
        auto value = [&](bool seen, std::string& text) {
            if (seen) {
                error = a + " is given twice";
                return false;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            if (isOptionName(args[i + 1])) {
                error = a + " needs a value, and " + shown(args[i + 1]) + " is an option";
                return false;
            }
            text = args[++i];
            return true;
        };
        auto optionalValue = [&](std::optional<std::string>& slot) {
            std::string text;
            if (!value(slot.has_value(), text)) return false;
            slot = std::move(text);
            return true;
        };
        std::string text;
        if (a == "--headless") {
            if (!flag(out.headless)) return false;
        } else if (a == "--fullscreen") {
            if (!flag(out.fullscreen)) return false;
        } else if (a == "--developer") {
            if (!flag(out.developer)) return false;
        } else if (a == "--script") {
            if (!optionalValue(out.script)) return false;
        } else if (a == "--save") {
            if (!optionalValue(out.savePath)) return false;
        } else if (a == "--scene") {
            if (!optionalValue(out.scene)) return false;
        } else if (a == "--seed") {
            if (!value(out.seed.has_value(), text)) return false;
            std::uint32_t seed = 0;
            if (!parseWhole(std::string_view(text), seed)) {
                error = "--seed must be a whole number from 0 to 4294967295, got \"" + shown(text) + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--monkey") {
            if (!value(out.monkeyEvents.has_value(), text)) return false;
            std::int32_t events = 0;
            if (!parseWhole(std::string_view(text), events) || events < 1) {
                error = "--monkey must be a whole number of events from 1 to 2147483647, got \"" + shown(text) + "\"";
                return false;
            }
            out.monkeyEvents = events;
        } else if (a == "--playtest") {
            if (!optionalValue(out.playtestLevels)) return false;
            std::vector<int> levels;
            if (!playtest::parseLevels(*out.playtestLevels, levels, error)) return false;
        } else if (a == "--profile") {
            if (!optionalValue(out.playtestProfile)) return false;
            if (*out.playtestProfile != "novice" && *out.playtestProfile != "average" &&
                *out.playtestProfile != "skilled") {
                error = "--profile must be novice, average or skilled, got \"" + shown(*out.playtestProfile) + "\"";
                return false;
            }
        } else if (a == "--runs") {
            if (!value(out.playtestRuns.has_value(), text)) return false;
            int runs = 0;
            if (!parseWhole(std::string_view(text), runs) || runs < 1 || runs > kMostPlaytestRuns) {
                error = "--runs must be a whole number of runs from 1 to " + std::to_string(kMostPlaytestRuns) +
                        ", got \"" + shown(text) + "\"";
                return false;
            }
            out.playtestRuns = runs;
        } else if (a == "--dt") {
            if (!value(out.frameTime.has_value(), text)) return false;
            double dt = 0;
            if (!runner::parseFixedDecimal(text, dt) || !(dt >= kShortestFrame && dt <= kLongestPlaytestFrame)) {
                error = "--dt must be a frame time in seconds from 0.001 to 0.1, got \"" + shown(text) + "\"";
                return false;
            }
            out.frameTime = dt;
        } else if (a == "--world-pixels") {
            if (!value(out.worldPixelBudget.has_value(), text)) return false;
            std::int64_t pixels = 0;
            if (!parseWhole(std::string_view(text), pixels) || pixels < 0 || pixels > kMostWorldPixels) {
                error = "--world-pixels must be a whole number of pixels from 0 to " +
                        std::to_string(kMostWorldPixels) + ", got \"" + shown(text) + "\"";
                return false;
            }
            out.worldPixelBudget = pixels;
        } else if (a == "--size") {
            if (!value(sizeSeen, text)) return false;
            sizeSeen = true;
            int width = 0, height = 0;
            if (!parseSize(text, width, height)) {
                error = "--size must be WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxSide) +
                        ", such as 1280x720, got \"" + shown(text) + "\"";
                return false;
            }
            out.width = width;
            out.height = height;
        } else if (a == "--net") {
            if (!value(netSeen, text)) return false;
            netSeen = true;
            if (!engine::parseReachability(text, out.reachability)) {
                error = "--net must be none, carrier or wifi, got \"" + shown(text) + "\"";
                return false;
            }
        } else if (a == "--platform") {
            if (!value(platformSeen, text)) return false;
            platformSeen = true;
            if (!engine::parsePlatformKind(text, out.platform)) {
                error = "--platform must be android, ios, editor-windows or desktop, got \"" + shown(text) + "\"";
                return false;
            }
        } else if (a.starts_with("-")) {
            error = "unknown option " + shown(a);
            return false;
        } else {
            error = "unexpected argument \"" + shown(a) + "\"";
            return false;
        }
    }
    if (out.monkeyEvents && out.script) {
        error = "--monkey makes its own events, so it takes no --script";
        return false;
    }
    if (out.monkeyEvents && !out.headless) {
        error = "--monkey runs headless only: add --headless";
        return false;
    }
    const bool playtestOption = out.playtestRuns || out.playtestProfile || out.frameTime;
    if (playtestOption && !out.playtestLevels) {
        error = "--runs, --profile and --dt belong to a playtest: add --playtest LEVELS";
        return false;
    }
    if (out.playtestLevels && (out.script || out.monkeyEvents)) {
        error = "--playtest plays on its own, so it takes no --script or --monkey";
        return false;
    }
    if (out.playtestLevels && !out.headless) {
        error = "--playtest runs headless only: add --headless";
        return false;
    }
    if (out.headless && out.fullscreen) {
        error = "--fullscreen needs a window, and --headless runs without one";
        return false;
    }
    if (out.headless && out.developer) {
        error = "--developer is for the window's F1 overlay and --scene, and --headless runs without one";
        return false;
    }
    if (out.scene && !out.headless && !out.script && !out.developer) {
        error =
            "--scene starts the window past the game's own way in, which is for scripts and developers: "
            "add --script FILE or --developer";
        return false;
    }
    if (out.headless && out.worldPixelBudget) {
        error = "--world-pixels needs a window, and --headless runs without one";
        return false;
    }
    return true;
}

}  // namespace app
