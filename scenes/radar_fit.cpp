// radar_fit.cpp
#include "scenes/radar_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"
#include "presentation/radar_system.h"
#include "scenes/banner_clearance.h"

namespace scenes {

void RadarFit::onUpdate() {
    auto* radar = gameObject().getComponent<presentation::RadarSystem>();
    if (!radar) return;
    const float scale = engine::canvasScaleFor(world().screenWidth(), world().screenHeight()).scale;
    radar->PositionAlignment = presentation::Alignment1::RightTop;
    radar->Size = size * scale;
    // The negative x moves the square left from the right edge. The banner push is added before
    // scaling, so it counts in reference pixels like the margin.
    radar->PositionOffset = {-margin * scale, (margin + bannerPush(world(), kBannerClearanceGap)) * scale};
    // World units per screen pixel. At scale 0.5 the square is 140 pixels, so Scale is 120 / 140,
    // about 0.86, and the reach of 40 becomes about 46.7 pixels.
    radar->Scale = span / radar->Size;
    radar->Distance = reach / radar->Scale;
    // The dots' textures are drawn at their own size over the larger of Scale and 1.
    const float k = radar->Scale > 1 ? radar->Scale : 1.0f;
    // The factor k cancels that division, leaving a dot of dot * scale pixels.
    radar->ScaleIndicator = scale * k;
    for (engine::Texture& icon : radar->Navtexture) icon.width = icon.height = static_cast<int>(dot);
    radar->NavCompass.width = radar->NavCompass.height = static_cast<int>(std::lround(radar->Size));
    const auto* camera = gameObject().getComponentInChildren<engine::Camera>();
    const int view = camera ? viewDegrees(camera->fieldOfView, world().screenWidth(), world().screenHeight()) : 90;
    radar->NavCompass.name = "radar_compass_" + std::to_string(view);
    bool covered = false;
    // A cover that no longer exists is skipped and hides nothing.
    for (const auto& cover : covers)
        if (const engine::GameObject* c = cover.get(); c && c->activeInHierarchy()) covered = true;
    radar->Show = !covered;
}

// Widens the vertical angle by the aspect ratio: 60 degrees at 1920 x 1080 gives about 91. The
// negated test also turns away NaN, and the cap at 179 keeps the tangent finite.
int RadarFit::viewDegrees(float verticalFieldOfView, int width, int height) {
    if (!(verticalFieldOfView > 0) || width <= 0 || height <= 0) return 90;
    const double half = std::min(static_cast<double>(verticalFieldOfView), 179.0) * 0.5 * engine::kDegToRad;
    const double across = 2 * std::atan(std::tan(half) * width / height) * engine::kRadToDeg;
    return static_cast<int>(std::lround(std::clamp(across, 5.0, 175.0)));
}

// The covers are the only object references held here; another such field would need mapping too.
void RadarFit::remapReferences(const engine::CloneMap& map) {
    for (auto& cover : covers) cover = map.map(cover);
}

}  // namespace scenes
