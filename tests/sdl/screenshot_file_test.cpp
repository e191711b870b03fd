// A screenshot's file: a new picture replaces the target whole, and only a plain .png file is
// ever written; a symbolic link under the name is refused and what it points at is left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/sdl/screenshot.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory named after the process id, so two runs of the test program at once do not
// share it. Tests within one process do get the same path, so one Folder must be gone before the
// next is made. The constructor clears what an earlier run with the same id may have left.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("squad_screenshot_" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() {
        // With an error code, a failed removal is ignored; without one it would throw, and an
        // exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A copy would delete the same directory when it died, while the first was still using it.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Directory iteration has no fixed order, so the names are sorted before a test compares them
    // with a literal list.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Gives an empty string when the file cannot be opened, since the stream then has nothing to read.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three bytes for each pixel: 2 x 1 x 3 = 6.
const std::vector<std::uint8_t> kTwoByOne{255, 0, 0, 0, 0, 255};

TEST(ScreenshotFile, APictureReplacesThePlainFileWholeAndLeavesNothingBeside) {
    Folder f;
    const std::string shot = f.path("menu.png");
    std::string error;
    ASSERT_TRUE(sdl::writePngFile(shot, 2, 1, kTwoByOne, error)) << error;
    const std::string first = contents(shot);
    EXPECT_EQ(first.substr(0, 4), "\x89PNG");

    // The stream is a temporary, so the text is flushed and the file closed before the next
    // statement looks at it.
    std::ofstream(shot) << "an older picture";
    const auto linksBefore = fs::hard_link_count(shot);
    ASSERT_TRUE(sdl::writePngFile(shot, 2, 1, kTwoByOne, error)) << error;
    EXPECT_EQ(contents(shot), first);
    // An unchanged count shows that the picture did not gain a second name through a hard link.
    EXPECT_EQ(fs::hard_link_count(shot), linksBefore);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"menu.png"})) << "no temporary file is left";
}

TEST(ScreenshotFile, ALinkOrAnythingButAPlainPngFileIsRefusedInOneLine) {
    Folder f;
    const std::string precious = f.path("precious.txt");
    std::ofstream(precious) << "keep me";
    fs::create_symlink(precious, f.path("link.png"));
    // Its target does not exist, so a write that followed the link would create nowhere.txt, which
    // is checked at the end.
    fs::create_symlink(f.path("nowhere.txt"), f.path("dangling.png"));
    fs::create_directory(f.path("folder.png"));
    // This has to exist so that sub/../precious.png resolves on disk; the refusal then comes from
    // the name itself, not from a missing folder.
    fs::create_directory(f.path("sub"));

    struct Case {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {f.path("link.png"),
         "screenshot: " + f.path("link.png") + " is a symbolic link; a screenshot never writes through one"},
        {f.path("dangling.png"),
         "screenshot: " + f.path("dangling.png") + " is a symbolic link; a screenshot never writes through one"},
        {f.path("folder.png"), "screenshot: " + f.path("folder.png") + " is there and is not a plain file"},
        {precious, "screenshot: the file name must be a file name ending in .png, got \"" + precious + "\""},
        {f.path("sub/../precious.png"), "screenshot: the file name must not climb out of a folder with \"..\", got \"" +
                                            f.path("sub/../precious.png") + "\""},
        {f.path("missing/menu.png"),
         "screenshot: cannot write " + f.path("missing/menu.png") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(sdl::writePngFile(c.path, 2, 1, kTwoByOne, error));
        EXPECT_EQ(error, c.line);
    }
    EXPECT_EQ(contents(precious), "keep me");
    EXPECT_TRUE(fs::is_symlink(f.path("link.png")));
    EXPECT_FALSE(fs::exists(f.path("nowhere.txt")));
    EXPECT_FALSE(fs::exists(f.path("precious.png")));
    // The full listing also catches a temporary file left by a refused write, and a "missing"
    // folder made on the way.
    EXPECT_EQ(f.names(), (std::vector<std::string>{"dangling.png", "folder.png", "link.png", "precious.txt", "sub"}));
}

}  // namespace
