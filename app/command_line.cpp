// command_line.cpp: every option once, in one table that parsing, the errors and --help all read.
#include "app/command_line.h"

#include "runner/playtest/playtest_run.h"
#include "runner/text_format.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// Turns the argument list into an Options value or a single error line. parseOptions first looks
// for a help request, then lets readOption take the arguments from left to right, and last applies
// kRules, which can only judge once every option has been read. Each entry of kOptions brings its
// own reader, and usageText prints the same entries. Readers write straight into the caller's
// Options, so after a failure it may be partly filled and should not be used.
constexpr int kMostPlaytestRuns = 10000;
// The --dt help and its error line spell out both frame bounds as text, so a change to either
// constant needs the same change there.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestPlaytestFrame = 0.1;

// Far beyond any display, and small enough that width times height cannot overflow.
constexpr int kMaxSide = 16384;
// 16384 * 16384 = 268435456, the largest budget --world-pixels takes. The first factor is widened
// so that the product is computed in 64 bits.
constexpr std::int64_t kMostWorldPixels = std::int64_t{kMaxSide} * kMaxSide;

// --help's option lines: the help starts in this column and wraps before the right margin.
constexpr std::size_t kHelpColumn = 18;
constexpr std::size_t kHelpWidth = 98;

// True only when the number uses up the whole text: "12px" stops at the p and fails, and so do
// "+5", a leading space and a value too large for T. `out` may already hold 12 when "12px" is
// refused, so callers parse into a local and copy it after their checks.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// An argument as an error line shows it: control characters, a line break above all, are
// written as escapes, so the error stays one line on the terminal whatever was typed.
std::string shown(std::string_view text) { return runner::printable(text); }

// "NAME must be WHAT, got "TEXT"": the one shape of a value the option does not take.
std::string mustBe(std::string_view name, std::string_view what, std::string_view text) {
    return std::string(name) + " must be " + std::string(what) + ", got \"" + shown(text) + "\"";
}

// Splits at the first lowercase x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" is not a whole number. The width may be written even when the height is then
// refused.
bool parseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseWhole(text.substr(0, x), width) && parseWhole(text.substr(x + 1), height) && width >= 1 &&
           height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

// Reads the option's value (empty for a flag) into the options; on a value it does not take,
// false with the whole error line in `error`.
using ReadOption = bool (*)(std::string_view name, std::string_view text, Options& out, std::string& error);

// One table entry. The views point at string literals, which live as long as the program, and
// `read` is a plain function pointer, so a reader cannot capture anything and works only on its
// arguments.
struct OptionSpec {
    std::string_view name;
    std::string_view alias;  // a second spelling, such as -h
    std::string_view value;  // what the value looks like in --help; empty for a flag
    std::string_view help;
    std::string_view fallback;  // what holds when the option is not given, for --help; empty for none
    ReadOption read;
};

// The order is --help's order.
constexpr OptionSpec kOptions[] = {
    {"--size", "", "WxH", "the window's size in pixels, such as 1280x720; headless, the screen's", "1920x1080",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         // Locals keep a refused size out of the options: "800x0" sets the width to 800 before the
         // height fails.
         int width = 0, height = 0;
         if (!parseSize(text, width, height)) {
             error = mustBe(name,
                            "WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxSide) + ", such as 1280x720",
                            text);
             return false;
         }
         out.width = width;
         out.height = height;
         return true;
     }},
    {"--fullscreen", "", "", "start full screen (F11 toggles it)", "",
     [](std::string_view, std::string_view, Options& out, std::string&) { return out.fullscreen = true; }},
    {"--world-pixels", "", "N",
     "draw the 3D world at no more than N pixels (down to half of each side), scaled up under the interface; 0 "
     "draws it at the window's size",
     "0",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         std::int64_t pixels = 0;
         // The signed 64-bit type lets "-5" parse and then fail the range check, with the same
         // error line as text that is no number. 0 passes, as the help promises.
         if (!parseWhole(text, pixels) || pixels < 0 || pixels > kMostWorldPixels) {
             error = mustBe(name, "a whole number of pixels from 0 to " + std::to_string(kMostWorldPixels), text);
             return false;
         }
         out.worldPixelBudget = pixels;
         return true;
     }},
    {"--save", "", "PATH", "keep the settings in the save file at PATH",
     "in a window, progress.db in $XDG_DATA_HOME/squadstrike, else in ~/.local/share/squadstrike, or on a system "
     "without XDG folders in the folder it keeps the game's data in; in a browser, the site's storage, a script there "
     "in memory; headless, in memory, as on a fresh install",
     [](std::string_view, std::string_view text, Options& out, std::string&) {
         out.savePath = std::string(text);
         return true;
     }},
    {"--net", "", "KIND", "internet reachability: none, carrier or wifi", "wifi",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         if (engine::parseReachability(text, out.reachability)) return true;
         error = mustBe(name, "none, carrier or wifi", text);
         return false;
     }},
    {"--platform", "", "KIND", "the platform the game believes it runs on: android, ios, editor-windows or desktop",
     "android, the phone game",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         if (engine::parsePlatformKind(text, out.platform)) return true;
         error = mustBe(name, "android, ios, editor-windows or desktop", text);
         return false;
     }},
    {"--graphics", "", "LEVEL",
     "fix the graphics setting for this run at low, medium or high, so benchmarks and screenshots repeat: no "
     "choice from frame times, no lowering, and the saved setting left as it is",
     "the saved one, chosen from the first frame times on a fresh install",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         // Walks the levels by number, which relies on the quality values running from 0 without
         // gaps. The text must equal a level's name exactly; the names in the error line are
         // written by hand and have to follow any change to the engine's.
         for (int level = 0; level < engine::kGraphicsQualityCount; ++level) {
             const auto quality = static_cast<engine::GraphicsQuality>(level);
             if (text != engine::graphicsQualityName(quality)) continue;
             out.graphics = quality;
             return true;
         }
         error = mustBe(name, "low, medium or high", text);
         return false;
     }},
    {"--seed", "", "N", "seed the game's random numbers with N (0 to 4294967295)", "",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         std::uint32_t seed = 0;
         // The unsigned 32-bit type is the range check: 4294967296 overflows it and "-1" is not a
         // number for it, so no comparison is needed.
         if (!parseWhole(text, seed)) {
             error = mustBe(name, "a whole number from 0 to 4294967295", text);
             return false;
         }
         out.seed = seed;
         return true;
     }},
    {"--scene", "", "NAME",
     "start in the scene NAME instead of the scene at build index 0 (the splash); in a window with --script or "
     "--developer only",
     "",
     [](std::string_view, std::string_view text, Options& out, std::string&) {
         out.scene = std::string(text);
         return true;
     }},
    {"--developer", "", "",
     "a developer's session in the window: the F1 overlay offers jumps to any scene, and --scene may start the "
     "game in one (a player's session starts at the splash and its overlay only shows and sets, since a jump past "
     "the game's own way, to the results screen say, pays a mission's coins again)",
     "", [](std::string_view, std::string_view, Options& out, std::string&) { return out.developer = true; }},
    {"--script", "", "FILE", "play the scenario FILE (see docs/scenarios.md); in the window unless --headless is given",
     "",
     [](std::string_view, std::string_view text, Options& out, std::string&) {
         out.script = std::string(text);
         return true;
     }},
    {"--headless", "", "", "run the script without a window or sound (needs --script or --monkey)", "",
     [](std::string_view, std::string_view, Options& out, std::string&) { return out.headless = true; }},
    {"--monkey", "", "EVENTS",
     "headless: EVENTS random player events (1 to 2147483647) from the seed (--seed, default 1) with the game's "
     "invariants checked every frame; the first broken one prints a script that replays it",
     "",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         std::int32_t events = 0;
         // Only the lower bound is compared, since 2147483648 already fails to fit the 32-bit
         // type.
         if (!parseWhole(text, events) || events < 1) {
             error = mustBe(name, "a whole number of events from 1 to 2147483647", text);
             return false;
         }
         out.monkeyEvents = events;
         return true;
     }},
    {"--playtest", "", "LEVELS",
     "headless: the simulated player plays LEVELS (2, 1-10, 1,2,30 or all) and prints one line per level: win "
     "rate, median time left, health lost, shots per kill (docs/playtest.md)",
     "",
     [](std::string_view, std::string_view text, Options& out, std::string& error) {
         // The parsed list is dropped at the end of this reader. Parsing here refuses a bad list
         // while the command line is being read, and the options keep the text itself for the run
         // to parse.
         std::vector<int> levels;
         out.playtestLevels = std::string(text);
         return playtest::parseLevels(*out.playtestLevels, levels, error);
     }},
    {"--runs", "", "N", "playtest runs per level, 1 to 10000, seeded S, S+1, ...", "20",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         int runs = 0;
         if (!parseWhole(text, runs) || runs < 1 || runs > kMostPlaytestRuns) {
             error = mustBe(name, "a whole number of runs from 1 to " + std::to_string(kMostPlaytestRuns), text);
             return false;
         }
         out.playtestRuns = runs;
         return true;
     }},
    {"--profile", "", "KIND", "the playtest's player: novice, average or skilled", "average",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         if (text != "novice" && text != "average" && text != "skilled") {
             error = mustBe(name, "novice, average or skilled", text);
             return false;
         }
         out.playtestProfile = std::string(text);
         return true;
     }},
    {"--dt", "", "SECONDS", "the playtest's frame time, 0.001 to 0.1", "1/60",
     [](std::string_view name, std::string_view text, Options& out, std::string& error) {
         double dt = 0;
         // Written as a negated range so that a NaN would be refused too: both comparisons are
         // false for it, which a test of "below or above" would let through.
         if (!runner::parseFixedDecimal(text, dt) || !(dt >= kShortestFrame && dt <= kLongestPlaytestFrame)) {
             error = mustBe(name, "a frame time in seconds from 0.001 to 0.1", text);
             return false;
         }
         out.frameTime = dt;
         return true;
     }},
    {"--help", "-h", "", "print this text", "",
     [](std::string_view, std::string_view, Options& out, std::string&) { return out.help = true; }},
};

// How options go together once each has been read: the first rule broken is the error line.
struct OptionRule {
    // True when the options break the rule, so a new entry states the forbidden combination and
    // not the wanted one.
    bool (*broken)(const Options& o);
    std::string_view line;
};

constexpr OptionRule kRules[] = {
    {[](const Options& o) { return o.monkeyEvents && o.script; },
     "--monkey makes its own events, so it takes no --script"},
    {[](const Options& o) { return o.monkeyEvents && !o.headless; }, "--monkey runs headless only: add --headless"},
    {[](const Options& o) { return (o.playtestRuns || o.playtestProfile || o.frameTime) && !o.playtestLevels; },
     "--runs, --profile and --dt belong to a playtest: add --playtest LEVELS"},
    {[](const Options& o) { return o.playtestLevels && (o.script || o.monkeyEvents); },
     "--playtest plays on its own, so it takes no --script or --monkey"},
    {[](const Options& o) { return o.playtestLevels && !o.headless; }, "--playtest runs headless only: add --headless"},
    {[](const Options& o) { return o.headless && o.fullscreen; },
     "--fullscreen needs a window, and --headless runs without one"},
    {[](const Options& o) { return o.headless && o.developer; },
     "--developer is for the window's F1 overlay and --scene, and --headless runs without one"},
    {[](const Options& o) { return o.scene && !o.headless && !o.script && !o.developer; },
     "--scene starts the window past the game's own way in, which is for scripts and developers: add --script "
     "FILE or --developer"},
    {[](const Options& o) { return o.headless && o.worldPixelBudget.has_value(); },
     "--world-pixels needs a window, and --headless runs without one"},
};

// Matches the whole argument, so "--seed=5" finds nothing; a value has to be an argument of its
// own. The alias is compared only when there is one, since an empty argument would otherwise match
// the first option without an alias. The pointer returned lies inside kOptions, which readOption
// uses to work out the entry's index.
const OptionSpec* findOption(std::string_view arg) {
    for (const OptionSpec& o : kOptions)
        if (arg == o.name || (!o.alias.empty() && arg == o.alias)) return &o;
    return nullptr;
}

// False for an unknown argument as well as for a flag, so asksForHelp steps over one argument in
// both cases.
bool takesValue(std::string_view arg) {
    const OptionSpec* o = findOption(arg);
    return o != nullptr && !o->value.empty();
}

// An option's value never starts with "--": `--script --save x.db` lacks the script, it does
// not name a script called "--save".
bool isOptionName(std::string_view arg) { return arg.starts_with("--"); }

// Help wherever it stands as an option, whatever comes before or after it.
bool asksForHelp(const std::vector<std::string>& args) {
    const OptionSpec* help = findOption("--help");
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Compares table entries instead of spellings, so -h counts as well as --help.
        if (findOption(args[i]) == help) return true;
        // Steps over a value so that it is not taken for a request: in `--script -h` the -h is the
        // script's name. In `--script --help` the second argument starts with "--", cannot be a
        // value, and help is printed.
        if (takesValue(args[i]) && i + 1 < args.size() && !isOptionName(args[i + 1])) ++i;
    }
    return false;
}

// The option at args[i] and its value, if it takes one (i then moves onto the value).
bool readOption(const std::vector<std::string>& args, std::size_t& i, bool (&seen)[std::size(kOptions)], Options& out,
                std::string& error) {
    // Stays on the option's own argument when i later moves to the value, so the error lines name
    // the option as it was typed.
    const std::string& a = args[i];
    const OptionSpec* option = findOption(a);
    if (option == nullptr) {
        // A leading dash picks the wording: "-x" is an unknown option, "level1" an unexpected
        // argument.
        error = a.starts_with("-") ? "unknown option " + shown(a) : "unexpected argument \"" + shown(a) + "\"";
        return false;
    }
    // Once only: a second --save would silently win otherwise.
    bool& given = seen[option - kOptions];
    if (given) {
        error = a + " is given twice";
        return false;
    }
    given = true;
    std::string_view text;
    if (!option->value.empty()) {
        // Checked before args[i + 1] is read below, which would otherwise run past the end when
        // the option comes last.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // Only a double dash is refused here. A single one passes, so `--seed -5` goes on to the
        // reader, whose error says which values it takes.
        if (isOptionName(args[i + 1])) {
            error = a + " needs a value, and " + shown(args[i + 1]) + " is an option";
            return false;
        }
        // Moving i onto the value makes the caller's loop continue after it. The view points into
        // `args`, so a reader that keeps the text copies it into a string.
        text = args[++i];
    }
    // A flag's reader gets an empty text and returns the result of its own assignment, which is
    // true and so doubles as success.
    return option->read(option->name, text, out, error);
}

bool followsRules(const Options& options, std::string& error) {
    for (const OptionRule& rule : kRules) {
        if (rule.broken(options)) {
            error = std::string(rule.line);
            return false;
        }
    }
    return true;
}

// `text` in lines that start at the help column, the first after `lead` (padded to it, or one
// space past it when longer).
void appendWrapped(std::string& out, std::string_view lead, std::string_view text) {
    // The lead is padded up to the column: "  --seed N" has 10 characters and gets 8 spaces. "
    // --world-pixels N" already has 18, so it gets a single space and its help starts one column
    // further right.
    std::string line(lead);
    line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
    std::size_t words = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // The extra 1 is the space before the word: on a line of 90 characters a word of 7 just
        // fits in 98, and one of 8 wraps. Asking for a word already on the line lets an overlong
        // word stand on a line of its own, with no blank line before it.
        if (words > 0 && line.size() + 1 + word.size() > kHelpWidth) {
            out += line + '\n';
            line.assign(kHelpColumn, ' ');
            words = 0;
        }
        if (words > 0) line += ' ';
        line += word;
        ++words;
    }
    // The last line is still pending when the loop ends. This also prints the lead alone when the
    // text is empty.
    out += line + '\n';
}

}  // namespace

// Only the option list comes from the table. The synopsis and the exit statuses are plain text, so
// a new option appears in the list by itself but has to be added to the usage lines by hand.
std::string usageText() {
    std::string text =
        "usage: squadstrike [--size WxH] [--fullscreen] [--save PATH] [--net none|carrier|wifi]\n"
        "                   [--platform android|ios|editor-windows|desktop] [--seed N]\n"
        "                   [--world-pixels N] [--graphics low|medium|high] [--developer [--scene NAME]]\n"
        "                   [--script FILE [--scene NAME]]\n"
        "       squadstrike --headless --script FILE [--size WxH] [--save PATH] [--net ...] [--platform ...]\n"
        "                   [--seed N] [--scene NAME] [--graphics ...]\n"
        "       squadstrike --headless --monkey EVENTS [--seed N] [--save PATH] [--size WxH] [--net ...]\n"
        "                   [--platform ...] [--scene NAME]\n"
        "       squadstrike --headless --playtest LEVELS [--runs N] [--profile novice|average|skilled]\n"
        "                   [--seed S] [--dt SECONDS]\n"
        "       squadstrike --help\n"
        "\n";
    appendWrapped(text, "  (no options)", "play in a window, from the splash");
    for (const OptionSpec& o : kOptions) {
        std::string lead = "  " + std::string(o.name);
        if (!o.value.empty()) lead += " " + std::string(o.value);
        std::string help(o.help);
        // Joined to the help before wrapping, so that a long default, such as the one for --save,
        // wraps in the same column.
        if (!o.fallback.empty()) help += " (default: " + std::string(o.fallback) + ")";
        appendWrapped(text, lead, help);
    }
    text +=
        "\n"
        "exit status: 0 the scenario passed (or the window was closed), 1 a check failed, 2 a bad\n"
        "command line or script, or a game that cannot start (its save in use by another copy), 3 the\n"
        "progress could not all be saved, 128+N stopped by signal N (SIGTERM, SIGINT, SIGHUP)\n";
    return text;
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier use of `out` survives and an option
    // that is not given keeps its default.
    out = Options{};
    if (asksForHelp(args)) {
        // Nothing else is read once help is asked for, so `--bogus --help` succeeds with only
        // `help` set, and the rules are not applied.
        out.help = true;
        return true;
    }
    // One slot per entry of kOptions, in table order; readOption finds the slot by the entry's
    // position.
    bool seen[std::size(kOptions)] = {};
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!readOption(args, i, seen, out, error)) return false;
    return followsRules(out, error);
}

}  // namespace app
