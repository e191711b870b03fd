// render_model.h: what the 3D world looks like, as the engine models it: shapes with colours on
// objects, cameras, and one light per scene. No drawing here: the windowed backend draws it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/render_list.h"

namespace engine {

class World;

// The shapes a mesh renderer can draw; Named is a mesh built in code and registered by name
// with the backend (a gun's body, a helmet).
enum class MeshShape { Box, Cylinder, Sphere, Capsule, Named };

// What a face is made of, for the renderer's patterns (grain, weave, tiles, variation); Plain is
// the colour alone.
enum class Pattern { Plain, Sand, Grass, Concrete, Blockwork, Plaster, Wood, Metal, Sandbags };

// A low-poly, flat-shaded look: a colour, how much it shines, and whether it glows (pickups,
// muzzle flashes: drawn unlit and bright).
struct Material {
    Color color = Color::white();
    float shininess = 0.0f;  // 0 matte .. 1 glossy
    bool emissive = false;
    // Laid in courses, as blockwork, planks or sandbags: the height of one course in metres,
    // with the joints drawn on the upright faces; 0 for a plain face.
    float course = 0.0f;
    Pattern pattern = Pattern::Plain;
};

// One shape on an object. Its centre and size are in the object's local space, so a part of a
// soldier moves with the bone it sits on. Hidden objects and disabled renderers are not drawn:
// the renderer draws what the world's render list holds.
class MeshRenderer : public RenderListed<MeshRenderer, RenderList::kMeshes> {
public:
    static constexpr std::string_view kClassName = "MeshRenderer";
    MeshShape shape = MeshShape::Box;
    std::string meshName;  // for MeshShape::Named
    Vec3 centre{};
    Vec3 size{1, 1, 1};  // full extents; a cylinder or capsule runs along local Y
    Material material;
    bool castsShadow = true;
    // How much of the sky reaches each corner of a box, 0 to 1, baked when a map is built where
    // blocks meet the ground and each other (the corner at -x -y -z first, then x fastest, then
    // y, then z); all 1 for other shapes and unbaked boxes.
    std::array<float, 8> cornerLight{1, 1, 1, 1, 1, 1, 1, 1};
    // Held at the camera, as the player's gun: drawn after the world over a cleared depth, so a
    // gun pushed against a wall never sinks into it.
    bool inHand = false;
};

// A camera looks along its object's forward (+Z) with +Y up. Of all the enabled cameras on
// shown objects, the one with the highest depth is drawn (ties: the one created last), so the
// level 1 intro camera and the player's camera hand over by being shown and hidden.
class Camera : public RenderListed<Camera, RenderList::kCameras> {
public:
    static constexpr std::string_view kClassName = "Camera";
    float fieldOfView = 60.0f;  // vertical, degrees; the player's zoom writes it
    float nearPlane = 0.05f;
    float farPlane = 300.0f;
    float depth = 0.0f;
    Color clearColor{0.55f, 0.68f, 0.80f, 1.0f};  // the sky
};

// The scene's sun: the direction light travels in (world space), its colour, the ambient light
// that fills the shadows, and distance fog. One per scene; the first enabled one counts.
class DirectionalLight : public RenderListed<DirectionalLight, RenderList::kLights> {
public:
    static constexpr std::string_view kClassName = "DirectionalLight";
    Vec3 direction{-0.4f, -1.0f, 0.3f};
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    Color ambient{0.42f, 0.46f, 0.52f, 1.0f};
    Color fogColor{0.55f, 0.68f, 0.80f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
};

// The camera that is drawn this frame, or null when none is (the menus' interface only).
Camera* activeCamera(World& world);
// The scene's light, or null (the backend then uses a default sun).
DirectionalLight* activeLight(World& world);

}  // namespace engine
