// gun_models.h: the six guns' looks, each built from a score of boxes, cylinders and spheres in
// steel, polymer and wood, with the parts that move (slide or bolt, magazine, revolver drum)
// grouped under their own objects, and the gun the player sees in hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace fps {

inline constexpr const char* kGunInViewName = "gunInView";
// The holders of a model's moving parts; a gun without such a part has no such holder.
inline constexpr const char* kGunSlideName = "gunSlide";  // a pistol's slide, a rifle's bolt
inline constexpr const char* kGunMagazineName = "gunMagazine";
inline constexpr const char* kGunCylinderName = "gunCylinder";  // the revolver's drum, turning about the barrel
inline constexpr const char* kEjectPortName = "ejectPort";      // where spent casings leave

// What a part is made of, which sets its colour and shine.
enum class GunFinish { Steel, BrightSteel, Polymer, OlivePolymer, Wood, Brass, Glass };
// Which of the gun's moving groups a part belongs to.
enum class GunPartRole { Body, Slide, Magazine, Cylinder };

struct GunPart {
    engine::MeshShape shape;
    engine::Vec3 at;
    engine::Vec3 size;  // full extents; a cylinder's Y is its length
    GunFinish finish;
    engine::Vec3 turn{};  // degrees; {90, 0, 0} lays a cylinder along the barrel
    GunPartRole role = GunPartRole::Body;
};

// Gun `gunIndex`'s parts (clamped index) in the model's own metres: barrel along +Z, the grip
// under the origin, X to the gun's right.
const std::vector<GunPart>& gunParts(int gunIndex);
engine::Material gunMaterial(GunFinish finish);
bool isMetal(GunFinish finish);

// A holder object named `name` under `parent` whose children draw gun `gunIndex` (clamped),
// about 1:1 in metres.
engine::GameObject& buildGunModel(engine::Scene& scene, std::string name, engine::GameObject* parent, int gunIndex);

// The box around gun `gunIndex`'s parts at rest (clamped index), in the model's own metres.
engine::Bounds gunModelBounds(int gunIndex);
// The box around one part, tilt included.
engine::Bounds gunPartBounds(const GunPart& part);

// Where gun `gunIndex`'s spent cases leave the gun, in the model's space; none for the revolver,
// which keeps them in its drum.
std::optional<engine::Vec3> ejectPort(int gunIndex);
// How far the slide or bolt runs back on a shot, in the model's metres (0: none).
float slideTravel(int gunIndex);

// Shows, of the models under its object (one per gun, in gun order), the one in the player's
// hand, none while the view is zoomed through a scoped gun. It sits on the camera's child, so it finds the player's
// Weapons two levels up.
class GunInView : public engine::Behaviour<GunInView> {
public:
    static constexpr std::string_view kClassName = "GunInView";
    void onUpdate() override;
    int shownGun() const { return shown_; }

private:
    int shown_ = -1;
    bool zoomed_ = false;
};

// The low-right "gunInView" under the player's camera, one model per gun, the held one shown.
engine::GameObject& buildGunInView(engine::Scene& scene, engine::GameObject& camera);

}  // namespace fps
