// music.cpp: the kept music player and the cues that tell it what to play.
#include "scenes/music.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace scenes {

MusicPlayer& MusicPlayer::of(engine::World& world) {
    engine::Scene& kept = world.keptObjects();
    for (const auto& object : kept.objects()) {
        // An object already marked for removal is passed over, so the caller gets a fresh player
        // instead of one about to go.
        if (object->markedForRemoval()) continue;
        if (auto* player = object->getComponent<MusicPlayer>()) return *player;
    }
    engine::GameObject& object = kept.create("music");
    auto& source = object.addComponent<engine::AudioSource>();
    source.category = engine::SoundCategory::Music;
    source.loop = true;
    auto& player = object.addComponent<MusicPlayer>();
    player.source_ = &source;
    return player;
}

std::string MusicPlayer::track() const {
    // A fading track still counts as playing, so its name is returned until onUpdate stops the
    // source.
    if (!source_ || !source_->isPlaying() || !source_->clip) return {};
    return source_->clip->name;
}

void MusicPlayer::cue(std::string_view track) {
    if (!source_) return;
    if (track.empty()) {
        // Starting the fade only when none is running keeps repeated empty cues from stretching it
        // out.
        if (source_->isPlaying() && fadeLeft_ <= 0) fadeLeft_ = kFadeOutSeconds;
        return;
    }
    const bool same = source_->isPlaying() && source_->clip && source_->clip->name == track;
    // This comes before the early return so that cueing a track halfway through its fade brings it
    // back to full volume without restarting it.
    fadeLeft_ = 0;
    source_->volume = 1;
    if (same) return;
    source_->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{std::string(track), kTrackSeconds});
    source_->play();
}

void MusicPlayer::onUpdate() {
    if (fadeLeft_ <= 0 || !source_) return;
    // Unscaled time keeps the fade's length the same when game time is slowed or paused.
    fadeLeft_ -= static_cast<float>(world().time().unscaledDeltaTime);
    if (fadeLeft_ > 0) {
        // The volume falls in a straight line: 0.25 s left of 1 s gives 0.25.
        source_->volume = fadeLeft_ / kFadeOutSeconds;
        return;
    }
    fadeLeft_ = 0;
    source_->stop();
    source_->volume = 1;
}

void MusicCue::onEnable() { MusicPlayer::of(world()).cue(track); }

MusicCue& musicCue(engine::Scene& scene, engine::GameObject* parent, std::string_view track) {
    auto& cue = scene.create("musicCue", parent).addComponent<MusicCue>();
    cue.track = std::string(track);
    return cue;
}

}  // namespace scenes
