// audio.cpp: sources keep track of what plays; the backend turns the events into sound.
#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

// A value outside the enum reads as "effects", the same fallback that slot() uses for its gain.
std::string_view categoryName(SoundCategory category) {
    switch (category) {
        case SoundCategory::Effects:
            return "effects";
        case SoundCategory::Voices:
            return "voices";
        case SoundCategory::Ambience:
            return "ambience";
        case SoundCategory::Music:
            return "music";
    }
    return "effects";
}

namespace {
// A category outside the enum (a cast from stored data) is mixed as an effect.
std::size_t slot(SoundCategory category) {
    // A negative value turns into a huge unsigned one, so the single upper check catches both
    // ends.
    const auto i = static_cast<std::size_t>(category);
    return i < kSoundCategoryCount ? i : 0;
}
}  // namespace

void AudioSystem::setMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }

float AudioSystem::categoryGain(SoundCategory category) const { return categoryGain_[slot(category)]; }

void AudioSystem::setCategoryGain(SoundCategory category, float gain) {
    categoryGain_[slot(category)] = gain > 0 ? std::min(gain, 1.0f) : 0.0f;  // NaN too: silent
}

void AudioSystem::record(AudioEvent e) { events_.push_back(std::move(e)); }

void AudioSystem::queueOneShot(const std::string& clip, float volume, SoundCategory category) {
    OneShotRequest shot;
    shot.clip = clip;
    shot.volume = volume;
    shot.category = category;
    oneShots_.push_back(std::move(shot));
}

// Goes to both lists: the record, with an empty source name as no object plays it, and the queue
// for the mixer. An empty clip reaches neither.
void AudioSystem::playOneShot(const std::string& clip, float volume, SoundCategory category) {
    if (clip.empty()) return;
    record({AudioEvent::Kind::OneShot, "", clip, volume});
    queueOneShot(clip, volume, category);
}

void AudioSystem::playOneShotAt(const std::string& clip, float volume, Vec3 position, SoundCategory category) {
    playOneShot(clip, volume, category);
    // With an empty clip nothing was queued, and placeLast would move an older request instead.
    if (!clip.empty()) placeLast(position);
}

void AudioSystem::setPressSound(std::string clip, float volume) {
    pressClip_ = std::move(clip);
    pressVolume_ = clamp01(volume);
}

void AudioSystem::soundPress(std::size_t eventsBefore) {
    if (pressClip_.empty()) return;
    // The min covers a record cleared since the count was taken: with 5 before and 2 now, nothing
    // is searched and the press sounds. A Stop of the clip does not count as having played it.
    for (std::size_t i = std::min(eventsBefore, events_.size()); i < events_.size(); ++i)
        if (events_[i].clip == pressClip_ && events_[i].kind != AudioEvent::Kind::Stop) return;
    playOneShot(pressClip_, pressVolume_);
}

void AudioSystem::placeLast(Vec3 position) {
    if (oneShots_.empty()) return;
    oneShots_.back().placed = true;
    oneShots_.back().position = position;
}

std::vector<OneShotRequest> AudioSystem::takeOneShots() {
    // The swap hands over the whole queue without copying and leaves the member empty.
    std::vector<OneShotRequest> out;
    out.swap(oneShots_);
    return out;
}

// Without a clip the source does not count as playing, yet the call is still counted and recorded,
// with an empty clip name.
void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = clip != nullptr;
    time_ = 0;
    ++playCount_;
    world().audio().record({AudioEvent::Kind::Play, gameObject().name, clip ? clip->name : "", volume});
}

// A source that is not playing records no Stop, so repeated calls add nothing.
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
    audio.queueOneShot(oneShot->name, atVolume, category);
    // Must directly follow queueOneShot, since placeLast changes whichever request is last.
    if (placed) audio.placeLast(transform().position());
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

// Resets the state without recording a Stop event, unlike stop().
void AudioSource::onDisable() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::onUpdate() {
    if (!playing_ || !clip) return;
    time_ += static_cast<float>(world().time().unscaledDeltaTime);
    if (time_ >= clip->length) {
        // A loop restarts at exactly 0 and drops the overshoot: with a length of 1.0, reaching
        // 1.02 gives 0, not 0.02. A source that ends keeps its last time until it is played again
        // or disabled.
        if (loop)
            time_ = 0;
        else
            playing_ = false;
    }
}

}  // namespace engine
