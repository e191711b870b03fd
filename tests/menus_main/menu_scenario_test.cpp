// menu_scenario_test.cpp: the real "Gun Selection" scene played by a scenario script, with the
// object names and operations a tester writes, through the game's own scenario runner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/run_mode.h"
#include "progress/scene_names.h"
#include "runner/game_commands.h"
#include "scenes/scene_builders.h"

namespace menus_test {
namespace {

namespace names = progress::scenes;

// Plays whole menu sessions from text scripts, using the same command line entry point and game
// commands as a scripted run of the game. Each test hands a script to runScenario, which saves it
// to a temporary file, runs it headless from the gun selection scene and returns the exit code
// with the captured output. The expectations live in the script, so the test itself checks only
// for exit code 0 and prints the output when it differs.
void registerMenuScenes(engine::World& world) {
    world.registerScene(std::string(names::Splash), names::SplashIndex, {});
    world.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, scenes::buildGunSelectionScene);
    world.registerScene(std::string(names::LevelSelection), names::LevelSelectionIndex, {});
}

struct ScriptRun {
    int code;
    std::string out, err;
};

ScriptRun runScenario(const std::string& name, const std::string& script) {
    // The name becomes part of the file name, so each test needs its own: "fresh" gives
    // menu_fresh.scenario.
    const std::string path = testing::TempDir() + "menu_" + name + ".scenario";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner reads it.
    std::ofstream(path) << script;
    app::RunSetup setup;
    setup.registerScenes = registerMenuScenes;
    setup.registerCommands = runner::registerGameCommands;
    std::ostringstream out, err;
    const int code = app::runCommandLine({"--headless", "--script", path, "--scene", "Gun Selection"}, out, err, setup);
    return {code, out.str(), err.str()};
}

TEST(MenuScenario, FreshInstallEarnsCoinsUnlocksAGunAndPlaysIt) {
    // Coins go from 0 to 100 with the free video, then to 600 with the unlock video. That unlock
    // grants Vehicle2 rather than the selected gun at index 4, so the soldier ends at yaw 240 and
    // Play saves 2.
    const ScriptRun r = runScenario("fresh", R"(
frames 1
expect-scene "Gun Selection"
expect-int Vehicle1 1
expect-label youhave "$ 0"
expect-shown hand
expect-volume 1
expect-shown "panel[1]"
expect-hidden "panel[0]"
press MainMenuPlus
frames 1
expect-shown "panel[3]"
ad ready rewarded default yes
press FreeCash
frames 1
expect-ad "show rewarded default"
ad complete
frames 2
expect-int TotalEarning 100
expect-hidden "panel[3]"
expect-label youhave "$ 100"
press playMainMenu
frames 1
expect-shown "panel[0]"
expect-shown "panel[2]"
press SelectGun 4
frames 1
expect-rotation soliderAnimator 0 203 0
expect-animator soliderAnimator IsGun false
expect-shown "gunsList[4]"
expect-hidden "gunsList[0]"
expect-shown BuyButton
expect-hidden selectButton
press UnlockGun
ad complete
frames 2
expect-log "counter 1"
expect-log "index 1"
expect-int TotalEarning 600
expect-int Vehicle2 1
expect-shown selectButton
back
frames 1
expect-shown exitPanel
back
frames 1
expect-hidden exitPanel
expect-rotation soliderAnimator 0 240 0
press Play
frames 1
expect-log "play--"
expect-int Vehicle 2
expect-scene "Level Selection"
)");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST(MenuScenario, ALockedGunCannotBePlayedAndALinkOpensThroughThePhone) {
    // Play is called on the component because a locked gun hides the select button. The script
    // then returns to the home view before pressing the policy link.
    const ScriptRun r = runScenario("locked", R"(
frames 1
press playMainMenu
frames 1
press SelectGun 5
frames 1
call WeaponsSelection.Play
frames 2
expect-scene "Gun Selection"
expect-no-log "play--"
press ExitButtonVehicle
frames 1
press PrivacyPolicy
frames 1
expect-url "https://squadstrike.example.com/privacy-policy"
)");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

}  // namespace
}  // namespace menus_test
