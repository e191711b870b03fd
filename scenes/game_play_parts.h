// game_play_parts.h: the pieces the "Game Play" builder puts together: the compound map with its
// spawn and pickup points, the HUD and the controller's panels, the intro, briefing and tutorial.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/ui.h"

namespace mission {
class GamePlayManager;
class UIManager;
}  // namespace mission

namespace scenes::game_play {

// The compound: ground, walls, buildings and crates (solid boxes), the spawn holders with their
// points, the pickup points and the pickup templates. Fills the map fields of `gpm`.
void buildMap(engine::Scene& scene, mission::GamePlayManager& gpm);

// The number of tutorial pictures, and so of checkpoints.
inline constexpr std::size_t kTutorialSteps = 7;

// The tutorial's checkpoint markers `checkpoint[i]`, one per picture, each with its trigger
// volume `colliderObjectsFalse[i]` (returned), along a walk from the level 1 start point.
std::vector<engine::GameObject*> buildCheckpoints(engine::Scene& scene);

// The HUD canvas `_canvas` with its labels, slider, pause button, gun badges and zoom view,
// the on-screen controls `_control`, and the overlay canvas with every panel and notice.
void buildHud(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm);

// The controller's sound sources by name.
void buildSounds(engine::Scene& scene, mission::UIManager& ui);

// The level 1 intro (`startscene`, `_canvas1`) and the objective briefing on the HUD canvas.
void buildIntroAndBriefing(engine::Scene& scene, mission::UIManager& ui);

// The tutorial object with its pictures, hints and skip button; `checkpointVolumes` are the
// volumes of buildCheckpoints, one per picture.
void buildTutorial(engine::Scene& scene, mission::UIManager& ui,
                   const std::vector<engine::GameObject*>& checkpointVolumes);

// An Image of `sprite` (a texture the backend knows, of that pixel size) on `object`.
engine::Image& image(engine::GameObject& object, std::string sprite, int width, int height);

}  // namespace scenes::game_play
