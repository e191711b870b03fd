// audio.h: sound sources, one-shot clips and the master volume.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// What a sound is to the mix. Each kind has its own gain, so the radio calls stay clear over the
// gunfire and the ambience and music lie under both; a volume setting per kind scales its gain.
enum class SoundCategory { Effects = 0, Voices = 1, Ambience = 2, Music = 3 };
inline constexpr std::size_t kSoundCategoryCount = 4;
std::string_view categoryName(SoundCategory category);

// The gain each category starts with: headroom, so that a busy fight (a burst of the player's
// gun over soldiers' shots, a call and the ambience) mostly stays under full scale before the
// output's limiter has to act. Music sits a little under the ambience: a bed to play over, never
// in the way of a call. Indexed by SoundCategory.
inline constexpr std::array<float, kSoundCategoryCount> kCategoryHeadroom{0.5f, 0.75f, 0.45f, 0.4f};

struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds
};

// What was asked of the sound system, for tests, the runner and the windowed backend.
struct AudioEvent {
    enum class Kind { Play, Stop, OneShot } kind;
    std::string source;  // the object's name
    std::string clip;
    float volume;
};

// A one-shot clip waiting for the backend's mixer. A placed one sounds from a point in the world
// (a soldier's shot): panned and quieter with distance from the camera that is drawn.
struct OneShotRequest {
    std::string clip;
    float volume = 1.0f;
    SoundCategory category = SoundCategory::Effects;
    bool placed = false;
    Vec3 position{};
};

class AudioSystem {
public:
    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1.
    void setMasterVolume(float v);
    // The mix by category: every voice and one-shot is heard at its own volume times its
    // category's gain (kCategoryHeadroom until set; a volume setting scales that). Clamped to
    // 0..1, so a category can be lowered or silenced but never pushed past its headroom's sense.
    float categoryGain(SoundCategory category) const;
    void setCategoryGain(SoundCategory category, float gain);
    void record(AudioEvent e);
    const std::vector<AudioEvent>& events() const { return events_; }
    // A backend that keeps its own sound state drops the record it has acted on, so a long
    // session does not grow without bound.
    void clearEvents() { events_.clear(); }
    // The one-shot clips asked for since the last call; the queue is emptied.
    std::vector<OneShotRequest> takeOneShots();
    // A one-shot with no source object (the player's gun, an impact): queued and recorded.
    void playOneShot(const std::string& clip, float volume, SoundCategory category = SoundCategory::Effects);
    void playOneShotAt(const std::string& clip, float volume, Vec3 position,
                       SoundCategory category = SoundCategory::Effects);
    // The clip a button press sounds (an effect), however the button was pressed; none when
    // empty. Set by the game, so the engine names no clip.
    void setPressSound(std::string clip, float volume);
    const std::string& pressSound() const { return pressClip_; }
    // After a press's operations ran: sounds the press clip once, unless the operations already
    // played it themselves (recorded since the record held `eventsBefore` events), so a screen
    // that clicks on its own is not heard twice.
    void soundPress(std::size_t eventsBefore);

private:
    friend class AudioSource;
    // Gives the one-shot queued last a place in the world.
    void placeLast(Vec3 position);
    void queueOneShot(const std::string& clip, float volume, SoundCategory category);

    float masterVolume_ = 1.0f;
    std::array<float, kSoundCategoryCount> categoryGain_ = kCategoryHeadroom;
    std::vector<AudioEvent> events_;
    std::vector<OneShotRequest> oneShots_;
    std::string pressClip_;
    float pressVolume_ = 1.0f;
};

// A source plays its clip when told to, or on its own when enabled if `playOnEnable` is set
// (the game's sound objects "play when shown"). Sound runs on unscaled time.
class AudioSource : public Behaviour<AudioSource> {
public:
    static constexpr std::string_view kClassName = "AudioSource";

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnEnable = false;
    // Its clip and its one-shots are mixed in this category.
    SoundCategory category = SoundCategory::Effects;
    // One-shots from a placed source sound from the object's position in the world.
    bool placed = false;

    void play();  // from the beginning, also when already playing
    void restart() { play(); }
    void stop();
    void playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float atVolume);
    bool isPlaying() const { return playing_; }
    float playTime() const { return time_; }
    int playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
