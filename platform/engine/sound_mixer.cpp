// sound_mixer.cpp: the mixer is made to match the sources after the frame, so whatever happened
// inside the frame (a sound shown and hidden again, a scene swapped) only counts by its outcome.
#include "platform/engine/sound_mixer.h"

#include <cmath>
#include <set>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render_model.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

bool sounds(const AudioSource& s) { return s.clip && s.isPlaying() && s.isActiveAndEnabled(); }

// Every source that should be heard now: kept objects first, then the scene's, in creation order.
template <class Fn>
void forEachSoundingSource(World& world, Fn fn) {
    for (Scene* scene : {&world.keptObjects(), world.activeScene()}) {
        if (!scene || !scene->live()) continue;
        for (const auto& object : scene->objects()) {
            if (object->markedForRemoval() || object->isTemplate()) continue;
            for (const auto& component : object->components()) {
                if (component->markedForRemoval()) continue;
                if (auto* source = dynamic_cast<AudioSource*>(component.get()); source && sounds(*source)) fn(*source);
            }
        }
    }
}

}  // namespace

SoundPlacement placeSound(const Listener& listener, Vec3 point) {
    const Vec3 offset = point - listener.position;
    const Vec3 forward = listener.rotation * Vec3{0, 0, 1};
    const Vec3 right = listener.rotation * Vec3{1, 0, 0};
    const float ahead = dot(offset, forward);
    const float side = dot(offset, right);
    float angle = 0;
    if (std::abs(ahead) > 1e-6f || std::abs(side) > 1e-6f) angle = std::atan2(side, ahead) * kRadToDeg;
    if (angle < 0) angle += 360;
    return {angle, offset.length()};
}

void SoundMixer::sync(World& world, SoundOutput& out) {
    const float master = world.audio().masterVolume() * duck_;
    std::set<std::uint64_t> heard;

    forEachSoundingSource(world, [&](AudioSource& source) {
        const std::uint64_t key = source.serial();
        heard.insert(key);
        const float volume =
            source.mute ? 0.0f : clamp01(source.volume) * world.audio().categoryGain(source.category) * master;
        auto it = voices_.find(key);
        if (it == voices_.end()) {
            voices_[key] = Voice{source.clip->name, source.playCount(), volume};
            out.start(key, source.clip->name, volume, source.loop);
            return;
        }
        Voice& voice = it->second;
        // Played again (or handed another clip) since the last sync: from the beginning.
        if (voice.playCount != source.playCount() || voice.clip != source.clip->name) {
            voice = Voice{source.clip->name, source.playCount(), volume};
            out.start(key, voice.clip, volume, source.loop);
            return;
        }
        if (voice.volume != volume) {
            voice.volume = volume;
            out.setVolume(key, volume);
        }
    });

    for (auto it = voices_.begin(); it != voices_.end();) {
        if (heard.count(it->first)) {
            ++it;
            continue;
        }
        out.halt(it->first);
        it = voices_.erase(it);
    }

    listener_.reset();
    if (Camera* camera = activeCamera(world))
        listener_ = Listener{camera->transform().position(), camera->transform().rotation()};
    for (const OneShotRequest& shot : world.audio().takeOneShots()) {
        const float volume = clamp01(shot.volume) * world.audio().categoryGain(shot.category) * master;
        // A silenced game does not spend channels on clips nobody hears.
        if (!(volume > 0)) continue;
        if (shot.placed && listener_) {
            const SoundPlacement at = placeSound(*listener_, shot.position);
            out.playOneShotAt(shot.clip, volume, at.angle, at.distance);
        } else {
            out.playOneShot(shot.clip, volume);
        }
    }
}

void SoundMixer::haltAll(SoundOutput& out) {
    for (const auto& [key, voice] : voices_) out.halt(key);
    voices_.clear();
}

void SoundMixer::setDuck(float factor) { duck_ = clamp01(factor); }

}  // namespace engine
