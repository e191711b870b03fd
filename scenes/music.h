// music.h: one music player for the whole run, so a track goes on playing across scene changes
// (the shop to the level selection and back) instead of starting again with every screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace scenes {

// The menus' track and the mission's, looped in the music category.
inline constexpr std::string_view kMenuTrack = "menu_theme";
inline constexpr std::string_view kMissionTrack = "mission_theme";

// On a kept object ("music"), made on first use. A cue for the track already playing changes
// nothing; another track starts from its beginning; no track fades the one playing out.
class MusicPlayer : public engine::Behaviour<MusicPlayer> {
public:
    static constexpr std::string_view kClassName = "MusicPlayer";
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kTrackSeconds = 40.0f;

    // The world's player: found among the kept objects, or made there.
    static MusicPlayer& of(engine::World& world);

    void cue(std::string_view track);
    // The track playing or fading out; empty when silent.
    std::string track() const;
    bool fadingOut() const { return fadeLeft_ > 0; }
    engine::AudioSource* source() const { return source_; }

    void onUpdate() override;

private:
    engine::AudioSource* source_ = nullptr;
    float fadeLeft_ = 0;  // seconds of unscaled time
};

// Cues the player each time its object is shown: the menus' root at their load, the mission's
// briefing card when it opens, the results screen's root (no track) at its load.
class MusicCue : public engine::Behaviour<MusicCue> {
public:
    static constexpr std::string_view kClassName = "MusicCue";

    std::string track;

    void onEnable() override;
};

// A cue object in `scene` under `parent` (a root when null).
MusicCue& musicCue(engine::Scene& scene, engine::GameObject* parent, std::string_view track);

}  // namespace scenes
