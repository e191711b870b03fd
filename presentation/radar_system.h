// radar_system.h: the square mission radar of nearby enemies, drawn with the immediate-mode GUI.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace presentation {

// Where the radar square sits on screen.
enum class Alignment1 { None = 0, LeftTop = 1, RightTop = 2, LeftBot = 3, RightBot = 4, MiddleTop = 5, MiddleBot = 6 };

// Screen pixels, origin top-left, Y down. World +X maps to the right, world +Z upwards, and
// world height is ignored; `Scale` world units make one radar pixel.
class RadarSystem : public engine::Behaviour<RadarSystem> {
public:
    static constexpr std::string_view kClassName = "RadarSystem";

    engine::Vec2 inposition{};  // top-left corner of the square, laid out every frame
    float Size = 400;
    float Distance = 100;                     // detection range, multiplied by Scale
    std::vector<engine::Texture> Navtexture;  // icon per tag, parallel to EnemyTag
    std::vector<std::string> EnemyTag;
    engine::Texture NavCompass;
    engine::Texture NavBG;
    engine::Vec2 PositionOffset{};
    Alignment1 PositionAlignment = Alignment1::None;
    float Scale = 1;
    float ScaleIndicator = 1;
    bool MapRotation = false;
    engine::WeakRef<engine::GameObject> Player;  // missing: the radar's own object
    bool Show = true;
    engine::Color ColorMult = engine::Color::white();

    // The layout step.
    void onUpdate() override;
    // The drawing step.
    void onGui(engine::Gui& gui) override;
    void remapReferences(const engine::CloneMap& map) override;

    // Radar pixels of a world position; (0, 0) while there is no player.
    engine::Vec2 ConvertToNavPosition(engine::Vec3 worldPosition) const;
    // Draws the icons of the objects in range whose icon stays inside the rim.
    void DrawNav(engine::Gui& gui, const std::vector<engine::GameObject*>& objects,
                 const engine::Texture& texture) const;

private:
    engine::Vec2 centre() const { return inposition + engine::Vec2{Size * 0.5f, Size * 0.5f}; }

    bool reportedMissingIcons_ = false;
};

}  // namespace presentation
