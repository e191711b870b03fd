// windowed_missing.cpp: stands in for windowed.cpp while this build has no windowed player, so
// the executable still links and says plainly what it cannot do.
#include "app/windowed.h"

namespace app {

int runWindowed(const runner::Options&, const runner::RunSetup&, std::ostream&, std::ostream& err) {
    err << "squadstrike: the windowed player is not built; run squadstrike --headless --script FILE\n";
    return runner::kExitUsage;
}

}  // namespace app
