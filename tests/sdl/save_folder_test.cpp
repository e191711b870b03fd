// The save's folder where the system has no XDG folders: SDL's preference path.
#include "platform/backend/sdl/save_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "platform/store/open_settings_store.h"
#include "platform/store/settings_paths.h"

namespace fs = std::filesystem;

namespace {

// XDG_DATA_HOME pointed at a folder of the test's own, and put back afterwards.
struct DataHome {
    fs::path folder = fs::path(::testing::TempDir()) / "squad_save_folder" / "data";
    std::optional<std::string> old;
    DataHome() {
        fs::remove_all(folder.parent_path());
        if (const char* v = std::getenv("XDG_DATA_HOME")) old = v;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~DataHome() {
        if (old)
            ::setenv("XDG_DATA_HOME", old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(folder.parent_path());
    }
};

}  // namespace

TEST(SaveFolder, TheDesktopKeepsItsXdgSaveAndSdlsFolderHoldsAWorkingSave) {
    DataHome data;
    // On the desktop the store's XDG rule decides, so no folder is named.
    EXPECT_EQ(sdl::systemSaveFolder(true), "");
#if defined(__linux__)
    EXPECT_TRUE(sdl::followsXdg());
#endif

    // Where there are no XDG folders, SDL names one and creates it; here, on Linux, SDL reads
    // XDG_DATA_HOME too, which lets the test see both rules agree on one file.
    const std::string folder = sdl::systemSaveFolder(false);
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    std::ostringstream err;
    {
        auto store = engine::openDefaultSettingsStore(err, nullptr, folder);
        store->writeInt("TotalEarning", 120);
        store->flush();
    }
    EXPECT_EQ(err.str(), "");
    const std::string xdgSave = engine::defaultSettingsPathFromEnvironment();
    EXPECT_EQ(fs::path(xdgSave), data.folder / "squadstrike" / "progress.db");
#if defined(__linux__)
    EXPECT_EQ(fs::weakly_canonical(engine::settingsPathIn(folder)), fs::weakly_canonical(xdgSave));
#endif
    auto again = engine::openDefaultSettingsStore(err, nullptr);
    EXPECT_EQ(again->readInt("TotalEarning"), 120);
}
