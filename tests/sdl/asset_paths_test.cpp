// Finding assets/: an override, the folders above the executable, an install prefix.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "platform/backend/sdl/asset_paths.h"

namespace fs = std::filesystem;
using sdl::AssetSearch;
using sdl::findAssetDir;

namespace {

// A throwaway tree: a source checkout with assets/, a build folder inside it, an install prefix.
struct Tree {
    // The process id keeps test programs that run at the same time out of each other's trees.
    fs::path root = fs::temp_directory_path() / ("squad_assets_" + std::to_string(::getpid()));
    Tree() {
        // Clears what an earlier process with the same id may have left behind, so each test
        // starts from a known tree.
        fs::remove_all(root);
        fs::create_directories(root / "src/assets/sounds");
        fs::create_directories(root / "src/build/app");
        // The temporary stream creates an empty file and closes it at the end of the statement.
        // The search needs a path to start from, not a program that runs.
        std::ofstream(root / "src/build/app/squadstrike") << "";
        fs::create_directories(root / "prefix/bin");
        std::ofstream(root / "prefix/bin/squadstrike") << "";
        fs::create_directories(root / "prefix/share/squadstrike/assets/sounds");
        fs::create_directories(root / "elsewhere/assets");  // no sounds/: not the game's
        fs::create_directories(root / "deep/a/b/c/d/e/f");
        std::ofstream(root / "deep/a/b/c/d/e/f/squadstrike") << "";
        // A valid assets folder, but six folders above the one that holds the executable. It shows
        // that the climb stops before reaching it.
        fs::create_directories(root / "deep/assets/sounds");
    }
    ~Tree() { fs::remove_all(root); }
    fs::path operator/(const char* p) const { return root / p; }
};

}  // namespace

TEST(AssetPaths, SearchOrderAndWhatCountsAsTheAssetsFolder) {
    Tree t;
    struct Case {
        const char* name;
        AssetSearch search;
        std::optional<fs::path> expected;
        bool warns;
    };
    // An empty path stands for "not given". The search takes the executable, then the compiled-in
    // prefix, then the override.
    const fs::path none;
    const std::vector<Case> cases = {
        {"from a build folder inside the source tree",
         {t / "src/build/app/squadstrike", none, {}},
         t / "src/assets",
         false},
        {"installed: share/ beside bin/",
         {t / "prefix/bin/squadstrike", none, {}},
         t / "prefix/share/squadstrike/assets",
         false},
        {"the compiled-in prefix when nothing is near",
         {t / "elsewhere/squadstrike", t / "prefix/share/squadstrike", {}},
         t / "prefix/share/squadstrike/assets",
         false},
        {"the override first",
         {t / "src/build/app/squadstrike", none, t / "prefix/share/squadstrike/assets"},
         t / "prefix/share/squadstrike/assets",
         false},
        {"a bad override warns and the search goes on",
         {t / "src/build/app/squadstrike", none, t / "elsewhere/assets"},
         t / "src/assets",
         true},
        {"an assets folder without sounds/ is not the game's",
         {t / "elsewhere/squadstrike", none, {}},
         std::nullopt,
         false},
        {"too far above the executable", {t / "deep/a/b/c/d/e/f/squadstrike", none, {}}, std::nullopt, false},
        {"no executable path at all", {none, none, {}}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string warning;
        std::optional<fs::path> found = findAssetDir(c.search, &warning);
        // Must be an ASSERT: when found holds a value, the code below reads c.expected without
        // checking it again.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            // Both sides are made canonical because the temporary folder may itself be reached
            // through a symbolic link, and a found path may contain "..".
            EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(*c.expected));
        }
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        if (c.warns) {
            // The warning names the environment variable, so that whoever set it knows what to
            // correct.
            EXPECT_NE(warning.find("SQUAD_ASSETS="), std::string::npos) << warning;
        }
    }
}

TEST(AssetPaths, TheRunningProgramFindsTheSourceTreesAssets) {
    // This test program lives in the build tree, a few folders below the checkout's assets/.
    ::unsetenv("SQUAD_ASSETS");
    // The cast gives the null pointer a type, which selects the const char* overload and not the
    // one that takes an AssetSearch.
    std::optional<fs::path> found = findAssetDir(static_cast<const char*>(nullptr));
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::exists(*found / "sounds" / "click.ogg")) << found->string();
    // The exact folder is compared only when the variable is set; without it, finding click.ogg
    // has to do.
    if (const char* source = std::getenv("SQUAD_SOURCE_DIR")) {
        EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(fs::path(source) / "assets"));
    }

    ::setenv("SQUAD_ASSETS", "/nonexistent/assets", 1);
    std::string warning;
    // An override that does not exist changes the warning but not the result: the search falls
    // back to the folder found above.
    EXPECT_EQ(findAssetDir(static_cast<const char*>(nullptr), &warning), found);
    EXPECT_NE(warning.find("/nonexistent/assets"), std::string::npos);
    ::unsetenv("SQUAD_ASSETS");
}
