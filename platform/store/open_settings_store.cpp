// open_settings_store.cpp: the game's choice of settings store.
#include "platform/store/open_settings_store.h"

#include "platform/store/memory_settings_store.h"
#include "platform/store/printable_text.h"
#include "platform/store/settings_paths.h"
#include "platform/store/sqlite_settings_store.h"

namespace engine {
namespace {

// Tries the SQLite save first and falls back to a memory store, with one line on `err`, when no
// save can be used. A save held by another copy is the exception: it yields nullptr rather than a
// store that would silently lose progress. The default variant only settles the path, then hands
// over to openSettingsStore.
std::unique_ptr<SettingsStore> inMemory(const std::string& why, std::ostream& err) {
    err << "settings store: " << why << "; progress is kept in memory for this run only" << '\n';
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsStore(const std::string& path, std::ostream& err, std::string* inUse) {
    if (path.empty()) {
        return inMemory("no save file was named", err);
    }
    std::string why;
    bool held = false;
    if (auto store = SqliteSettingsStore::open(path, err, why, &held)) {
        return store;
    }
    // `held` separates the two ways open can fail: locked by another copy, which must stop the
    // game, or unusable for the reason in `why`, which must not.
    if (held) {
        // Running on without saving would lose this copy's progress, or the other's.
        const std::string line =
            "the save " + printable(path) + " is in use by another running copy of the game; close it first";
        err << "squadstrike: " << line << '\n';
        if (inUse != nullptr) {
            *inUse = line;
        }
        return nullptr;
    }
    return inMemory(why, err);
}

std::unique_ptr<SettingsStore> openDefaultSettingsStore(std::ostream& err, std::string* inUse,
                                                        std::string_view systemFolder) {
    // A given folder wins outright; the environment is then not read.
    if (!systemFolder.empty()) {
        return openSettingsStore(settingsPathIn(systemFolder), err, inUse);
    }
    const std::string path = defaultSettingsPathFromEnvironment();
    if (path.empty()) {
        return inMemory("neither XDG_DATA_HOME nor HOME is set, so there is no place for a save file", err);
    }
    return openSettingsStore(path, err, inUse);
}

}  // namespace engine
