// graphics_quality.h: the three graphics settings and what each asks of the renderer and of the
// game's effects. The game keeps the player's choice on the world; the backend reads it every
// frame it draws, so a change takes effect on the next frame with nothing reloaded.
#pragma once

#include <string_view>

namespace engine {

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

inline constexpr int kGraphicsQualityCount = 3;

// "low", "medium", "high".
std::string_view graphicsQualityName(GraphicsQuality quality);
// Any stored number: below 0 is Low, above 2 is High.
GraphicsQuality clampedGraphicsQuality(long long stored);

// What a frame is drawn with at one setting.
struct RenderQuality {
    GraphicsQuality level = GraphicsQuality::High;
    // The sun's shadow map, and its side in texels.
    bool shadows = true;
    int shadowMapSize = 2048;
    // Patterned materials (grain, weave, blockwork, variation) and the corner shading baked into
    // blocks; off, faces are their plain colour under the sun.
    bool materials = true;
    // The share of each side the 3D world is drawn at before it is stretched over the window
    // (never above 1); a phone's pixel budget may lower it further.
    float renderScale = 1.0f;
    // Nothing farther than this from the camera is drawn, and the haze closes in before it.
    float drawDistance = 300.0f;
    // The share of each shot effect's pool (tracers, marks, debris, smoke, cases) in use.
    float effectShare = 1.0f;
};

// The setting's fixed figures.
RenderQuality renderQualityFor(GraphicsQuality quality);

}  // namespace engine
