// stop_signals.cpp
#include "app/stop_signals.h"

#include <unistd.h>

#include <array>
#include <csignal>

namespace app {
namespace {

constexpr std::array<int, 3> kStopSignals{SIGTERM, SIGINT, SIGHUP};

// The handler only stores the signal's number here, and the game polls it through stopSignal;
// volatile sig_atomic_t is a type that a handler may write.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void askToStop(int signal) { g_stopSignal = signal; }

// Only async-signal-safe calls: _exit leaves at once, without the atexit handlers of a game
// that has not started.
extern "C" void endAtOnce(int signal) { _exit(128 + signal); }

void handleWith(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void installStopSignals() { handleWith(askToStop, SA_RESETHAND); }

int stopSignal() { return g_stopSignal; }

bool runEndingAtOnceOnStop(const std::function<void()>& blocking) {
    // What each signal does now (asks, or its default once it has asked), to put back afterwards.
    std::array<struct sigaction, kStopSignals.size()> before{};
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], nullptr, &before[i]);
    handleWith(endAtOnce, 0);
    // Asked only now: a signal that came before the switch is seen here, one after it ends the process.
    if (g_stopSignal != 0) {
        for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &before[i], nullptr);
        return false;
    }
    blocking();
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &before[i], nullptr);
    return true;
}

}  // namespace app
