// save_folder.cpp: SDL's preference path for systems without XDG folders.
#include "platform/backend/sdl/save_folder.h"

#include <SDL.h>

namespace sdl {

bool followsXdg() {
#if defined(__EMSCRIPTEN__) || defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__)
    return false;
#else
    return true;
#endif
}

std::string systemSaveFolder(bool xdgDesktop) {
    if (xdgDesktop) return {};
    // No organisation folder: the game is its own, and on Linux this is then the XDG folder.
    char* path = SDL_GetPrefPath("", "squadstrike");
    if (path == nullptr) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace sdl
