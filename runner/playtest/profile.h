// profile.h: the human limits the simulated player plays with, one set per kind of player.
#pragma once

#include <optional>
#include <string_view>

namespace playtest {

// Every figure is a limit a person has on a phone, not a setting of the game.
struct Profile {
    std::string_view name;
    // From a soldier coming into view (or a hit being felt) to the thumb starting to move.
    double reactionSeconds;
    // The fastest the view is turned, degrees per second (a thumb swipe, not a flick of a mouse).
    float turnDegreesPerSecond;
    // How far off the first aim at a new target lands, degrees (random direction around it).
    float firstAimErrorDegrees;
    // While it holds on the target the error shrinks by e every this many seconds ...
    float aimSettleSeconds;
    // ... down to this unsteady remainder, which wanders a little as it holds.
    float steadyAimErrorDegrees;
    // It pulls the trigger once its aim looks this close to the target, degrees.
    float fireWithinDegrees;
    // Zooms on targets further than this, metres; never when not set.
    std::optional<float> zoomBeyond;
    // With a gun that fires while the trigger is held, the trigger is held this long, then let
    // go this long for the aim to come back.
    double burstSeconds;
    double burstPauseSeconds;
    // Walks toward a seen target further than this, metres, instead of standing to shoot.
    float closeInBeyond;
    // Falls back out of sight to the last quiet spot when its health drops below this, or when
    // this many soldiers are in view at once; then holds there this long, facing the radar's
    // nearest dot, for them to come to it. A health of 0 and a count of 0: it never falls back.
    float fallBackBelowHealth;
    int fallBackWhenSeeing;
    double holdSeconds;
    // Seconds from the briefing's start button showing to the press.
    double startPressSeconds;
    // Runs (rather than walks) when no enemy is near on the radar.
    bool runsBetweenFights;
};

const Profile& noviceProfile();
const Profile& averageProfile();
const Profile& skilledProfile();

// "novice", "average" or "skilled".
std::optional<Profile> profileNamed(std::string_view name);

}  // namespace playtest
