// Finding assets/: an override, the folders above the executable, an install prefix.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/backend/sdl/asset_paths.h"

namespace fs = std::filesystem;
using sdl::AssetSearch;
using sdl::findAssetDir;

namespace {

// A throwaway tree: a source checkout with assets/, build folders inside and outside it, an
// install prefix, a game copied somewhere with its assets beside it.
struct Tree {
    // The process id keeps two test runs at the same time out of each other's folders. Within one
    // process every Tree has the same root, so only one may exist at a time.
    fs::path root = fs::temp_directory_path() / ("squad_assets_" + std::to_string(::getpid()));
    Tree() {
        // Clears what an interrupted run with the same id may have left; a folder that is not
        // there is no error.
        fs::remove_all(root);
        fs::create_directories(root / "src/assets/sounds");
        fs::create_directories(root / "src/build/app");
        fs::create_directories(root / "outside/build/app");
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "prefix/share/squadstrike/assets/sounds");
        fs::create_directories(root / "copy/assets/sounds");
        fs::create_directories(root / "elsewhere/assets");  // no sounds/: not the game's
        fs::create_directories(root / "deep/a/b/c/d/e/f");
        // The assets folder lies six folders above deep/a/b/c/d/e/f, which the search must not
        // reach, while src/ is two above src/build/app and must be found.
        fs::create_directories(root / "deep/assets/sounds");
    }
    // Also runs when an assertion leaves the test early, so the tree does not outlive a failure.
    ~Tree() { fs::remove_all(root); }
    fs::path operator/(const char* p) const { return root / p; }
};

}  // namespace

TEST(AssetPaths, SearchOrderAndWhatCountsAsTheAssetsFolder) {
    Tree t;
    struct Case {
        const char* name;
        AssetSearch search;  // program folder, source tree, install data folder, override
        std::optional<fs::path> expected;
        bool warns;
    };
    // An empty path stands for a place that is not given, so a row can take the source tree or the
    // install folder out of the search.
    const fs::path none;
    const fs::path source = t / "src/assets";
    // Most of the order is shown by rows in which two or more places would do: the expected path
    // tells which one wins. With the override set, for example, the build folder and the source
    // tree are valid too, yet the override's folder must come back.
    const std::vector<Case> cases = {
        {"from a build folder inside the source tree", {t / "src/build/app", none, none, {}}, source, false},
        {"from a build folder outside the checkout: the source tree's",
         {t / "outside/build/app", source, none, {}},
         source,
         false},
        {"SDL's base path ends in a slash", {(t / "outside/build/app") / "", source, none, {}}, source, false},
        {"a copy of the game with its assets beside it, before the source tree",
         {t / "copy", source, none, {}},
         t / "copy/assets",
         false},
        {"installed: share/ beside bin/, before the source tree",
         {t / "prefix/bin", source, none, {}},
         t / "prefix/share/squadstrike/assets",
         false},
        {"the source tree before the compiled-in prefix",
         {t / "elsewhere", source, t / "prefix/share/squadstrike", {}},
         source,
         false},
        {"a source tree gone away: the compiled-in prefix",
         {t / "elsewhere", t / "gone/assets", t / "prefix/share/squadstrike", {}},
         t / "prefix/share/squadstrike/assets",
         false},
        {"the override first",
         {t / "src/build/app", source, none, t / "prefix/share/squadstrike/assets"},
         t / "prefix/share/squadstrike/assets",
         false},
        {"a bad override warns and the search goes on",
         {t / "src/build/app", none, none, t / "elsewhere/assets"},
         source,
         true},
        {"an assets folder without sounds/ is not the game's", {t / "elsewhere", none, none, {}}, std::nullopt, false},
        {"a source tree without sounds/ is not the game's",
         {none, t / "elsewhere/assets", none, {}},
         std::nullopt,
         false},
        {"too far above the program", {t / "deep/a/b/c/d/e/f", none, none, {}}, std::nullopt, false},
        {"no program folder at all", {none, none, none, {}}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message from an earlier row cannot satisfy or spoil this one.
        std::string warning;
        std::optional<fs::path> found = findAssetDir(c.search, &warning);
        // Stops on a mismatch, which makes it valid to dereference c.expected below whenever
        // something was found.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            // Both sides are normalised, since the search may spell the same folder differently,
            // for instance through a symbolic link in the temporary path.
            EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(*c.expected));
        }
        // Checked both ways: a bad override must be reported, and a search that merely finds
        // nothing must stay silent.
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        if (c.warns) {
            // The message has to name the variable, so the player can tell which setting to
            // correct.
            EXPECT_NE(warning.find("SQUAD_ASSETS="), std::string::npos) << warning;
        }
    }
}

TEST(AssetPaths, TheRunningProgramFindsTheSourceTreesAssets) {
    // This test program lives in the build tree, inside the checkout or anywhere else.
    ::unsetenv("SQUAD_ASSETS");
    // The cast gives the null pointer the type const char*, which selects the overload taking a C
    // string. With no override set, the folder must be found from the running program or the
    // built-in places.
    std::optional<fs::path> found = findAssetDir(static_cast<const char*>(nullptr));
    ASSERT_TRUE(found.has_value());
    // One sound and one font, so a folder that merely has the right name does not pass.
    EXPECT_TRUE(fs::exists(*found / "sounds" / "click.ogg")) << found->string();
    EXPECT_TRUE(fs::exists(*found / "fonts" / "BebasNeue-Regular.otf")) << found->string();
    // Optional: when the variable is set, the result must be that very checkout's folder;
    // otherwise this check is skipped.
    if (const char* source = std::getenv("SQUAD_SOURCE_DIR")) {
        EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(fs::path(source) / "assets"));
    }

    ::setenv("SQUAD_ASSETS", "/nonexistent/assets", 1);
    std::string warning;
    // A useless override must lead to the same folder as no override at all, with the warning as
    // the only difference. The variable belongs to the whole process, so it is removed again
    // afterwards.
    EXPECT_EQ(findAssetDir(static_cast<const char*>(nullptr), &warning), found);
    EXPECT_NE(warning.find("/nonexistent/assets"), std::string::npos);
    ::unsetenv("SQUAD_ASSETS");
}
