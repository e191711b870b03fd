// window_session.h: one game in one window, set up the way the player gets it (the save, the
// player's adverts, the device the options name, the first scene), for the player and the
// window benchmark.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/options.h"
#include "app/run_setup.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"

namespace app {

// Played one frame per call, so that whoever owns the loop (the desktop's `while`, a browser's
// animation callback) calls the same two functions:
//     while (session.step()) {}
//     return session.finish();
struct WindowSession {
    WindowSession() = default;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    ~WindowSession();

    // One frame: the window's events, the world's frame, drawing, presenting and sound. Returns
    // whether to go on; false once the window is closed, the game has quit or `stopSignal`
    // names a signal. A frame in progress always finishes first.
    bool step();
    // Ends the game as closing the window ends it: the window goes, then the world; whatever the
    // last frame and the unloading wrote reaches the save in its last flush. Returns the exit
    // status (a signal's, else whether the save was written). The session is empty afterwards.
    int finish();

    std::unique_ptr<engine::World> world;
    std::unique_ptr<sdl::SdlBackend> backend;
    // The number of the stop signal received, 0 while none has been (none set: never).
    std::function<int()> stopSignal;
};

// Null with one line in `error` when no window can be opened or the game cannot start. The
// save is the options' (or the default one) unless a store is handed in.
std::unique_ptr<WindowSession> openWindowSession(const Options& options, const RunSetup& setup, std::ostream& out,
                                                 std::ostream& err, std::string& error,
                                                 std::unique_ptr<engine::SettingsStore> store = nullptr);

}  // namespace app
