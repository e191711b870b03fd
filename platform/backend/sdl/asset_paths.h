// asset_paths.h: where the game's assets/ folder is. A folder counts when it is named assets and
// holds sounds/, so a stray "assets" folder higher up the tree is not taken for the game's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sdl {

struct AssetSearch {
    // The folder the running program lives in (SDL's base path).
    std::filesystem::path programFolder;
    // The source tree's assets/ of the checkout the program was built from, so a build folder
    // anywhere, outside the checkout too, plays with the tree's sounds and fonts.
    std::filesystem::path sourceTree;
    // <prefix>/share/squadstrike of the install, holding assets/.
    std::filesystem::path installDataDir;
    // The SQUAD_ASSETS override: the assets folder itself. Unset: no override.
    std::optional<std::filesystem::path> override;
};

// Looked for in order: the override; assets/ in the program's folder and up to four folders
// above it (so build/app/squadstrike finds the source tree's, and a game copied with its assets
// finds them); <folder>/../share/squadstrike/assets (an install moved elsewhere); the source
// tree's; the install prefix's. An override that is no assets folder adds a line to `warning`
// and the search goes on.
std::optional<std::filesystem::path> findAssetDir(const AssetSearch& search, std::string* warning = nullptr);

// The running game's search: SDL's base path (else `argv0`'s folder), SQUAD_ASSETS, the source
// tree and the install prefix compiled in.
AssetSearch processAssetSearch(const char* argv0);
std::optional<std::filesystem::path> findAssetDir(const char* argv0, std::string* warning = nullptr);

}  // namespace sdl
