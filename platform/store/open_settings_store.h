// open_settings_store.h: picks the store the game runs on, falling back to memory when saving is impossible.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"

namespace engine {

// The SQLite save at `path`; when no save can be used there (the folder cannot be created,
// the file cannot be opened or written), one line on `err` names the path and the reason and
// an in-memory store is returned, so the game still runs. When another running copy of the
// game holds the save, nothing is touched: one line on `err` says so, `inUse` (when given)
// gets that line's sentence, and nullptr is returned, for the game to stop.
std::unique_ptr<SettingsStore> openSettingsStore(const std::string& path, std::ostream& err,
                                                 std::string* inUse = nullptr);

// The same at the player's default save: progress.db in `systemFolder` when it is given (the
// folder a system without XDG folders keeps the game's data in, as the window backend finds
// it), else at defaultSettingsPathFromEnvironment().
std::unique_ptr<SettingsStore> openDefaultSettingsStore(std::ostream& err, std::string* inUse = nullptr,
                                                        std::string_view systemFolder = {});

}  // namespace engine
