// command_line.cpp
#include "app/command_line.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// Far beyond any display, and small enough that width times height cannot overflow.
constexpr int kMaxSide = 16384;

// from_chars skips no spaces, takes no leading plus sign and stops at the first character it
// cannot use, so the ptr == end test is what refuses "12a". That text still leaves 12 in `out`, so
// `out` counts only when the result is true.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Splits at the first lower-case x and wants a whole number on each side: "1280x720" gives 1280
// and 720, while "1x2x3" fails on the height "2x3". `width` may be written even when the result is
// false, so parseOptions passes locals and copies them on success.
bool parseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // With the x as the last character, x + 1 equals the size, so `h` is an empty view and
    // parseWhole refuses it.
    std::string_view w(text.data(), x), h(text.data() + x + 1, text.size() - x - 1);
    return parseWhole(w, width) && parseWhole(h, height) && width >= 1 && height >= 1 && width <= kMaxSide &&
           height <= kMaxSide;
}

// asksForHelp steps over values by this list, so it has to name the options that parseOptions
// reads through `value` or `optionalValue`. Without "--scene" here, `--scene -h` would print the
// help instead of naming a scene.
bool takesValue(std::string_view option) {
    for (std::string_view o : {"--script", "--save", "--scene", "--seed", "--size", "--net", "--platform"})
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
        // A value is stepped over, so in `--scene -h` the -h is the scene's name. In `--scene
        // --help` the next word is an option name, so it is not skipped and the next round finds
        // the help request.
        if (takesValue(args[i]) && i + 1 < args.size() && !isOptionName(args[i + 1])) ++i;
    }
    return false;
}

}  // namespace

// parseOptions does not read this text, so a change to an option's name, range or default has to
// be made here by hand as well.
std::string usageText() {
    return "usage: squadstrike [--size WxH] [--fullscreen] [--save PATH] [--net none|carrier|wifi]\n"
           "                   [--platform android|ios|editor-windows|desktop] [--seed N] [--scene NAME]\n"
           "                   [--script FILE]\n"
           "       squadstrike --headless --script FILE [--size WxH] [--save PATH] [--net ...] [--platform ...]\n"
           "                   [--seed N] [--scene NAME]\n"
           "       squadstrike --help\n"
           "\n"
           "  (no options)    play in a window, from the splash\n"
           "  --size WxH      the window's size in pixels, such as 1280x720 (headless: the screen's;\n"
           "                  default 1920x1080)\n"
           "  --fullscreen    start full screen (F11 toggles it)\n"
           "  --save PATH     keep the settings in the save file at PATH (default: in memory, as on a\n"
           "                  fresh install)\n"
           "  --net KIND      internet reachability: none, carrier or wifi (default wifi)\n"
           "  --platform KIND the platform the game believes it runs on: android, ios, editor-windows or\n"
           "                  desktop (default android, the phone game)\n"
           "  --seed N        seed the game's random numbers with N (0 to 4294967295)\n"
           "  --scene NAME    start in the scene NAME instead of the scene at build index 0\n"
           "  --script FILE   play the scenario FILE (see docs/scenarios.md); in the window unless\n"
           "                  --headless is given\n"
           "  --headless      run the script without a window or sound (needs --script)\n"
           "  --help          print this text\n"
           "\n"
           "exit status: 0 the scenario passed (or the window was closed), 1 a check failed, 2 a bad\n"
           "command line or script, or a game that cannot start (its save in use by another copy), 3 the\n"
           "progress could not all be saved, 128+N stopped by signal N (SIGTERM, SIGINT, SIGHUP)\n";
}

// Walks the arguments once, left to right, with the `value` lambda moving `i` past each value it
// takes. The first fault ends the walk with a message in `error`; `out` then holds whatever was
// read before it, so use `out` only on true.
bool parseOptions(const std::vector<std::string>& args, runner::Options& out, std::string& error) {
    // A reused Options must start from the defaults: a flag or value left from an earlier call
    // would count as already given and be refused.
    out = runner::Options{};
    // Comes before the loop, so help is given even when another argument is wrong; the other
    // options then keep their defaults.
    if (asksForHelp(args)) {
        out.help = true;
        return true;
    }
    // --script, --save, --scene and --seed use their own optional as the mark of having been
    // given; these three options need a flag beside the result.
    bool sizeSeen = false, netSeen = false, platformSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // `a` stays bound to the option's own word, so a message names the option even after
        // `value` has moved `i`.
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
                error = a + " needs a value, and " + args[i + 1] + " is an option";
                return false;
            }
            // The ++i takes the value out of the walk; without it the loop would meet the value
            // next and refuse it as an unexpected argument.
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
        } else if (a == "--script") {
            if (!optionalValue(out.script)) return false;
        } else if (a == "--save") {
            if (!optionalValue(out.savePath)) return false;
        } else if (a == "--scene") {
            if (!optionalValue(out.scene)) return false;
        } else if (a == "--seed") {
            if (!value(out.seed.has_value(), text)) return false;
            std::uint32_t seed = 0;
            // The unsigned type makes from_chars refuse a minus sign, and a number past 32 bits is
            // out of range, so "-1" and "4294967296" both end here.
            if (!parseWhole(std::string_view(text), seed)) {
                error = "--seed must be a whole number from 0 to 4294967295, got \"" + text + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--size") {
            if (!value(sizeSeen, text)) return false;
            sizeSeen = true;
            int width = 0, height = 0;
            if (!parseSize(text, width, height)) {
                error = "--size must be WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxSide) +
                        ", such as 1280x720, got \"" + text + "\"";
                return false;
            }
            out.width = width;
            out.height = height;
        } else if (a == "--net") {
            if (!value(netSeen, text)) return false;
            netSeen = true;
            if (!engine::parseReachability(text, out.reachability)) {
                error = "--net must be none, carrier or wifi, got \"" + text + "\"";
                return false;
            }
        } else if (a == "--platform") {
            if (!value(platformSeen, text)) return false;
            platformSeen = true;
            if (!engine::parsePlatformKind(text, out.platform)) {
                error = "--platform must be android, ios, editor-windows or desktop, got \"" + text + "\"";
                return false;
            }
        } else if (a.starts_with("-")) {
            // One dash is enough to count as an option here, while isOptionName wants two:
            // `--scene -x` takes -x as the scene's name, but -x by itself is refused.
            error = "unknown option " + a;
            return false;
        } else {
            error = "unexpected argument \"" + a + "\"";
            return false;
        }
    }
    // Checked after the walk, so the two flags clash in either order.
    if (out.headless && out.fullscreen) {
        error = "--fullscreen needs a window, and --headless runs without one";
        return false;
    }
    return true;
}

}  // namespace app
