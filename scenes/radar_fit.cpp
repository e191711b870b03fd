// radar_fit.cpp
#include "scenes/radar_fit.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"
#include "presentation/radar_system.h"
#include "scenes/banner_clearance.h"

namespace scenes {

// Refigures the radar's whole screen geometry from the current window size every frame, so a
// resize needs no event. It does nothing while the object has no RadarSystem.
void RadarFit::onUpdate() {
    auto* radar = gameObject().getComponent<presentation::RadarSystem>();
    if (!radar) return;
    const float scale = engine::canvasScaleFor(world().screenWidth(), world().screenHeight()).scale;
    radar->PositionAlignment = presentation::Alignment1::RightTop;
    radar->Size = size * scale;
    radar->PositionOffset = {-margin * scale, (margin + bannerPush(world(), kBannerClearanceGap)) * scale};
    // World units per screen pixel, so Size must already be set: at canvas scale 1 it is 120 / 280
    // = 0.43.
    radar->Scale = span / radar->Size;
    // Turns the reach into radar pixels: 40 / 0.43 is about 93 at canvas scale 1, and about 47 at
    // scale 0.5.
    radar->Distance = reach / radar->Scale;
    // The dots' textures are drawn at their own size over the larger of Scale and 1.
    const float k = radar->Scale > 1 ? radar->Scale : 1.0f;
    radar->ScaleIndicator = scale * k;
    for (engine::Texture& icon : radar->Navtexture) icon.width = icon.height = static_cast<int>(dot);
    radar->NavCompass.width = radar->NavCompass.height = static_cast<int>(std::lround(compass * scale));
    bool covered = false;
    for (const auto& cover : covers)
        if (const engine::GameObject* c = cover.get(); c && c->activeInHierarchy()) covered = true;
    // One shown cover is enough; with no covers, or only expired ones, the radar stays drawn.
    radar->Show = !covered;
}

void RadarFit::remapReferences(const engine::CloneMap& map) {
    for (auto& cover : covers) cover = map.map(cover);
}

}  // namespace scenes
