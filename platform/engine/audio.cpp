// audio.cpp: sources keep track of what plays; the backend turns the events into sound.
#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

// Keeps the play state of sound sources and a log of what was asked for, leaving the sound itself
// to a backend. Sources report through record(), which logs each event and also copies one-shots
// into a queue that takeOneShots() empties. A position is attached afterwards by placeLast(), so
// that call must directly follow its record().
void AudioSystem::setMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::record(AudioEvent e) {
    if (e.kind == AudioEvent::Kind::OneShot) {
        OneShotRequest shot;
        shot.clip = e.clip;
        shot.volume = e.volume;
        oneShots_.push_back(std::move(shot));
    }
    events_.push_back(std::move(e));
}

void AudioSystem::playOneShot(const std::string& clip, float volume) {
    if (clip.empty()) return;
    record({AudioEvent::Kind::OneShot, "", clip, volume});
}

void AudioSystem::playOneShotAt(const std::string& clip, float volume, Vec3 position) {
    if (clip.empty()) return;
    record({AudioEvent::Kind::OneShot, "", clip, volume});
    placeLast(position);
}

void AudioSystem::placeLast(Vec3 position) {
    if (oneShots_.empty()) return;
    oneShots_.back().placed = true;
    oneShots_.back().position = position;
}

std::vector<OneShotRequest> AudioSystem::takeOneShots() {
    std::vector<OneShotRequest> out;
    // Swapping with an empty vector hands over the queue and empties it without copying.
    out.swap(oneShots_);
    return out;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    // Without a clip the call is still counted and logged, with an empty clip name, but the source
    // does not become playing.
    playing_ = clip != nullptr;
    time_ = 0;
    ++playCount_;
    world().audio().record({AudioEvent::Kind::Play, gameObject().name, clip ? clip->name : "", volume});
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    time_ = 0;
    world().audio().record({AudioEvent::Kind::Stop, gameObject().name, clip ? clip->name : "", volume});
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float atVolume) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioSystem& audio = world().audio();
    audio.record({AudioEvent::Kind::OneShot, gameObject().name, oneShot->name, atVolume});
    if (placed) audio.placeLast(transform().position());
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::onUpdate() {
    if (!playing_ || !clip) return;
    time_ += static_cast<float>(world().time().unscaledDeltaTime);
    // The overshoot is dropped: a looping clip of length 1 reaching 1.02 starts again at 0, not
    // 0.02.
    if (time_ >= clip->length) {
        if (loop)
            time_ = 0;
        else
            playing_ = false;
    }
}

}  // namespace engine
