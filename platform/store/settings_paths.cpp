// settings_paths.cpp: save-file location, private folder creation and moved-aside names.
#include "platform/store/settings_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/store/printable_text.h"

namespace engine {
namespace {

// Works out where the save goes, creates its folders and finds free names for files moved aside.
// The path helpers work on text alone; only the environment lookup, the folder functions and the
// search for a free name ask the system. createPrivateFolder lists what it made so that
// removeFolders can undo exactly that.
constexpr std::string_view kAppFolder = "squadstrike";
constexpr std::string_view kFileName = "progress.db";
constexpr int kMaxAsideCounter = 1000;

std::string withoutTrailingSlashes(std::string_view folder) {
    // Stopping at one character keeps the root: "/data//" becomes "/data", but "//" becomes "/".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

std::string joined(std::string_view folder, std::string_view rest) {
    std::string out = withoutTrailingSlashes(folder);
    if (out != "/") {
        out.push_back('/');
    }
    out += rest;
    return out;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    // lstat also sees a link to nothing, and any error but ENOENT counts as taken, so a name that
    // cannot be checked is not used.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

std::string defaultSettingsPath(std::string_view xdgDataHome, std::string_view home) {
    const std::string tail = std::string(kAppFolder) + "/" + std::string(kFileName);
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
        return joined(xdgDataHome, tail);
    }
    if (!home.empty()) {
        return joined(home, ".local/share/" + tail);
    }
    return {};
}

std::string defaultSettingsPathFromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A null pointer must not become a string_view, so an unset variable is passed as empty text.
    return defaultSettingsPath(xdg == nullptr ? "" : xdg, home == nullptr ? "" : home);
}

std::string settingsPathIn(std::string_view folder) { return joined(folder, kFileName); }

std::string parentFolder(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    // Without this case "/a.db" would give "", which means a bare file name.
    if (slash == 0) {
        return "/";
    }
    return withoutTrailingSlashes(path.substr(0, slash));
}

bool createPrivateFolder(const std::string& folder, std::string& why, std::vector<std::string>* made) {
    if (folder.empty()) {
        return true;
    }
    // Walk down from the root so every missing parent gets the same private mode.
    std::size_t next = folder.front() == '/' ? 1 : 0;
    while (next <= folder.size()) {
        auto slash = folder.find('/', next);
        if (slash == std::string::npos) {
            slash = folder.size();
        }
        const std::string prefix = folder.substr(0, slash);
        next = slash + 1;
        // A doubled or trailing slash gives a prefix ending in '/': "/a//b" yields "/a", "/a/"
        // (skipped) and "/a/b".
        if (prefix.empty() || prefix.back() == '/') {
            continue;
        }
        // Creating first and looking only on failure leaves no gap between check and creation, and
        // puts in `made` only folders this call created.
        if (::mkdir(prefix.c_str(), 0700) == 0) {
            if (made != nullptr) {
                made->push_back(prefix);
            }
            continue;
        }
        const int error = errno;
        struct stat info {};
        // stat follows links, so a link to a folder is accepted as a folder.
        if (error == EEXIST && ::stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        why = "cannot create folder " + printable(prefix) + ": " +
              (error == EEXIST ? std::string("a file of that name is in the way") : errnoText(error));
        return false;
    }
    return true;
}

void removeFolders(const std::vector<std::string>& made) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        // rmdir refuses a folder that is not empty; its parents then still hold it, so going on
        // would be pointless.
        if (::rmdir(it->c_str()) != 0) {
            return;
        }
    }
}

std::string corruptAsidePath(const std::string& path, std::time_t when) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) {
        return {};
    }
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) {
        return {};
    }
    const std::string base = path + ".corrupt-" + stamp;
    // Counter 0 is the bare name, then "-1" to "-1000" follow, so the search ends after 1001
    // names.
    for (int counter = 0; counter <= kMaxAsideCounter; ++counter) {
        std::string candidate = counter == 0 ? base : base + "-" + std::to_string(counter);
        bool taken = pathExists(candidate);
        // The companions are moved under the same new name, and rename would silently replace a
        // file already there.
        for (const auto suffix : kSaveCompanionSuffixes) {
            taken = taken || pathExists(candidate + std::string(suffix));
        }
        if (!taken) {
            return candidate;
        }
    }
    return {};
}

}  // namespace engine
