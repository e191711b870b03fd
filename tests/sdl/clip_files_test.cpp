// Every clip the game's scenes name has a sound file that SDL2_mixer reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "menus/weapons_selection.h"
#include "mission/tutorial_script.h"
#include "mission/ui_manager.h"
#include "platform/backend/sdl/asset_paths.h"
#include "platform/backend/sdl/sdl_sound.h"
#include "platform/engine/world.h"
#include "scenes/music.h"
#include "scenes/scene_builders.h"

namespace fs = std::filesystem;

namespace {

void addClip(std::set<std::string>& names, const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip) names.insert(clip->name);
}

// The clips of every source in every scene, shown or hidden, and the one-shot clips the
// screens hold for their clicks.
std::set<std::string> clipsOfTheGame() {
    engine::World world;
    scenes::registerGameScenes(world);
    std::set<std::string> names;
    for (int index = 0; world.hasScene(index); ++index) {
        world.loadSceneNow(index);
        for (engine::Scene* scene : {world.activeScene(), &world.keptObjects()})
            for (const auto& object : scene->objects()) {
                for (auto* source : object->getComponents<engine::AudioSource>()) addClip(names, source->clip);
                for (auto* ws : object->getComponents<menus::WeaponsSelection>()) addClip(names, ws->click);
                for (auto* ui : object->getComponents<mission::UIManager>()) addClip(names, ui->click);
                for (auto* mark : object->getComponents<mission::MakeParentOff>()) addClip(names, mark->click);
            }
    }
    // The tracks the kept music player is cued with.
    names.insert(std::string(scenes::kMenuTrack));
    names.insert(std::string(scenes::kMissionTrack));
    return names;
}

}  // namespace

TEST(ClipFiles, EveryClipTheGameNamesLoads) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* source = std::getenv("SQUAD_SOURCE_DIR");
    const fs::path assets = source ? fs::path(source) / "assets"
                                   : sdl::findAssetDir(static_cast<const char*>(nullptr)).value_or(fs::path());
    const std::set<std::string> clips = clipsOfTheGame();
    // The splash, the shop's opening, the mission's calls and loops: a short list would mean the
    // walk above missed the scenes.
    ASSERT_GE(clips.size(), 20u);

    std::ostringstream err;
    sdl::SdlSound sound(assets, err);
    ASSERT_TRUE(sound.isOpen());
    std::uint64_t voice = 0;
    for (const std::string& clip : clips) {
        sound.start(++voice, clip, 0.0f, false);
        EXPECT_TRUE(sound.channelOf(voice)) << clip;
    }
    EXPECT_EQ(err.str(), "");
}
