// sdl_sound.cpp: SDL2_mixer behind the mixer's voices.
#include "platform/backend/sdl/sdl_sound.h"

#include "platform/backend/sdl/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>

namespace sdl {

namespace {

// The game's clip names are plain words; anything that could walk out of the sounds folder is
// treated as a missing clip.
bool plainName(const std::string& clip) {
    // "door" passes; "..", "a/b" and an empty name do not.
    if (clip.empty() || clip.front() == '.') return false;
    return clip.find_first_of("/\\") == std::string::npos;
}

}  // namespace

SdlSound::SdlSound(const std::filesystem::path& assets, std::ostream& err)
    : sounds_(assets.empty() ? std::filesystem::path() : assets / "sounds"), err_(err) {
    bool opened = false;
    {
        QuietStderr quiet;
        opened = openDevice();
    }
    if (opened) return;
    // The reason is copied before closeDevice and the second try, either of which may replace
    // SDL's error text.
    const std::string why = SDL_GetError();
    // The first try may have started the audio subsystem and failed only at the mixer. It has to
    // be shut down first, because the driver hint is read when the subsystem starts.
    closeDevice();
    // No sound card (a server, a CI machine): the game still runs, into nothing.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (openDevice()) {
        err_ << "sound: no audio device opened (" << why << "); playing into the dummy driver\n";
        return;
    }
    err_ << "sound: no audio device opened (" << why << ") and the dummy driver failed too (" << SDL_GetError()
         << "); the game is silent\n";
    // open_ stays false from here on, so start and playOn return before they touch the mixer.
    closeDevice();
}

// The device has to close before the members go, since the audio thread uses the limiter and the
// levels through this pointer.
SdlSound::~SdlSound() { closeDevice(); }

// audioInit_ and open_ are set as each stage succeeds, so after a failure closeDevice undoes just
// the stages that were reached.
bool SdlSound::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioInit_ = true;
    Mix_Init(MIX_INIT_OGG);
    // Floating point, so a sum of loud channels passes full scale instead of being clipped
    // sample by sample, and the limiter can bring it back; SDL converts for the device after.
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, 2, kBufferSamples) != 0) return false;
    open_ = true;
    channels_ = Mix_AllocateChannels(kInitialChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // postMix reads the buffer as floats, so it is installed only when the mixer confirms that
    // format; otherwise the sound plays without limiter or level counts.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_F32SYS && rate > 0 && channels > 0) {
        rate_ = rate;
        outChannels_ = channels;
        limiter_.emplace(rate, channels);
        // Comes after the rate, the channel count and the limiter are set, because the audio
        // thread may call postMix as soon as it is installed.
        Mix_SetPostMix(&SdlSound::postMix, this);
    } else {
        err_ << "sound: the mixer did not open in floating point; loud moments may clip\n";
    }
    return true;
}

// Works from any stage, and a second call does nothing harmful: each flag is cleared once its part
// is shut.
void SdlSound::closeDevice() {
    if (open_) {
        // The callback goes first, so the audio thread is done with the limiter before it is reset
        // below. The channels are then halted before the chunks they play are freed.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    chunks_.clear();
    voices_.clear();
    channels_ = 0;
    open_ = false;
    limiter_.reset();
    if (audioInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
    }
}

std::string SdlSound::driver() const {
    if (!open_) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::optional<int> SdlSound::channelOf(std::uint64_t voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second;
}

std::filesystem::path SdlSound::clipPath(const std::string& clip) const { return sounds_ / (clip + ".ogg"); }

// SDL2_mixer takes a plain function, so the object travels as the user pointer. A buffer of 8192
// bytes is 2048 floats.
void SdlSound::postMix(void* self, std::uint8_t* stream, int bytes) {
    if (!self || !stream || bytes <= 0) return;
    // The device's buffer of floats, aligned as SDL allocates it.
    static_cast<SdlSound*>(self)->limitAndCount(reinterpret_cast<float*>(stream),  // NOLINT
                                                static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlSound::limitAndCount(float* samples, std::size_t count) {
    // Where a 16-bit output writes its largest value.
    constexpr float kFullScale = 32767.0f / 32768.0f;
    const auto channels = static_cast<std::size_t>(outChannels_);
    // Two channels make 2048 samples 1024 frames. Samples beyond the last whole frame are left out
    // of the counts and the limiter.
    const std::size_t frames = count / channels;
    std::uint64_t inMix = 0, out = 0;
    float peakIn = 0, peakOut = 0;
    for (std::size_t i = 0; i < frames * channels; ++i) {
        const float a = std::abs(samples[i]);
        peakIn = std::max(peakIn, a);
        if (a >= kFullScale) ++inMix;
    }
    // The limiter rewrites the samples in place, so the levels of the raw sum have to be taken
    // before this call and those of the output after it.
    limiter_->process(samples, frames);
    for (std::size_t i = 0; i < frames * channels; ++i) {
        const float a = std::abs(samples[i]);
        peakOut = std::max(peakOut, a);
        if (a >= kFullScale) ++out;
    }
    // Taken only to add up the totals, so a reader on the game thread does not hold up the
    // limiting itself.
    const std::lock_guard<std::mutex> hold(levelsLock_);
    OutputLevels& l = levels_;
    l.frames += frames;
    l.fullScaleInMix += inMix;
    l.fullScaleOut += out;
    l.peakInMix = std::max(l.peakInMix, peakIn);
    l.peakOut = std::max(l.peakOut, peakOut);
    secondFrames_ += frames;
    secondInMix_ += inMix;
    secondOut_ += out;
    // A second ends with the buffer that completes it: at 44100 Hz and 1024 frames a call, that is
    // the 44th, at 45056 frames. The surplus belongs to that second and the next starts from zero.
    if (secondFrames_ >= static_cast<std::uint64_t>(rate_)) {
        // Exactly 100 such samples do not make a second loud; 101 do.
        if (secondInMix_ > OutputLevels::kLoudSecond) ++l.loudSecondsInMix;
        if (secondOut_ > OutputLevels::kLoudSecond) ++l.loudSecondsOut;
        secondFrames_ = secondInMix_ = secondOut_ = 0;
    }
}

OutputLevels SdlSound::levels() const {
    const std::lock_guard<std::mutex> hold(levelsLock_);
    return levels_;
}

double SdlSound::mixedSeconds() const {
    const std::lock_guard<std::mutex> hold(levelsLock_);
    // 88200 frames at 44100 Hz are 2 seconds. Without the post-mix callback no frames are counted
    // and this stays 0.
    return static_cast<double>(levels_.frames) / rate_;
}

int SdlSound::mixVolume(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    // 0.5 gives 64, and anything from 1 upwards gives 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// A loaded chunk stays in the map until closeDevice frees it, so callers must not free it. Null
// means the clip cannot play.
Mix_Chunk* SdlSound::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = nullptr;
    if (!plainName(clip)) {
        err_ << "sound: clip name \"" << clip << "\" is not a file name; it plays silence\n";
    } else if (sounds_.empty()) {
        err_ << "sound: no assets folder, so " << clip << ".ogg is missing; it plays silence\n";
    } else {
        const std::filesystem::path path = clipPath(clip);
        std::error_code ec;
        // With the error code, a path that cannot be examined counts as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(path, ec)) {
            err_ << "sound: missing " << path.string() << "; the clip plays silence\n";
        } else if (!(loaded = Mix_LoadWAV(path.string().c_str()))) {
            err_ << "sound: cannot read " << path.string() << " (" << Mix_GetError() << "); the clip plays silence\n";
        }
    }
    chunks_[clip] = loaded;  // a bad clip is reported once, not every time it is asked for
    return loaded;
}

// A voice keeps its channel even after its clip has ended, until halt. Such a channel is silent
// but not free, so the owned ones are collected first.
int SdlSound::freeChannel() {
    std::set<int> owned;
    for (const auto& [voice, channel] : voices_) owned.insert(channel);
    for (int c = 0; c < channels_; ++c)
        if (!owned.count(c) && !Mix_Playing(c)) return c;
    // Every channel is busy: more channels rather than cutting a sound off.
    const int first = channels_;
    channels_ = Mix_AllocateChannels(std::max(kInitialChannels, channels_ * 2));
    // Growing from 16 to 32 makes channel 16 the first new one. If no more were allocated, the
    // caller gets -1 and the sound is dropped.
    return first < channels_ ? first : -1;
}

void SdlSound::start(std::uint64_t voice, const std::string& clip, float volume, bool loop) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    auto it = voices_.find(voice);
    if (!c) {
        // Restarted with a clip that cannot play: the old sound must not go on instead.
        if (it != voices_.end()) {
            Mix_HaltChannel(it->second);
            voices_.erase(it);
        }
        return;
    }
    int channel = -1;
    if (it != voices_.end()) {
        // A known voice restarts on its own channel, so one voice never sounds twice at once.
        channel = it->second;
        Mix_HaltChannel(channel);
    } else {
        channel = freeChannel();
        if (channel < 0) return;
        // Recorded so that freeChannel does not hand this channel to another sound.
        voices_[voice] = channel;
    }
    Mix_SetPosition(channel, 0, 0);  // a channel once used by a placed shot plays centred again
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlSound::setVolume(std::uint64_t voice, float volume) {
    // An unknown voice is ignored; closeDevice empties the map, so a closed mixer is not called
    // either.
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second, mixVolume(volume));
}

void SdlSound::halt(std::uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second);
    // Forgetting the voice is what makes its channel available to freeChannel again.
    voices_.erase(it);
}

int SdlSound::mixDistance(float metres) {
    if (!(metres > 0)) return 0;  // also NaN
    // 45 metres is half the range, 127.5, and rounds to 128; 90 metres or more gives 255.
    return static_cast<int>(std::lround(std::min(metres / kHearingRange, 1.0f) * 255));
}

// The channel is not entered in voices_, so it is free again as soon as the clip ends. Returns -1
// when the device is closed, the clip cannot play or no channel is left.
int SdlSound::playOn(const std::string& clip, float volume) {
    if (!open_) return -1;
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    const int channel = freeChannel();
    if (channel < 0) return -1;
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, c, 0);
    return channel;
}

void SdlSound::playOneShot(const std::string& clip, float volume) {
    const int channel = playOn(clip, volume);
    if (channel >= 0) Mix_SetPosition(channel, 0, 0);
}

void SdlSound::playOneShotAt(const std::string& clip, float volume, float angle, float distance) {
    const int channel = playOn(clip, volume);
    if (channel < 0) return;
    // Brings any finite angle into one turn: -90 becomes 270 and 450 becomes 90. An infinite or
    // NaN angle plays from straight ahead.
    const float turned = std::isfinite(angle) ? std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f) : 0.0f;
    Mix_SetPosition(channel, static_cast<Sint16>(std::lround(turned)), static_cast<Uint8>(mixDistance(distance)));
}

}  // namespace sdl
