// radar_system.cpp: the square mission radar of nearby enemies.
#include "presentation/radar_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace presentation {

void RadarSystem::onUpdate() {
    if (!Player) Player = &gameObject();
    // Written as "not above 0" so that a NaN from the scene is reset too.
    if (!(Scale > 0)) Scale = 1;

    const int w = world().screenWidth();
    const int h = world().screenHeight();
    const float right = static_cast<float>(w) - Size;
    const float bottom = static_cast<float>(h) - Size;
    const int halfWidth = w / 2;  // the integer half, as the layout has it
    const float middle = static_cast<float>(halfWidth) - Size * 0.5f;
    engine::Vec2 corner;
    switch (PositionAlignment) {
        case Alignment1::None:
        case Alignment1::LeftTop:
            corner = {0, 0};
            break;
        case Alignment1::RightTop:
            corner = {right, 0};
            break;
        case Alignment1::LeftBot:
            corner = {0, bottom};
            break;
        case Alignment1::RightBot:
            corner = {right, bottom};
            break;
        case Alignment1::MiddleTop:
            corner = {middle, 0};
            break;
        case Alignment1::MiddleBot:
            corner = {middle, bottom};
            break;
        default:
            return;  // a value outside the enum keeps the last layout
    }
    inposition = corner + PositionOffset;
}

engine::Vec2 RadarSystem::ConvertToNavPosition(engine::Vec3 worldPosition) const {
    const engine::GameObject* player = Player.get();
    if (!player) return {};
    const engine::Vec3 p = player->transform().position();
    const float half = Size * Scale * 0.5f;
    return {inposition.x + ((worldPosition.x - p.x) + half) / Scale,
            inposition.y + (half - (worldPosition.z - p.z)) / Scale};
}

void RadarSystem::DrawNav(engine::Gui& gui, const std::vector<engine::GameObject*>& objects,
                          const engine::Texture& texture) const {
    const engine::GameObject* player = Player.get();
    if (!player) return;
    const engine::Vec3 p = player->transform().position();
    const engine::Vec2 m = centre();
    const float range = Distance * Scale;
    const float k = std::max(Scale, 1.0f);
    const float iconWidth = ScaleIndicator * static_cast<float>(texture.width) / k;
    const float iconHeight = ScaleIndicator * static_cast<float>(texture.height) / k;
    for (const engine::GameObject* e : objects) {
        if (!e) continue;
        const engine::Vec3 at = e->transform().position();
        if (engine::distance(p, at) > range) continue;
        const engine::Vec2 q = ConvertToNavPosition(at);
        // An icon that would cross the rim is left out, not clipped.
        const int halfIcon = texture.width / 2;  // whole pixels, as the icon is drawn
        if ((q - m).length() + static_cast<float>(halfIcon) >= Size * 0.5f) continue;
        gui.drawTexture({q.x - iconWidth * 0.5f, q.y - iconHeight * 0.5f, iconWidth, iconHeight}, texture);
    }
}

void RadarSystem::onGui(engine::Gui& gui) {
    if (!Show) return;
    gui.setColor(ColorMult);
    const engine::Vec2 m = centre();
    const float yaw = transform().rotation().yawDegrees();
    if (MapRotation) gui.rotateAroundPivot(-yaw, m);

    for (std::size_t i = 0; i < EnemyTag.size(); ++i) {
        if (i >= Navtexture.size()) {
            if (!reportedMissingIcons_) {
                reportedMissingIcons_ = true;
                world().reportError("radar \"" + gameObject().path() + "\": " + std::to_string(EnemyTag.size()) +
                                    " enemy tags but " + std::to_string(Navtexture.size()) +
                                    " icons; tags without an icon are not drawn");
            }
            break;
        }
        DrawNav(gui, world().findWithTag(EnemyTag[i]), Navtexture[i]);
    }

    // After the icons, so it lies on top; its transparent parts let them show.
    if (NavBG.valid()) gui.drawTexture({inposition.x, inposition.y, Size, Size}, NavBG);

    // Undoes the map rotation, so the compass stays upright; without map rotation, the
    // compass alone turns with the player's heading.
    gui.rotateAroundPivot(yaw, m);
    if (NavCompass.valid()) {
        const float cw = static_cast<float>(NavCompass.width);
        const float ch = static_cast<float>(NavCompass.height);
        gui.drawTexture({m.x - cw * 0.5f, m.y - ch * 0.5f, cw, ch}, NavCompass);
    }
}

void RadarSystem::remapReferences(const engine::CloneMap& map) { Player = map.map(Player); }

}  // namespace presentation
