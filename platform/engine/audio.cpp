// audio.cpp: sources keep track of what plays; the backend turns the events into sound.
#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

void AudioSystem::setMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::record(AudioEvent e) {
    if (e.kind == AudioEvent::Kind::OneShot) oneShots_.push_back({e.clip, e.volume});
    events_.push_back(std::move(e));
}

std::vector<OneShotRequest> AudioSystem::takeOneShots() {
    std::vector<OneShotRequest> out;
    out.swap(oneShots_);
    return out;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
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
    world().audio().record({AudioEvent::Kind::OneShot, gameObject().name, oneShot->name, atVolume});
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
    if (time_ >= clip->length) {
        if (loop)
            time_ = 0;
        else
            playing_ = false;
    }
}

}  // namespace engine
