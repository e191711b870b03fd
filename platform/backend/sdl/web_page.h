// web_page.h: what the browser build asks of the page around it (web/page.js): where the save
// lives and whether this tab may use it, copying the save out to IndexedDB, a line on screen,
// the tab's title, keeping the screen on, opening a link. Only built for the browser.
#pragma once

#include <string>

namespace sdl::web {

// The save's folder in the page's memory file system; page.js fills it from IndexedDB before
// the game starts and copies it back when asked.
inline constexpr const char* kSaveFolder = "/save";

enum class SaveStorage {
    Persistent,  // the folder is backed by IndexedDB
    Memory,      // no IndexedDB (a private window, storage turned off): this visit only
    InUse,       // another tab holds the save
};

struct PageStorage {
    SaveStorage kind = SaveStorage::Memory;
    std::string reason;  // why not persistent, as a sentence
};

// What the page found before the game started.
PageStorage pageStorage();

// Copies the save folder to IndexedDB in one transaction; the page calls
// squad_web_save_copied(ok) when it has ended.
void startSaveCopy();

// One line over the game, for what the player must know (a save that could not be read or kept).
void showNotice(const std::string& line);
void setTitle(const std::string& title);
// Asks the browser to keep the screen on while the page is shown (the Wake Lock API).
void keepScreenAwake();
// A new tab with the link; where the browser blocks it, the notice offers the link to tap.
void openLink(const std::string& url);
// The first frame is drawn: a performance mark ("squadstrike-first-frame") for the start-up's
// measure, and the loading card goes.
void markFirstFrame();
// The game has ended (the player quit): the page says so instead of a frozen last frame.
void gameEnded(int status);

}  // namespace sdl::web
