// screenshot_name.h: which file names a screenshot may be written to. A script can name any
// path, and the game runs with the user's rights: a picture goes only into a .png file, and
// never out of the folder named through "..".
#pragma once

#include <string>
#include <string_view>

namespace backend {

inline constexpr std::string_view kScreenshotExtension = ".png";

// Why `path` is no name for a screenshot ("must ..."), or the empty text when it is one. The
// caller names the path, as its own lines show text.
inline std::string screenshotNameProblem(std::string_view path) {
    if (path.empty()) return "must not be empty";
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // ".png" alone would be a hidden file with no name.
    if (name.size() <= kScreenshotExtension.size() || !name.ends_with(kScreenshotExtension))
        return "must be a file name ending in .png";
    for (std::size_t begin = 0; begin <= path.size();) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(begin, end - begin) == "..") return "must not climb out of a folder with \"..\"";
        begin = end + 1;
    }
    return "";
}

}  // namespace backend
