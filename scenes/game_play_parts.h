// game_play_parts.h: the pieces the "Game Play" builder puts together: the level's map with its
// spawn and pickup points, the HUD and the controller's panels, the intro, briefing and tutorial.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "scenes/map_kit.h"
#include "scenes/map_table.h"

namespace mission {
class GamePlayManager;
class UIManager;
}  // namespace mission

namespace scenes::game_play {

// The level 1 intro's camera is drawn over the player's (depth 1) while the intro is shown.
inline constexpr float kIntroCameraDepth = 2.0f;

// The number of tutorial pictures, and so of checkpoints.
inline constexpr std::size_t kTutorialSteps = 7;

// The tutorial's checkpoint markers `checkpoint[i]`, one per picture, each with its trigger
// volume `colliderObjectsFalse[i]` (returned), along a walk from the level 1 start point.
std::vector<engine::GameObject*> buildCheckpoints(engine::Scene& scene);

// The HUD canvas `_canvas` with its labels, slider, pause button, gun badges and zoom view,
// the on-screen controls `_control`, and the overlay canvas with every panel and notice.
void buildHud(engine::Scene& scene, mission::UIManager& ui, mission::GamePlayManager& gpm);

// The overlay canvas with the pause menu, the exit prompt, the revive offer, the ad break, the
// loading card and the two win panels (called by buildHud).
void buildPanels(engine::Scene& scene, mission::UIManager& ui);

// The controller's sound sources by name.
void buildSounds(engine::Scene& scene, mission::UIManager& ui);

// The level 1 intro (`startscene`, `_canvas1`) and the objective briefing on the HUD canvas.
void buildIntroAndBriefing(engine::Scene& scene, mission::UIManager& ui);

// The tutorial object with its pictures, hints and skip button; `checkpointVolumes` are the
// volumes of buildCheckpoints, one per picture.
void buildTutorial(engine::Scene& scene, mission::UIManager& ui,
                   const std::vector<engine::GameObject*>& checkpointVolumes);

// An Image of `sprite` (a texture the backend knows, of that pixel size) on `object`. It takes
// no clicks: pictures over the world must not swallow the drags that walk and look.
engine::Image& image(engine::GameObject& object, std::string sprite, int width, int height);

// A flat rounded rectangle of `color` on `object` itself, taking no clicks.
engine::Image& flat(engine::GameObject& object, engine::Color color, float cornerRadius);

// Binds `object`'s centre to one point of its parent ({1,0} the bottom-right corner), `offset`
// reference pixels from it (Y up), so round things keep their centre where they were put at
// every aspect.
void centreOn(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 offset);

// A decorative pill (a rounded rectangle with fully round ends) that takes no clicks.
engine::Image& pill(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, engine::Color color);

// `c` with another opacity.
engine::Color withAlpha(engine::Color c, float alpha);
// The HUD's translucent dark, enough to read light text over a bright world.
engine::Color overWorld(float alpha = 0.8f);

// Gives `object` the look of a HUD plate: a faint light rim (its own image) round a dark face
// (a child `<name>Face`, made first so the object's other children draw over it).
void plate(engine::Scene& scene, engine::GameObject& object, float cornerRadius);

// Key hints on a desktop: caps this tall (reference pixels) with their text in this size, which
// stays 12 screen pixels tall on an 800 x 480 screen.
inline constexpr float kKeyCapHeight = 56;
inline constexpr int kKeyHintFont = 42;
// The width of the cap of `key`: the narrow figure font's letters and a margin, never narrower
// than it is tall.
float keyCapWidth(std::string_view key);
// A key cap: `key` ("P", "SHIFT") in dark on a light rounded key, at `pos` on `parent`.
engine::GameObject& keyCap(engine::Scene& scene, std::string name, engine::GameObject& parent, std::string key,
                           engine::Vec2 pos);

// A hidden key cap `key` just left of `button`, for the desktop's hints (returned).
engine::GameObject& capBeside(engine::Scene& scene, engine::Button& button, std::string key);

// The card of a modal panel made by kit::modal: content that must sit at the card's corners
// goes under it.
engine::GameObject& cardOf(engine::GameObject& modalPanel);

}  // namespace scenes::game_play
