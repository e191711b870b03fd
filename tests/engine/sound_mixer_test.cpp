// The mixer follows the sources' state after each frame: what starts, restarts, halts and how loud.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/sound_mixer.h"
#include "platform/engine/world.h"

using namespace engine;

namespace {

// Writes every call as one line; voices by their key, volumes to three places.
class RecordingOutput : public SoundOutput {
public:
    // Kept in the order the mixer made the calls. The tests compare whole lists, so a change in
    // that order fails them too.
    std::vector<std::string> calls;

    void start(std::uint64_t voice, const std::string& clip, float volume, bool loop) override {
        calls.push_back("start " + key(voice) + " " + clip + " " + level(volume) + (loop ? " loop" : " once"));
    }
    void setVolume(std::uint64_t voice, float volume) override {
        calls.push_back("volume " + key(voice) + " " + level(volume));
    }
    void halt(std::uint64_t voice) override { calls.push_back("halt " + key(voice)); }
    void playOneShot(const std::string& clip, float volume) override {
        calls.push_back("shot " + clip + " " + level(volume));
    }
    // Hands over the lines and empties the list, so a check sees just the calls made since the
    // previous take().
    std::vector<std::string> take() {
        auto out = calls;
        calls.clear();
        return out;
    }

    // Static, so that expected lines can be built from a source without an output at hand.
    static std::string key(std::uint64_t voice) { return "#" + std::to_string(voice); }
    // Three places absorb float rounding, so 0.8 x 0.25 reads "0.200". A volume from 0 to 1 needs
    // six bytes with the terminator, and snprintf cuts longer text rather than overrunning the
    // buffer.
    static std::string level(float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
        return text;
    }
};

// A voice is known by its source's serial, not by the object's name, which several sources may
// share.
std::string key(const AudioSource& s) { return RecordingOutput::key(s.serial()); }

// Gives the source a clip of its own but does not play it. The length matters where a test runs
// past the end: the default 1 s is 60 of MixerWorld's frames.
AudioSource& addSource(Scene& scene, const std::string& name, const std::string& clip, float seconds = 1.0f) {
    auto& s = scene.create(name).addComponent<AudioSource>();
    s.clip = std::make_shared<AudioClip>(AudioClip{clip, seconds});
    return s;
}

// Two scenes whose builders the test fills in; scene "One" is loaded when the test calls load().
struct MixerWorld {
    World world;
    SoundMixer mixer;
    RecordingOutput out;
    // The empty defaults let a scene load without a builder; calling an empty std::function would
    // throw.
    std::function<void(Scene&)> buildOne = [](Scene&) {};
    std::function<void(Scene&)> buildTwo = [](Scene&) {};

    MixerWorld() {
        // Unity gains, so the figures read as the sources' own; the mix by category has its own test.
        for (std::size_t c = 0; c < kSoundCategoryCount; ++c) world.audio().setCategoryGain(SoundCategory(c), 1);
        world.registerScene("One", 0, [this](Scene& s) { buildOne(s); });
        world.registerScene("Two", 1, [this](Scene& s) { buildTwo(s); });
        world.loadSceneNow("One");
    }
    Scene& scene() { return *world.activeScene(); }
    // One frame as a backend runs it: the frame, then the mixer made to match.
    std::vector<std::string> frame() {
        world.runFrame(1.0 / 60);
        mixer.sync(world, out);
        return out.take();
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(SoundMixer, WhatHappensInsideOneFrameCountsOnlyByItsOutcome) {
    MixerWorld m;
    auto& shown = addSource(m.scene(), "shown", "blast");
    shown.playOnEnable = true;
    shown.gameObject().hide();
    auto& played = addSource(m.scene(), "played", "click");
    // The result is dropped: this frame only settles the starting state, with one source hidden
    // and the other not playing.
    m.frame();

    // Shown (which plays it) and hidden again, played and stopped again: neither is heard.
    shown.gameObject().show();
    shown.gameObject().hide();
    played.play();
    played.stop();
    EXPECT_EQ(m.frame(), Calls{});
    // An empty call list alone would not reveal a voice that the mixer tracks but has not
    // reported.
    EXPECT_EQ(m.mixer.voiceCount(), 0u);

    // Shown and left shown: heard.
    shown.gameObject().show();
    EXPECT_EQ(m.frame(), (Calls{"start " + key(shown) + " blast 1.000 once"}));
}

TEST(SoundMixer, PlayingAgainRestartsTheVoiceAndNothingElseDoes) {
    MixerWorld m;
    // At 5 s the clip outlasts the handful of frames here, so no start or halt can come from its
    // ending.
    auto& s = addSource(m.scene(), "sfx", "typing", 5.0f);
    s.play();
    EXPECT_EQ(m.frame(), (Calls{"start " + key(s) + " typing 1.000 once"}));
    EXPECT_EQ(m.frame(), Calls{});

    // A new play() on a source that already plays sends another start under the same key with no
    // halt before it, so an output has to take a start for a voice it knows as a restart.
    s.play();
    EXPECT_EQ(m.frame(), (Calls{"start " + key(s) + " typing 1.000 once"}));

    // Stopped and played again within one frame: still a restart, never a halt.
    s.stop();
    s.play();
    EXPECT_EQ(m.frame(), (Calls{"start " + key(s) + " typing 1.000 once"}));

    // Handed another clip while playing: the new clip from the beginning.
    s.clip = std::make_shared<AudioClip>(AudioClip{"ready", 5.0f});
    EXPECT_EQ(m.frame(), (Calls{"start " + key(s) + " ready 1.000 once"}));
    EXPECT_EQ(m.mixer.voiceCount(), 1u);
}

TEST(SoundMixer, AVoiceHaltsWhenItsSourceStopsOrGoes) {
    struct Case {
        const char* name;
        // The change under test. It may touch only the source it is given, because the other one
        // has to play on.
        std::function<void(AudioSource&)> act;
    };
    const std::vector<Case> cases = {
        {"stopped", [](AudioSource& s) { s.stop(); }},
        {"object hidden", [](AudioSource& s) { s.gameObject().hide(); }},
        {"parent hidden", [](AudioSource& s) { s.gameObject().parent()->hide(); }},
        {"component disabled", [](AudioSource& s) { s.setEnabled(false); }},
        {"object destroyed", [](AudioSource& s) { s.gameObject().destroy(); }},
        {"component destroyed", [](AudioSource& s) { s.destroy(); }},
        {"clip taken away", [](AudioSource& s) { s.clip = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixerWorld m;
        GameObject& holder = m.scene().create("holder");
        auto& s = addSource(m.scene(), "sfx", "breath");
        // Only this source sits under the holder, so hiding the parent silences it and leaves the
        // other source alone.
        s.gameObject().setParent(&holder);
        // Both sources loop, so a halt can come only from the change and not from a clip running
        // out.
        s.loop = true;
        auto& other = addSource(m.scene(), "other", "footsteps_run");
        other.loop = true;
        s.play();
        other.play();
        ASSERT_EQ(m.frame().size(), 2u);

        // Taken before the change: two of the cases destroy the source, and s may not be read once
        // the frame has run.
        const std::string voice = key(s);
        c.act(s);
        EXPECT_EQ(m.frame(), (Calls{"halt " + voice}));
        EXPECT_EQ(m.mixer.voiceCount(), 1u);  // the other source plays on
        // The halt is sent once; a voice that is gone is not reported again in later frames.
        EXPECT_EQ(m.frame(), Calls{});
    }
}

TEST(SoundMixer, LoadingASceneHaltsTheOldScenesVoicesButNotTheKeptOnes) {
    MixerWorld m;
    auto& old = addSource(m.scene(), "music", "splash_theme");
    old.loop = true;
    old.play();
    auto& kept = addSource(m.scene(), "kept", "battlefield_ambience");
    kept.loop = true;
    // Takes the object out of the load's reach, so its voice must run through the change of scene
    // untouched.
    kept.gameObject().keepAcrossLoads();
    kept.play();
    m.frame();

    AudioSource* fresh = nullptr;
    // Captures fresh by reference and runs during the load, so both have to outlive the frame that
    // carries it out.
    m.buildTwo = [&](Scene& s) {
        // Same object name as the old scene's source: still another voice.
        fresh = &addSource(s, "music", "intro_theme");
        fresh->playOnEnable = true;
    };
    // The old source goes with its scene, so its key is saved while it can still be read.
    const std::string oldVoice = key(old);
    m.world.loadScene("Two", LoadMode::Waiting);
    Calls calls = m.frame();
    // An ASSERT, because the next line dereferences the pointer and must not run if the builder
    // was not called.
    ASSERT_NE(fresh, nullptr);
    // The new voice starts before the old one halts. The kept source is missing from the list
    // because it is neither restarted nor halted; it and the new one make up the two voices
    // counted below.
    EXPECT_EQ(calls, (Calls{"start " + key(*fresh) + " intro_theme 1.000 once", "halt " + oldVoice}));
    EXPECT_EQ(m.mixer.voiceCount(), 2u);
}

TEST(SoundMixer, VolumeIsTheSourcesTimesMasterTimesDuckAndNothingWhenMuted) {
    struct Case {
        float source;
        bool mute;
        float master;
        float duck;
        // Text as level() prints it. Source 0.5 with master 0.5 gives "0.250"; source 3 and duck 4
        // each count as 1 and give "1.000".
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1.0f, false, 1.0f, 1.0f, "1.000"},  {0.5f, false, 1.0f, 1.0f, "0.500"}, {0.5f, false, 0.5f, 1.0f, "0.250"},
        {0.8f, false, 1.0f, 0.25f, "0.200"}, {1.0f, true, 1.0f, 1.0f, "0.000"},  {1.0f, false, 0.0f, 1.0f, "0.000"},
        {3.0f, false, 1.0f, 4.0f, "1.000"},  // out-of-range figures are clamped, never amplified
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("expected ") + c.expected);
        MixerWorld m;
        auto& s = addSource(m.scene(), "sfx", "click");
        s.volume = c.source;
        s.mute = c.mute;
        // All factors are set before the first sync, so the result arrives in the start call
        // itself and no volume call follows. A source at 0.000 is still started, so it holds a
        // voice that a later volume call can raise.
        m.world.audio().setMasterVolume(c.master);
        m.mixer.setDuck(c.duck);
        s.play();
        EXPECT_EQ(m.frame(), (Calls{"start " + key(s) + " click " + c.expected + " once"}));
    }
}

TEST(SoundMixer, VolumeChangesApplyOnceWithoutRestarting) {
    MixerWorld m;
    auto& s = addSource(m.scene(), "_cam", "battlefield_ambience");
    s.loop = true;
    s.play();
    m.frame();

    s.mute = true;  // the pause panel mutes the battle
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(s) + " 0.000"}));
    EXPECT_EQ(m.frame(), Calls{});
    s.mute = false;
    // Unmuting and ducking fall in the same frame, so the mixer sends one call with the final 1 x
    // 1 x 0.5 = 0.500.
    m.mixer.setDuck(0.5f);  // an advert card comes up
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(s) + " 0.500"}));
    // The product is now 1 x 0.5 x 1 = 0.5, equal to the level sent last, so it is the result that
    // gets compared and not the factors.
    m.world.audio().setMasterVolume(0.5f);
    m.mixer.setDuck(1.0f);
    EXPECT_EQ(m.frame(), Calls{});  // the same loudness reached another way: no call
}

TEST(SoundMixer, SourcesOnObjectsOfOneNameAreTwoVoices) {
    MixerWorld m;
    auto& a = addSource(m.scene(), "blast", "blast");
    auto& b = addSource(m.scene(), "blast", "blast");
    a.play();
    b.play();
    // Equal serials would give both voices one key, and the lines below could not tell them apart.
    ASSERT_NE(a.serial(), b.serial());
    EXPECT_EQ(m.frame(), (Calls{"start " + key(a) + " blast 1.000 once", "start " + key(b) + " blast 1.000 once"}));
    b.stop();
    EXPECT_EQ(m.frame(), (Calls{"halt " + key(b)}));
}

TEST(SoundMixer, OneShotsAreDrainedOnceAtTheirVolume) {
    MixerWorld m;
    auto& s = addSource(m.scene(), "source", "click");
    auto shot = std::make_shared<AudioClip>(AudioClip{"checkpoint_click", 0.3f});
    m.world.audio().setMasterVolume(0.5f);
    s.playOneShot(shot, 1.0f);
    // Same clip, same source, same frame: the two shots stay separate, at 1.0 x 0.5 and 0.5 x 0.5.
    // The source itself is not playing and so gets no voice.
    s.playOneShot(shot, 0.5f);
    EXPECT_EQ(m.frame(), (Calls{"shot checkpoint_click 0.500", "shot checkpoint_click 0.250"}));
    EXPECT_EQ(m.frame(), Calls{});

    // A silenced game spends no channel on them, and they do not wait for the sound to return.
    m.world.audio().setMasterVolume(0);
    s.playOneShot(shot, 1.0f);
    EXPECT_EQ(m.frame(), Calls{});
    m.world.audio().setMasterVolume(1);
    EXPECT_EQ(m.frame(), Calls{});
}

TEST(SoundMixer, ALoopingSourceKeepsOneVoiceWhileAOneOffEndsWithItsClip) {
    MixerWorld m;
    auto& loop = addSource(m.scene(), "timewarning", "time_warning", 0.1f);
    loop.loop = true;
    auto& once = addSource(m.scene(), "jump", "jump", 0.1f);
    loop.play();
    once.play();
    Calls all;
    // 30 frames of 1/60 s are 0.5 s, five times the clip's length. Gathering all calls leaves open
    // in which frame the one-off ends, while a second start of the loop would still show.
    for (int i = 0; i < 30; ++i)
        for (const std::string& c : m.frame()) all.push_back(c);
    EXPECT_EQ(all, (Calls{"start " + key(loop) + " time_warning 1.000 loop", "start " + key(once) + " jump 1.000 once",
                          "halt " + key(once)}));
}

TEST(SoundMixer, HaltAllSilencesEveryVoice) {
    MixerWorld m;
    auto& a = addSource(m.scene(), "a", "breath");
    auto& b = addSource(m.scene(), "b", "footsteps_run");
    a.play();
    b.play();
    m.frame();
    // Clears the voices and tells the output, but leaves the sources as they are.
    m.mixer.haltAll(m.out);
    // Read straight from the output, because frame() would sync first and start both voices again.
    EXPECT_EQ(m.out.take(), (Calls{"halt " + key(a), "halt " + key(b)}));
    EXPECT_EQ(m.mixer.voiceCount(), 0u);
    // The sources still play: the next sync brings them back.
    EXPECT_EQ(m.frame().size(), 2u);
}

TEST(SoundMixer, EachCategoryIsHeardAtItsOwnGain) {
    {
        // A fresh world leaves headroom in every category, and the calls stand above the rest.
        World fresh;
        const AudioSystem& a = fresh.audio();
        for (std::size_t c = 0; c < kSoundCategoryCount; ++c) EXPECT_LT(a.categoryGain(SoundCategory(c)), 1.0f);
        EXPECT_GT(a.categoryGain(SoundCategory::Voices), a.categoryGain(SoundCategory::Effects));
        EXPECT_LE(a.categoryGain(SoundCategory::Ambience), a.categoryGain(SoundCategory::Effects));
    }
    MixerWorld m;
    AudioSystem& audio = m.world.audio();
    audio.setMasterVolume(0.5f);
    audio.setCategoryGain(SoundCategory::Effects, 0.5f);
    audio.setCategoryGain(SoundCategory::Voices, 0.75f);
    audio.setCategoryGain(SoundCategory::Ambience, 0.4f);
    auto& gun = addSource(m.scene(), "gun", "shot_pistol");
    auto& call = addSource(m.scene(), "gogogo", "go_go_go");
    call.category = SoundCategory::Voices;
    auto& battle = addSource(m.scene(), "_cam", "battlefield_ambience");
    battle.category = SoundCategory::Ambience;
    battle.loop = true;
    for (AudioSource* s : {&gun, &call, &battle}) {
        s->volume = 0.8f;
        s->play();
    }
    // One-shots: from a source in its category, and from the kits (effects unless they say).
    call.playOneShot(std::make_shared<AudioClip>(AudioClip{"enemy_down", 1}), 1.0f);
    audio.playOneShot("reload", 1.0f);
    audio.playOneShotAt("intro_theme", 1.0f, {0, 0, 5}, SoundCategory::Ambience);
    EXPECT_EQ(m.frame(),
              (Calls{"start " + key(gun) + " shot_pistol 0.200 once", "start " + key(call) + " go_go_go 0.300 once",
                     "start " + key(battle) + " battlefield_ambience 0.160 loop", "shot enemy_down 0.375",
                     "shot reload 0.250", "shot intro_theme 0.200"}));

    // A category turned down reaches its voices already playing, and only them.
    audio.setCategoryGain(SoundCategory::Voices, 0.25f);
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(call) + " 0.100"}));

    // Out-of-range gains are clamped: never louder than unity, and a bad figure is silence.
    struct Case {
        float gain;
        const char* heard;
    };
    for (const Case& c : {Case{3.0f, "0.400"}, Case{-1.0f, "0.000"}, Case{std::nanf(""), "0.000"}}) {
        SCOPED_TRACE(c.gain);
        audio.setCategoryGain(SoundCategory::Ambience, c.gain);
        EXPECT_EQ(m.frame(), (Calls{"volume " + key(battle) + " " + c.heard}));
        audio.setCategoryGain(SoundCategory::Ambience, 0.4f);
        m.frame();
    }
    // A silenced category spends no channel on its one-shots.
    audio.setCategoryGain(SoundCategory::Effects, 0);
    audio.playOneShot("reload", 1.0f);
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(gun) + " 0.000"}));
}

TEST(SoundMixer, MusicHasAGainOfItsOwnAndSoundOffSilencesIt) {
    {
        // Music starts under the calls and the effects, and is heard.
        World fresh;
        const float music = fresh.audio().categoryGain(SoundCategory::Music);
        EXPECT_GT(music, 0.0f);
        EXPECT_LT(music, fresh.audio().categoryGain(SoundCategory::Effects));
        EXPECT_EQ(categoryName(SoundCategory::Music), "music");
    }
    MixerWorld m;
    AudioSystem& audio = m.world.audio();
    auto& track = addSource(m.scene(), "music", "menu_theme", 40);
    track.category = SoundCategory::Music;
    track.loop = true;
    auto& bed = addSource(m.scene(), "_cam", "battlefield_ambience");
    bed.category = SoundCategory::Ambience;
    bed.loop = true;
    track.play();
    bed.play();
    audio.setCategoryGain(SoundCategory::Music, 0.4f);
    EXPECT_EQ(m.frame(), (Calls{"start " + key(track) + " menu_theme 0.400 loop",
                                "start " + key(bed) + " battlefield_ambience 1.000 loop"}));
    // Turned down on its own: the ambience keeps its level.
    audio.setCategoryGain(SoundCategory::Music, 0.1f);
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(track) + " 0.100"}));
    // Ducked under an advert like everything else.
    m.mixer.setDuck(0.5f);
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(track) + " 0.050", "volume " + key(bed) + " 0.500"}));
    m.mixer.setDuck(1);
    // SOUND OFF is the master volume at 0: the music goes silent with the rest, and comes back.
    audio.setMasterVolume(0);
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(track) + " 0.000", "volume " + key(bed) + " 0.000"}));
    audio.playOneShot("mission_theme", 1.0f, SoundCategory::Music);
    EXPECT_EQ(m.frame(), Calls{});  // not even a one-shot of it
    audio.setMasterVolume(1);
    EXPECT_EQ(m.frame(), (Calls{"volume " + key(track) + " 0.100", "volume " + key(bed) + " 1.000"}));
}
