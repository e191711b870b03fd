// device.cpp
#include "platform/engine/device.h"

namespace engine {

// Records what the game asks of the device and forwards it to whichever callbacks are set, and
// converts the two enums to and from text. The parse functions compare against toString, so each
// name is spelled in one place.
void Device::openUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
    if (urlRecorder) urlRecorder(openedUrls_.back());
    if (urlOpener) urlOpener(openedUrls_.back());
}

void Device::quit() {
    // Set first, so onQuit already sees quitRequested() as true.
    quitRequested_ = true;
    if (onQuit) onQuit();
}

const char* toString(Reachability r) {
    switch (r) {
        case Reachability::None:
            return "none";
        case Reachability::Carrier:
            return "carrier";
        case Reachability::Wifi:
            return "wifi";
    }
    // Reached only by a value outside the enum, such as one from a cast.
    return "?";
}

const char* toString(PlatformKind p) {
    switch (p) {
        case PlatformKind::Android:
            return "android";
        case PlatformKind::Ios:
            return "ios";
        case PlatformKind::EditorWindows:
            return "editor-windows";
        case PlatformKind::Desktop:
            return "desktop";
    }
    return "?";
}

bool parseReachability(std::string_view text, Reachability& out) {
    for (Reachability r : {Reachability::None, Reachability::Carrier, Reachability::Wifi})
        if (text == toString(r)) {
            out = r;
            return true;
        }
    return false;
}

// Matching is exact, and out keeps its old value on failure. A new kind must also join this list
// to be parsed.
bool parsePlatformKind(std::string_view text, PlatformKind& out) {
    for (PlatformKind p :
         {PlatformKind::Android, PlatformKind::Ios, PlatformKind::EditorWindows, PlatformKind::Desktop})
        if (text == toString(p)) {
            out = p;
            return true;
        }
    return false;
}

}  // namespace engine
