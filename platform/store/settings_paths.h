// settings_paths.h: where the save file lives, its private folder, and names for moved-aside files.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// SQLite keeps its rollback journal (or write-ahead log) beside the file under these suffixes.
// They belong to the file and move with it.
inline constexpr std::array<std::string_view, 3> kSaveCompanionSuffixes = {"-journal", "-wal", "-shm"};

// $XDG_DATA_HOME/squadstrike/progress.db, else $HOME/.local/share/squadstrike/progress.db.
// An empty or relative XDG_DATA_HOME counts as unset, as the XDG base-directory rules say.
// Returns "" when neither variable gives a location. Takes the values so tests need no setenv.
std::string defaultSettingsPath(std::string_view xdgDataHome, std::string_view home);

// The same, read from this process's environment.
std::string defaultSettingsPathFromEnvironment();

// The save file's path in a folder of the game's own (with or without a trailing slash).
std::string settingsPathIn(std::string_view folder);

// The folder part of a file path ("" for a bare file name, "/" for a file in the root).
std::string parentFolder(std::string_view path);

// Creates `folder` and every missing parent with mode 0700 (progress is the player's own);
// folders that already exist are left as they are. On failure returns false and sets `why`
// to a sentence naming the folder and the reason. `made` (when given) gets the folders it
// created, parents first, also those made before a failure.
bool createPrivateFolder(const std::string& folder, std::string& why, std::vector<std::string>* made = nullptr);

// Removes the folders createPrivateFolder made, deepest first, as long as they are empty.
void removeFolders(const std::vector<std::string>& made);

// A free name for moving `path` aside: "<path>.corrupt-YYYYMMDD-HHMMSS" in local time of `when`,
// with "-1", "-2", ... appended when that name or one of its companions is taken.
// Returns "" when no free name is found.
std::string corruptAsidePath(const std::string& path, std::time_t when);

}  // namespace engine
