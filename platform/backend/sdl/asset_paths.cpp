// asset_paths.cpp: finding assets/ from the program's folder, an override, the source tree or the
// install prefix.
#include "platform/backend/sdl/asset_paths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace sdl {

namespace fs = std::filesystem;

namespace {

#ifndef SQUAD_INSTALL_DATADIR
#define SQUAD_INSTALL_DATADIR "/usr/local/share/squadstrike"
#endif
#ifndef SQUAD_SOURCE_ASSETS
#define SQUAD_SOURCE_ASSETS ""
#endif

// Level 0 is the program's own folder, so at most five folders are tried.
constexpr int kLevelsUp = 4;

bool isAssetDir(const fs::path& dir) {
    std::error_code ec;
    // The error_code form makes a missing or unreadable path count as no instead of throwing.
    // Without the empty check, "sounds" would be looked up in the current directory.
    return !dir.empty() && fs::is_directory(dir / "sounds", ec);
}

fs::path canonicalOr(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    // The tail of the path need not exist; when resolving fails, the path goes back as it was
    // given.
    return ec ? p : c;
}

}  // namespace

std::optional<fs::path> findAssetDir(const AssetSearch& search, std::string* warning) {
    if (search.override) {
        if (isAssetDir(*search.override)) return canonicalOr(*search.override);
        if (warning)
            *warning = "SQUAD_ASSETS=" + search.override->string() +
                       " is not an assets folder (it has no sounds/); looking next to the game instead";
    }
    if (!search.programFolder.empty()) {
        fs::path folder = canonicalOr(search.programFolder);
        // A trailing slash (SDL's base path has one) would make the folder its own parent.
        if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
        fs::path dir = folder;
        for (int level = 0; level <= kLevelsUp && !dir.empty(); ++level) {
            if (isAssetDir(dir / "assets")) return dir / "assets";
            // The root is its own parent, so without this the climb would test it again until the
            // levels ran out.
            if (dir == dir.root_path()) break;
            dir = dir.parent_path();
        }
        // Built from folder, since dir has climbed by now: /opt/game/bin gives
        // /opt/game/share/squadstrike/assets.
        fs::path beside = folder.parent_path() / "share" / "squadstrike" / "assets";
        if (isAssetDir(beside)) return beside;
    }
    if (isAssetDir(search.sourceTree)) return canonicalOr(search.sourceTree);
    // An empty prefix joined with "assets" would be a relative path, found or not depending on the
    // current directory.
    if (!search.installDataDir.empty() && isAssetDir(search.installDataDir / "assets"))
        return search.installDataDir / "assets";
    return std::nullopt;
}

AssetSearch processAssetSearch(const char* argv0) {
    AssetSearch s;
    if (char* base = SDL_GetBasePath()) {
        s.programFolder = base;
        // SDL hands over ownership of the string; the path has its own copy by now.
        SDL_free(base);
    } else if (argv0 && *argv0) {
        std::error_code ec;
        fs::path self = fs::absolute(argv0, ec);
        if (!ec) s.programFolder = self.parent_path();
    }
    s.sourceTree = SQUAD_SOURCE_ASSETS;
    s.installDataDir = SQUAD_INSTALL_DATADIR;
    // An empty SQUAD_ASSETS counts as unset, so it brings no warning.
    if (const char* env = std::getenv("SQUAD_ASSETS"); env && *env) s.override = fs::path(env);
    return s;
}

std::optional<fs::path> findAssetDir(const char* argv0, std::string* warning) {
    return findAssetDir(processAssetSearch(argv0), warning);
}

}  // namespace sdl
