// sdl_sound.h: the mixer's voices on SDL2_mixer channels. One channel per voice, one-shot clips on
// whichever channel is free; clips load from <assets>/sounds/<clip>.ogg on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/engine/sound_mixer.h"

struct Mix_Chunk;

namespace sdl {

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

    // Volume 0..1 to SDL2_mixer's 0..128.
    static int mixVolume(float volume);
    // Metres to SDL2_mixer's distance 0 (beside the listener) .. 255 (at the edge of hearing).
    static int mixDistance(float metres);
    static constexpr float kHearingRange = 90.0f;  // metres: a shot across the largest compound

private:
    bool openDevice();
    void closeDevice();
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
};

}  // namespace sdl
