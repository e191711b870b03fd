// window_session.h: one game in one window, set up the way the player gets it (the save, the
// player's adverts, the device the options name, the first scene), for the player and the
// window benchmark.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "runner/run_options.h"
#include "runner/scenario_runner.h"

namespace app {

struct WindowSession {
    WindowSession() = default;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    ~WindowSession();

    std::unique_ptr<engine::World> world;
    std::unique_ptr<sdl::SdlBackend> backend;
};

// Null with one line in `error` when no window can be opened or the game cannot start. The
// save is the options' (or the default one) unless a store is handed in.
std::unique_ptr<WindowSession> openWindowSession(const runner::Options& options, const runner::RunSetup& setup,
                                                 std::ostream& out, std::ostream& err, std::string& error,
                                                 std::unique_ptr<engine::SettingsStore> store = nullptr);

}  // namespace app
