// The menus' track goes on across the menu screens, the mission's starts with the briefing, and
// the results fade it out; the mixer hears one voice of each, started once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/sound_mixer.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/music.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace {

namespace names = progress::scenes;
using scenes::MusicPlayer;

// Counts the starts of each clip and the voices halted.
class CountingOutput : public engine::SoundOutput {
public:
    // Counts only go up and halt() leaves them alone, so a clip that was stopped and begun again
    // shows as 2.
    std::map<std::string, int> starts;
    // Keyed by voice, not by clip, so two voices of one clip stay apart and halting one leaves the
    // other audible to hears().
    std::map<std::uint64_t, std::string> playing;
    std::map<std::uint64_t, float> volume;
    void start(std::uint64_t voice, const std::string& clip, float v, bool) override {
        ++starts[clip];
        playing[voice] = clip;
        volume[voice] = v;
    }
    void setVolume(std::uint64_t voice, float v) override { volume[voice] = v; }
    void halt(std::uint64_t voice) override { playing.erase(voice); }
    // One-shots are dropped, so button clicks never show up in starts or hears().
    void playOneShot(const std::string&, float) override {}
    // The map is keyed by voice, so finding a clip means walking through the voices still playing.
    bool hears(const std::string& clip) const {
        for (const auto& [voice, c] : playing)
            if (c == clip) return true;
        return false;
    }
};

// Runs the world and the mixer in step: the mixer syncs after every frame, so what out has
// recorded is up to date whenever seconds() returns.
struct Game {
    engine::World world;
    engine::SoundMixer mixer;
    CountingOutput out;

    Game() {
        world.errorSink = [](const std::string&) {};
        scenes::registerGameScenes(world);
    }
    // Measured in unscaled time, so it still ends if a scene slows or stops the game clock. Only
    // whole frames are run: 0.5 s takes 15 of them, or one more through rounding.
    void seconds(double s) {
        const double until = world.time().unscaledTime + s;
        while (world.time().unscaledTime < until) {
            world.runFrame(1.0 / 30);
            mixer.sync(world, out);
        }
    }
    // The load is only requested here and happens during the frames that follow, so settle must
    // cover it as well as the wait. The assertion on failure leaves this helper, not the calling
    // test.
    void load(std::string_view scene, double settle = 1.0) {
        world.loadScene(scene, engine::LoadMode::Waiting);
        seconds(settle);
        ASSERT_EQ(world.activeScene()->name(), scene);
    }
    MusicPlayer& music() { return MusicPlayer::of(world); }
};

}  // namespace

TEST(Music, TheMenuTrackGoesOnAcrossTheMenusAndTheMissionsStartsWithTheBriefing) {
    Game g;
    g.world.loadSceneNow(names::Splash);
    g.seconds(0.5);
    EXPECT_EQ(g.music().track(), "");  // the splash keeps its own sting

    g.load(names::GunSelection, 2.0);
    EXPECT_EQ(g.music().track(), scenes::kMenuTrack);
    // Baselines taken before the menus change: a restart would raise the count, and a jump back to
    // the top would show in the time.
    const int plays = g.music().source()->playCount();
    const float into = g.music().source()->playTime();
    EXPECT_GT(into, 1.5f);
    // Going back and forth covers both directions, including a return to a screen visited before.
    for (std::string_view menu : {names::LevelSelection, names::GunSelection, names::LevelSelection}) {
        SCOPED_TRACE(menu);
        g.load(menu);
        EXPECT_EQ(g.music().track(), scenes::kMenuTrack);
        EXPECT_EQ(g.music().source()->playCount(), plays);  // not started again
    }
    // Three loads of 1 s each add about 3 s, and 2.5 leaves some slack. A track restarted by the
    // last load would stand at about 1 s.
    EXPECT_GT(g.music().source()->playTime(), into + 2.5f);  // it played on through the loads
    // The source's own count is checked above; this is the mixer's side, which must not start a
    // second voice either.
    EXPECT_EQ(g.out.starts[std::string(scenes::kMenuTrack)], 1);
    EXPECT_TRUE(g.out.hears(std::string(scenes::kMenuTrack)));

    g.world.settings().writeInt(progress::keys::Level, 2);
    g.world.settings().writeInt(progress::keys::Vehicle, 1);
    // The short settle keeps the briefing on screen, so the track is checked before play begins.
    g.load(names::GamePlay, 0.5);  // level 2 opens on the briefing
    EXPECT_TRUE(test_support::onlyObject(g.world, "objectivepanel").activeInHierarchy());
    EXPECT_EQ(g.music().track(), scenes::kMissionTrack);
    EXPECT_TRUE(g.out.hears(std::string(scenes::kMissionTrack)));
    EXPECT_FALSE(g.out.hears(std::string(scenes::kMenuTrack)));
    EXPECT_EQ(g.music().source()->category, engine::SoundCategory::Music);

    g.load(names::GameOver, 0.5);
    EXPECT_TRUE(g.music().fadingOut());
    EXPECT_LT(g.music().source()->volume, 0.7f);
    // A whole fade length on top of the 0.5 s already run, so the fade is certain to be over.
    g.seconds(MusicPlayer::kFadeOutSeconds);
    EXPECT_EQ(g.music().track(), "");
    EXPECT_FALSE(g.out.hears(std::string(scenes::kMissionTrack)));

    g.load(names::LevelSelection);  // back to the menus: their track from the top
    EXPECT_EQ(g.music().track(), scenes::kMenuTrack);
    // One start in the shop and one now, since the mission's track replaced it in between.
    EXPECT_EQ(g.out.starts[std::string(scenes::kMenuTrack)], 2);
}

TEST(Music, TheTutorialsIntroPlaysItsOwnThemeAndTheMissionsWaitsForTheBriefing) {
    Game g;
    g.world.loadSceneNow(names::LevelSelection);
    g.seconds(1.0);
    ASSERT_EQ(g.music().track(), scenes::kMenuTrack);
    // Level 1 opens on the intro object asserted below, where level 2 opens on the briefing.
    g.world.settings().writeInt(progress::keys::Level, 1);
    g.world.settings().writeInt(progress::keys::Vehicle, 1);
    g.load(names::GamePlay, 0.5);
    ASSERT_TRUE(test_support::onlyObject(g.world, "startscene").activeInHierarchy());
    EXPECT_TRUE(g.music().fadingOut());
    g.seconds(MusicPlayer::kFadeOutSeconds);
    EXPECT_EQ(g.music().track(), "");
    EXPECT_TRUE(g.out.hears("intro_theme"));
    // Stronger than hears(): no entry means the clip was never started at any point. count() also
    // avoids the entry that operator[] would add.
    EXPECT_EQ(g.out.starts.count(std::string(scenes::kMissionTrack)), 0u);
}

TEST(Music, ACueForTheTrackPlayingChangesNothingAndAnotherCancelsAFade) {
    Game g;
    g.world.loadSceneNow(names::Splash);
    MusicPlayer& music = g.music();
    EXPECT_EQ(&MusicPlayer::of(g.world), &music);  // one player per world
    music.cue("");                                 // nothing playing: nothing to fade
    EXPECT_FALSE(music.fadingOut());
    music.cue(scenes::kMenuTrack);
    g.seconds(0.5);
    const int plays = music.source()->playCount();
    music.cue(scenes::kMenuTrack);
    EXPECT_EQ(music.source()->playCount(), plays);
    music.cue("");
    // Must be shorter than the fade, or the track would already have ended and the next cue would
    // be a fresh start.
    g.seconds(0.5);
    EXPECT_TRUE(music.fadingOut());
    music.cue(scenes::kMenuTrack);  // back before the fade ended: on at full, not restarted
    EXPECT_FALSE(music.fadingOut());
    // Read with no frame in between, so the volume has to jump back at once rather than climb.
    EXPECT_EQ(music.source()->volume, 1.0f);
    EXPECT_EQ(music.source()->playCount(), plays);
    music.cue(scenes::kMissionTrack);
    // A different track starts at once on the same source, without waiting for a fade, so its
    // count rises by one.
    EXPECT_EQ(music.source()->playCount(), plays + 1);
    EXPECT_EQ(music.track(), scenes::kMissionTrack);
}
