// stop_signals.h: SIGTERM, SIGINT and SIGHUP end the game the way closing it does.
#pragma once

#include <functional>

namespace app {

// From now on these signals only ask the game to stop: the frame in progress finishes, the
// save is committed, the run ends as it normally does and exits with 128 + the signal number.
// A second signal of the same kind ends the process at once, as it would have without this.
void installStopSignals();

// The signal that asked the game to stop, or 0.
int stopSignal();

// Runs `blocking`, a call that keeps its own loop and never asks stopSignal() (a system dialog),
// with the stop signals ending the process at once with 128 + the signal number: for a moment
// when nothing is open that would need finishing or saving. Afterwards the signals only ask again.
// When a stop signal has come already, `blocking` is not run and false comes back.
bool runEndingAtOnceOnStop(const std::function<void()>& blocking);

}  // namespace app
