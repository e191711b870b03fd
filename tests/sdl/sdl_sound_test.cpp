// SDL2_mixer output on the dummy driver: channels per voice, missing clips, the fallback.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/backend/sdl/asset_paths.h"
#include "platform/backend/sdl/sdl_sound.h"

namespace fs = std::filesystem;
using sdl::SdlSound;

namespace {

// SQUAD_SOURCE_DIR wins when it is set, without a check that the folder exists. Otherwise the
// backend's own search decides, and a search that finds nothing gives an empty path.
fs::path assets() {
    if (const char* source = std::getenv("SQUAD_SOURCE_DIR")) return fs::path(source) / "assets";
    return sdl::findAssetDir(static_cast<const char*>(nullptr)).value_or(fs::path());
}

// Counts newline characters, so a message without a closing newline adds nothing to the count.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class SdlSoundTest : public ::testing::Test {
protected:
    // Runs before each test, which puts the dummy driver back after a test that named another one.
    // The error stream is new each time as well, because the framework builds a fresh fixture per
    // test.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    std::ostringstream err;
};

}  // namespace

TEST_F(SdlSoundTest, EachVoiceHasItsOwnChannelAndChannelsGrowWhenAllAreTaken) {
    SdlSound sound(assets(), err);
    ASSERT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.driver(), "dummy");
    EXPECT_EQ(sound.channelCount(), SdlSound::kInitialChannels);

    // More than double the initial count, so channels must be added while the earlier voices still
    // hold theirs.
    const int voices = SdlSound::kInitialChannels * 2 + 3;
    std::set<int> channels;
    for (int v = 1; v <= voices; ++v) {
        sound.start(static_cast<std::uint64_t>(v), "breath", 0.5f, true);
        ASSERT_TRUE(sound.channelOf(static_cast<std::uint64_t>(v))) << "voice " << v;
        // The set drops duplicates, so its size equals the number of voices only if no two of them
        // share a channel.
        channels.insert(*sound.channelOf(static_cast<std::uint64_t>(v)));
    }
    EXPECT_EQ(static_cast<int>(channels.size()), voices);
    EXPECT_GE(sound.channelCount(), voices);
    EXPECT_EQ(sound.voiceCount(), static_cast<std::size_t>(voices));

    // A restart stays on its channel; a halted voice frees its channel for the next one.
    const int third = *sound.channelOf(3);
    sound.start(3, "footsteps_run", 1.0f, true);
    EXPECT_EQ(sound.channelOf(3), third);
    sound.setVolume(3, 0.25f);
    sound.halt(3);
    sound.halt(3);  // twice, or a voice never started: nothing happens
    sound.halt(999);
    EXPECT_FALSE(sound.channelOf(3));
    sound.start(1000, "breath", 1.0f, true);
    EXPECT_EQ(sound.channelOf(1000), third);
    for (int i = 0; i < 8; ++i) sound.playOneShot("click", 1.0f);
    // A clip that fails to load prints a line, so an empty stream also shows that breath,
    // footsteps_run and click were all found.
    EXPECT_EQ(err.str(), "");
}

TEST_F(SdlSoundTest, AMissingClipIsOneLineNamingTheFileAndPlaysSilence) {
    SdlSound sound(assets(), err);
    ASSERT_TRUE(sound.isOpen());
    sound.start(1, "no_such_clip", 1.0f, true);
    sound.start(2, "no_such_clip", 1.0f, false);
    sound.playOneShot("no_such_clip", 1.0f);
    sound.setVolume(1, 0.5f);
    sound.halt(1);
    // Three requests for the same absent clip give one line: the report is made once for the name,
    // not once for each play.
    EXPECT_EQ(lines(err.str()), 1) << err.str();
    EXPECT_NE(err.str().find(sound.clipPath("no_such_clip").string()), std::string::npos) << err.str();
    // Voices 1 and 2 were started without a clip to play, so neither is counted, and the volume
    // change and halt on voice 1 pass without effect.
    EXPECT_EQ(sound.voiceCount(), 0u);

    // A voice restarted onto a missing clip does not keep playing the old one.
    sound.start(3, "click", 1.0f, true);
    ASSERT_TRUE(sound.channelOf(3));
    sound.start(3, "no_such_clip", 1.0f, true);
    EXPECT_FALSE(sound.channelOf(3));

    // Names that would leave the sounds folder are refused the same way.
    sound.start(4, "../assets/sounds/click", 1.0f, false);
    EXPECT_FALSE(sound.channelOf(4));
    // Two lines for five failed requests: one for no_such_clip, asked for four times by now, and
    // one for the name with "..".
    EXPECT_EQ(lines(err.str()), 2) << err.str();
}

TEST_F(SdlSoundTest, AnUnreadableClipAndNoAssetsFolderAreOneLineEach) {
    const fs::path dir = fs::temp_directory_path() / ("squad_sounds_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    { std::ofstream(dir / "sounds" / "broken.ogg") << "not a sound"; }
    {
        // The inner block closes this output before its folder is removed and before the second
        // output below is opened.
        SdlSound sound(dir, err);
        sound.start(1, "broken", 1.0f, false);
        sound.playOneShot("broken", 1.0f);
        EXPECT_EQ(sound.voiceCount(), 0u);
        EXPECT_EQ(lines(err.str()), 1) << err.str();
        EXPECT_NE(err.str().find("broken.ogg"), std::string::npos) << err.str();
    }
    fs::remove_all(dir);

    // A stream of its own, since err already holds the line about broken.ogg and would spoil the
    // count.
    std::ostringstream noAssets;
    SdlSound sound(fs::path(), noAssets);
    sound.playOneShot("click", 1.0f);
    sound.playOneShot("click", 1.0f);
    // Opening without a folder and playing twice add up to one line, not one for each sound.
    EXPECT_EQ(lines(noAssets.str()), 1) << noAssets.str();
}

TEST_F(SdlSoundTest, WhenNoDeviceOpensTheDummyDriverTakesOverWithOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // The driver's name is read while the output opens, so the variable has to be changed before
    // this object is built.
    SdlSound sound(assets(), err);
    EXPECT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.driver(), "dummy");
    EXPECT_EQ(lines(err.str()), 1) << err.str();
    EXPECT_NE(err.str().find("dummy"), std::string::npos) << err.str();
    // The fallback must be a working output: a clip that exists still gets a channel.
    sound.start(1, "click", 1.0f, false);
    EXPECT_TRUE(sound.channelOf(1));
}

// The device's own clock drives this one: it waits (a fraction of a second) for the audio
// thread to mix what was started, then reads what went out.
TEST_F(SdlSoundTest, ManyLoudSoundsAtOnceReachTheDeviceUnderFullScale) {
    SdlSound sound(assets(), err);
    ASSERT_TRUE(sound.isOpen());
    ASSERT_TRUE(sound.limiting()) << err.str();
    // Odd turns play the magnum and even turns the machine gun, five of each, all at full volume
    // so that their sum overshoots.
    for (int i = 0; i < 10; ++i) sound.playOneShot(i % 2 ? "shot_magnum" : "shot_machine_gun", 1.0f);
    sound.start(1, "all_enemies_down", 1.0f, false);
    // The target is taken after everything has been started, so reaching it means 0.4 seconds of
    // mixing took place with these sounds queued.
    const double until = sound.mixedSeconds() + 0.4;
    // At most 300 waits of 10 ms, about 3 seconds, so a stalled audio thread fails the next check
    // instead of hanging the test.
    for (int waited = 0; sound.mixedSeconds() < until && waited < 300; ++waited) SDL_Delay(10);
    ASSERT_GE(sound.mixedSeconds(), until) << "the audio thread mixed nothing";
    const sdl::OutputLevels l = sound.levels();
    // The level before limiting must pass full scale; otherwise the output checks below would hold
    // even if the limiter did nothing.
    EXPECT_GT(l.peakInMix, 1.0f) << "ten shots at once sum past full scale";
    EXPECT_GT(l.fullScaleInMix, 0u);
    EXPECT_EQ(l.fullScaleOut, 0u);
    EXPECT_LE(l.peakOut, 0.95f);
    // The lower bound catches a limiter that meets the ceiling by turning the sound almost off.
    EXPECT_GT(l.peakOut, 0.6f) << "limited, not silenced";
    EXPECT_EQ(err.str(), "");
}

TEST(SdlSoundVolume, ZeroToOneMapsOntoTheMixersScale) {
    struct Case {
        float in;
        int out;
    };
    // The scale is 0 to 128, so 0.25 gives 0.25 x 128 = 32. Input outside the range is clamped: -1
    // becomes 0 and 2 becomes 128. A very small volume, 0.001 x 128 = 0.128, ends as 0.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 128}, Case{0.5f, 64}, Case{-1.0f, 0}, Case{2.0f, 128},
                          Case{0.001f, 0}, Case{0.25f, 32}})
        EXPECT_EQ(SdlSound::mixVolume(c.in), c.out) << c.in;
}
