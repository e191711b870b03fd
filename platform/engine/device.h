// device.h: what the game asks of the phone: connectivity, platform, web links, quit, screen sleep.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Reachability { None, Carrier, Wifi };
enum class PlatformKind { Android, Ios, EditorWindows, Desktop };

class Device {
public:
    Reachability reachability = Reachability::Wifi;
    PlatformKind platform = PlatformKind::Android;

    bool internetReachable() const { return reachability != Reachability::None; }
    bool isPhoneOrEditor() const {
        return platform == PlatformKind::Android || platform == PlatformKind::Ios ||
               platform == PlatformKind::EditorWindows;
    }

    // Every request is recorded; a backend may also act on it (the windowed player hands the
    // address to the desktop's opener directly, never through a shell).
    void openUrl(std::string_view url);
    void quit();
    void keepScreenAwake() { keepAwake_ = true; }
    // The backend says when the player has left the game (another app or window in front, the
    // window minimised or hidden, the lock screen) and when they come back. Scenes react in the
    // frame that follows the change; the backend runs no further frame until the player is back.
    void setInBackground(bool away) { inBackground_ = away; }
    bool inBackground() const { return inBackground_; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // A long session would otherwise keep every link; whoever needs them keeps its own copy
    // through urlRecorder.
    void clearOpenedUrls() { openedUrls_.clear(); }
    bool quitRequested() const { return quitRequested_; }
    bool screenKeptAwake() const { return keepAwake_; }

    // The real opener (the window's); never set in scripted runs, which only look.
    std::function<void(const std::string&)> urlOpener;
    // Told of every link asked for, before it is opened; for a record kept by someone else.
    std::function<void(const std::string&)> urlRecorder;
    std::function<void()> onQuit;

private:
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    bool keepAwake_ = false;
    bool inBackground_ = false;
};

const char* toString(Reachability r);
const char* toString(PlatformKind p);
bool parseReachability(std::string_view text, Reachability& out);
bool parsePlatformKind(std::string_view text, PlatformKind& out);

}  // namespace engine
