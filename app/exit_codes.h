// exit_codes.h: the squadstrike executable's exit status, one per way a run ends.
#pragma once

#include "runner/scenario_runner.h"

namespace app {

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;    // a bad command line or script, or a game that cannot start
inline constexpr int kExitUnsaved = 3;  // the run ended, but progress it made could not be saved
// A run stopped by a signal exits with kExitSignalBase + the signal number, as a shell reports it.
inline constexpr int kExitSignalBase = 128;

inline int exitStatus(const runner::Outcome& outcome) {
    switch (outcome.verdict) {
        case runner::Verdict::Passed:
            return kExitPassed;
        case runner::Verdict::Failed:
            return kExitFailed;
        case runner::Verdict::Refused:
            return kExitUsage;
        case runner::Verdict::Unsaved:
            return kExitUnsaved;
        case runner::Verdict::Stopped:
            return kExitSignalBase + outcome.signal;
    }
    return kExitFailed;
}

}  // namespace app
