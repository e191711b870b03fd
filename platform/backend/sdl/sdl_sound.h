// sdl_sound.h: the mixer's voices on SDL2_mixer channels. One channel per voice, one-shot clips on
// whichever channel is free; clips load from <assets>/sounds/<clip>.ogg on first use. The channels
// are summed in floating point and the sum goes through the engine's limiter before the device
// turns it into its own format, so however many sounds meet, the output stays under full scale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/limiter.h"
#include "platform/engine/sound_mixer.h"

struct Mix_Chunk;

namespace sdl {

// The mixed output's levels since the device opened, counted on the audio thread. A sample "at
// full scale" is one a 16-bit output would write as its largest value (or beyond, clipped).
struct OutputLevels {
    std::uint64_t frames = 0;          // of all channels, at the device's rate
    std::uint64_t fullScaleInMix = 0;  // samples of the channels' sum at full scale, before the limiter
    std::uint64_t fullScaleOut = 0;    // samples at full scale in what the device was given
    int loudSecondsInMix = 0;          // whole seconds of output with more than kLoudSecond such samples
    int loudSecondsOut = 0;
    float peakInMix = 0;
    float peakOut = 0;
    static constexpr int kLoudSecond = 100;
};

class SdlSound final : public engine::SoundOutput {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kBufferSamples = 1024;  // about 23 ms: a click lands with its button
    static constexpr int kInitialChannels = 16;

    // Opens the audio device. When none opens, the dummy driver takes its place with one line on
    // `err`; if even that fails, one line says so and every call is silent. `assets` may be empty
    // (no assets found): every clip is then missing.
    SdlSound(const std::filesystem::path& assets, std::ostream& err);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void start(std::uint64_t voice, const std::string& clip, float volume, bool loop) override;
    void setVolume(std::uint64_t voice, float volume) override;
    void halt(std::uint64_t voice) override;
    void playOneShot(const std::string& clip, float volume) override;
    // Panned by the angle and softened by the distance through SDL2_mixer's position effect.
    void playOneShotAt(const std::string& clip, float volume, float angle, float distance) override;

    bool isOpen() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), empty when closed.
    std::string driver() const;
    int channelCount() const { return channels_; }
    std::size_t voiceCount() const { return voices_.size(); }
    std::optional<int> channelOf(std::uint64_t voice) const;
    // Where a clip's file is looked for.
    std::filesystem::path clipPath(const std::string& clip) const;
    // What the output has sounded like so far (a copy).
    OutputLevels levels() const;
    // Seconds of sound the device has been given so far.
    double mixedSeconds() const;
    // Whether the channels' sum reaches the limiter (a device opened in floating point).
    bool limiting() const { return limiter_.has_value(); }

    // Volume 0..1 to SDL2_mixer's 0..128.
    static int mixVolume(float volume);
    // Metres to SDL2_mixer's distance 0 (beside the listener) .. 255 (at the edge of hearing).
    static int mixDistance(float metres);
    static constexpr float kHearingRange = 90.0f;  // metres: a shot across the largest compound

private:
    bool openDevice();
    void closeDevice();
    static void postMix(void* self, std::uint8_t* stream, int bytes);
    void limitAndCount(float* samples, std::size_t count);
    Mix_Chunk* chunk(const std::string& clip);
    int freeChannel();
    int playOn(const std::string& clip, float volume);

    std::filesystem::path sounds_;
    std::ostream& err_;
    bool audioInit_ = false;
    bool open_ = false;
    int channels_ = 0;
    std::map<std::uint64_t, int> voices_;       // voice -> its channel
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable, already reported

    // Touched by the audio thread only, inside the device's callback.
    std::optional<engine::Limiter> limiter_;
    int rate_ = kFrequency;
    int outChannels_ = 2;
    std::uint64_t secondFrames_ = 0;
    std::uint64_t secondInMix_ = 0;
    std::uint64_t secondOut_ = 0;
    // Shared with the game thread.
    mutable std::mutex levelsLock_;
    OutputLevels levels_;
};

}  // namespace sdl
