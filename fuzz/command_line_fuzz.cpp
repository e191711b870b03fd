// command_line_fuzz.cpp: any bytes as the executable's arguments, split at NUL bytes. The parser
// must accept them or give one line naming what was wrong, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (size > 0) args.push_back(arg);
    app::Options options;
    std::string error;
    const bool ok = app::parseOptions(args, options, error);
    if (!ok && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    return 0;
}
