// stop_signals.h: SIGTERM, SIGINT and SIGHUP end the game the way closing it does.
#pragma once

namespace app {

// From now on these signals only ask the game to stop: the frame in progress finishes, the
// save is committed, the run ends as it normally does and exits with 128 + the signal number.
// A second signal of the same kind ends the process at once, as it would have without this.
void installStopSignals();

// The signal that asked the game to stop, or 0.
int stopSignal();

}  // namespace app
