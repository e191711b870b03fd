// command_line.h: the options of the squadstrike executable.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace app {

// `args` without the program name. On a bad command line returns false with one line in `error`.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

std::string usageText();

}  // namespace app
