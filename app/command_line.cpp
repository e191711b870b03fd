// command_line.cpp
#include "app/command_line.h"

#include <charconv>
#include <system_error>

namespace app {
namespace {

bool parseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::string usageText() {
    return "usage: squadstrike --headless --script FILE [--save PATH] [--seed N] [--scene NAME]\n"
           "       squadstrike --help\n"
           "\n"
           "  --headless      run without a window or sound (the windowed player is not built yet)\n"
           "  --script FILE   the scenario to run; see docs/scenarios.md\n"
           "  --save PATH     keep the settings in the save file at PATH (default: in memory, as on a\n"
           "                  fresh install)\n"
           "  --seed N        seed the game's random numbers with N (0 to 4294967295)\n"
           "  --scene NAME    start in the scene NAME instead of the scene at build index 0\n"
           "  --help          print this text\n"
           "\n"
           "exit status: 0 the scenario passed, 1 a check failed, 2 a bad command line or script\n";
}

bool parseOptions(const std::vector<std::string>& args, runner::Options& out, std::string& error) {
    out = runner::Options{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            return true;
        }
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        auto value = [&](std::optional<std::string>& slot) {
            if (slot) {
                error = a + " is given twice";
                return false;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            slot = args[++i];
            return true;
        };
        if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--save") {
            if (!value(out.savePath)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--seed") {
            std::optional<std::string> text;
            if (out.seed) {
                error = a + " is given twice";
                return false;
            }
            if (!value(text)) return false;
            std::uint32_t seed = 0;
            if (!parseSeed(*text, seed)) {
                error = "--seed must be a whole number from 0 to 4294967295, got \"" + *text + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a.rfind("-", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            error = "unexpected argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace app
