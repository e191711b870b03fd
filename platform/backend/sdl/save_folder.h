// save_folder.h: the folder the system keeps the game's data in, where it has no XDG folders.
#pragma once

#include <string>

namespace sdl {

// Whether this build runs on a desktop that follows the XDG base-directory rules (Linux, the
// BSDs), where the store finds the save by those rules itself.
bool followsXdg();

// SDL's preference folder for the game (in the browser, a folder of the page's file system;
// on Windows and macOS, the user's application data), created if missing; empty when
// `xdgDesktop` (the store's XDG rule applies) or when SDL cannot name one.
std::string systemSaveFolder(bool xdgDesktop = followsXdg());

}  // namespace sdl
