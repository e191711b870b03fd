// graphics_quality.cpp
#include "platform/engine/graphics_quality.h"

namespace engine {

std::string_view graphicsQualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::Medium:
            return "medium";
        case GraphicsQuality::High:
            break;
    }
    return "high";
}

GraphicsQuality clampedGraphicsQuality(long long stored) {
    if (stored <= 0) return GraphicsQuality::Low;
    if (stored == 1) return GraphicsQuality::Medium;
    return GraphicsQuality::High;
}

RenderQuality renderQualityFor(GraphicsQuality quality) {
    RenderQuality q;
    q.level = quality;
    switch (quality) {
        case GraphicsQuality::Low:
            q.shadows = false;
            q.materials = false;
            // The world at three quarters of each side, stretched under a sharp interface.
            q.renderScale = 0.75f;
            q.drawDistance = 120.0f;
            q.effectShare = 0.5f;
            break;
        case GraphicsQuality::Medium:
            q.shadows = false;
            q.materials = true;
            q.drawDistance = 200.0f;
            q.effectShare = 0.75f;
            break;
        case GraphicsQuality::High:
            // Over the ground around the player a texel is about 8 cm: edges that read, at a
            // cost a software renderer can carry.
            q.shadowMapSize = 1024;
            break;
    }
    return q;
}

}  // namespace engine
