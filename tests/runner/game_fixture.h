// game_fixture.h: small scenes built from the game's services and kits, for the game commands.
#pragma once

#include "platform/engine/world.h"

namespace runner_test {

// "Arena" (2): a floor, a player from the shooter kit facing +z with the marksman rifle, and two
// soldiers from the squad kit's template, "SoldierA" 8 m ahead and "SoldierB" to its right, both
// facing the player. "Readout" shows "HP <health> whole" ("wounded" once hurt) and logs
// "player hurt frame=N" and "player dead frame=N" once each; "Watch" logs every change of the
// controls and axes, and the look of every frame that has one.
//
// "Shop" (3): "Shop" is an advertising screen (the level selection's ad steps) whose
// "AskVideo" asks for a paid video under "UnlockLevelAds" and whose frame check logs
// "paid frame=N" (adding 500 to "TotalEarning") or "skipped frame=N"; "OpenSite" opens
// kSiteUrl, "OpenOther" kOtherUrl, "Quit" quits. Widgets: "Volume" (slider 0.25), "Bar" (image
// filled 0.5), "Banner" (label coloured FF8000FF), "Door" (animator, "Open" true), "Gate"
// (world position (13, 2, -1), rotation (0, 270, 0), under "Frame"), "Tumbler" (rotation
// (0, 180, 0)), "Nose" (pitched straight down, (90, 30, 0)).
//
// "Elsewhere" (4): puts an ad service that is not the simulated one in place.
// "Twins" (5): two players, "PlayerA" and "PlayerB".
void registerGameFixtureScenes(engine::World& world);

inline constexpr const char* kSiteUrl = "https://example.com/rate";
inline constexpr const char* kOtherUrl = "https://example.com/more";

}  // namespace runner_test
