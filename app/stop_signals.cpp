// stop_signals.cpp
#include "app/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

// The handler only stores the signal's number here, and the game polls it through stopSignal;
// volatile sig_atomic_t is a type that a handler may write.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void askToStop(int signal) { g_stopSignal = signal; }

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    // The first delivery puts the default action back for that signal.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int stopSignal() { return g_stopSignal; }

}  // namespace app
