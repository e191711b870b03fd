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
            // Full size: a world drawn smaller must be stretched with filtering, and on a
            // software renderer that stretch costs more than the pixels it saves (measured at
            // 1280 x 720: 0.75 of each side ran at 0.85 x the frame rate). A phone browser's
            // drawable is held to its pixel budget all the same.
            q.renderScale = 1.0f;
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
