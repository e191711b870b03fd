// sound_mixer.h: sound by state. After each frame a backend makes its mixer match the sources
// that are playing; this holds that rule, so both backends and the tests share it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/math.h"

namespace engine {

class World;

// What a real mixer offers. Voices are keyed by the source component's serial (object names
// repeat), so two sources on two objects of one name are two voices.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts (or restarts from the beginning) the voice with the clip.
    virtual void start(std::uint64_t voice, const std::string& clip, float volume, bool loop) = 0;
    virtual void setVolume(std::uint64_t voice, float volume) = 0;
    virtual void halt(std::uint64_t voice) = 0;
    virtual void playOneShot(const std::string& clip, float volume) = 0;
    // A one-shot from a point in the world: `angle` in degrees clockwise from straight ahead of
    // the listener (90 on its right, 270 on its left), `distance` in metres. An output that
    // cannot place sounds plays it plainly.
    virtual void playOneShotAt(const std::string& clip, float volume, float angle, float distance) {
        (void)angle;
        (void)distance;
        playOneShot(clip, volume);
    }
};

// Where the listener is and which way it faces: the drawn camera's object.
struct Listener {
    Vec3 position{};
    Quat rotation{};
};

// Angle (degrees 0..360, clockwise seen from above, 0 ahead) and distance (metres) of a point
// as the listener hears it. Height does not turn the angle: a shot from above and ahead is ahead.
struct SoundPlacement {
    float angle = 0;
    float distance = 0;
};
SoundPlacement placeSound(const Listener& listener, Vec3 point);

// Each sync: a source that plays and has no voice starts one; a voice whose source's play
// count changed restarts; a voice whose source stopped, went hidden or was destroyed halts;
// every voice gets the source volume x its category's gain x the master volume x the duck
// factor (0 when muted), and a changed category gain reaches the voices already playing.
// One-shot clips queued since the last sync are drained from the world's audio system and
// played at their volume x their category's gain x master x duck; a placed one-shot is placed
// around the drawn camera, or played plainly when no camera is drawn. A source that started and
// stopped within one frame never plays.
class SoundMixer {
public:
    void sync(World& world, SoundOutput& out);
    // Halts every voice (shutdown, or a world that is going away).
    void haltAll(SoundOutput& out);
    // 1 normally; lower while a full-screen advert covers the game. Not the master volume.
    void setDuck(float factor);
    float duck() const { return duck_; }
    std::size_t voiceCount() const { return voices_.size(); }
    // The drawn camera at the last sync, if there was one.
    const std::optional<Listener>& listener() const { return listener_; }

private:
    struct Voice {
        std::string clip;
        int playCount = 0;
        float volume = -1;
    };
    std::map<std::uint64_t, Voice> voices_;
    float duck_ = 1;
    std::optional<Listener> listener_;
};

}  // namespace engine
