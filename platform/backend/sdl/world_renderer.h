// world_renderer.h: draws the 3D world of the active camera with OpenGL 3.3 or ES 3.0 (the
// build's flavour, gl_flavour.h), under the interface: one instanced draw per mesh, flat shading, one sun with
// its shadow map, ambient light with corner shading, patterned materials, a sky and distance fog, as much of it as
// the world's graphics setting asks for.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/mesh_library.h"
#include "platform/backend/sdl/render_scale.h"
#include "platform/backend/sdl/shadow_map.h"
#include "platform/backend/sdl/world_shaders.h"
#include "platform/engine/render_model.h"
#include "platform/engine/transform.h"

namespace engine {
class World;
}

namespace sdl {

// The camera's view and projection. The engine looks down +Z with +X to its right; the view
// is mirrored in X so that what is on the camera's right is on the screen's right.
glm::mat4 viewProjection(const engine::Affine& camera, float fieldOfViewDeg, float nearPlane, float farPlane,
                         float aspect);
// Where a world point lands in a width x height window, in pixels from the top-left; nothing
// when it is behind the camera or outside the view.
std::optional<glm::vec2> projectToPixel(const glm::mat4& viewProjection, engine::Vec3 point, int width, int height);
// Triangles facing the camera come out clockwise on screen; this is the front-face rule the
// renderer draws with.
inline constexpr bool kFrontFacesClockwise = true;

// One drawn shape, as the shader reads it: the model matrix and its normal matrix as rows,
// the colour, the material (shininess, emissive, course height, pattern) and the sky reaching
// each corner of its unit box (MeshRenderer::cornerLight's order; all 1 but for boxes).
struct MeshInstance {
    float model[3][4];
    float normal[3][4];
    float color[4];
    float material[4];
    float corner[8];
};

// The course height a pattern is laid in when its material names none (blocks, bags, planks).
float defaultCourse(engine::Pattern pattern);

// A run of instances of one mesh, drawn with one call. Translucent shapes come after all the
// opaque ones, and the shapes held in hand after everything else. The shadow pass has runs of
// its own over the same instances: the opaque casters, seen or not, that reach the shadow map.
struct DrawBatch {
    int mesh = 0;
    bool translucent = false;
    bool inHand = false;
    std::size_t first = 0;
    std::size_t count = 0;
};

struct FrameBatches {
    std::vector<MeshInstance> instances;
    std::vector<DrawBatch> batches;
    std::vector<DrawBatch> shadowBatches;
    // Per mesh and kind while sorting; kept so a steady scene allocates nothing.
    std::vector<std::vector<MeshInstance>> sorting;
    // The opaque shapes' order within a run: nearest first, so the depth test spares the pixels
    // behind them, and the widest slabs (the ground) last of all.
    std::vector<std::vector<float>> nearness;
    std::vector<std::uint32_t> order;
};

// What a frame leaves out: shapes wholly outside the view or farther than the draw distance,
// unless they may cast a shadow into the shadow map's box (`shadow`, null when nothing casts).
struct FrameCull {
    glm::vec4 planes[6]{};  // inward, of unit normal
    glm::vec3 eye{0.0f};
    float drawDistance = 0;
    const ShadowFit* shadow = nullptr;
};
// The six planes of a view-projection's frustum.
void frustumPlanes(const glm::mat4& viewProj, glm::vec4 (&planes)[6]);

// Every mesh renderer in the world's render list (the enabled ones on shown objects, nothing
// being removed, in draw order: kept objects, then the active scene), grouped by mesh; without
// `cull` all of them are drawn and none casts. `out` keeps its storage between frames.
void collectBatches(engine::World& world, MeshLibrary& meshes, FrameBatches& out, const FrameCull* cull = nullptr);

// Where the sky's grid starts for a camera looking along `forward` (it never rolls), in the
// view's -1 (bottom) .. 1 (top): a little under the horizon; 1 when no sky is in view, -1 when
// the horizon cannot be found (looking straight up or down).
float skyGridBottom(const glm::mat4& viewProjection, engine::Vec3 forward);

class WorldRenderer {
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    // Needs the window's context current: loads the entry points, compiles the
    // shaders, uploads the meshes.
    bool init(std::string& error);
    // Draws the sky and the world as the active camera sees it; with no camera it
    // draws nothing and returns false (the menus are interface only). Leaves the GL state as
    // the interface renderer expects it: no depth test, no culling, no program, no arrays.
    // Below a `scale` of 1 the world is drawn into a framebuffer of its own, `scale` times
    // each side (render_scale.h), and stretched over the width x height of the framebuffer that
    // was bound; at 1, or when that framebuffer cannot be made, straight into the bound one.
    bool draw(engine::World& world, int width, int height, float scale = 1.0f);
    int drawCallsLastFrame() const { return drawCalls_; }
    // The width and height the world was last drawn at (0 x 0 when it was not drawn).
    int drawnWidth() const { return drawnWidth_; }
    int drawnHeight() const { return drawnHeight_; }
    // Named meshes are registered here; they are uploaded before the next frame that draws.
    MeshLibrary& meshes() { return meshes_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
        unsigned revision = 0;
    };
    // What the shaders are told about the camera and the light, for one view.
    struct ViewUniforms {
        glm::mat4 viewProj{1.0f};
        engine::Vec3 eye{};
        engine::Vec3 forward{};  // the camera's, of length 1
        engine::Vec3 toward{};   // the way the sunlight travels, of length 1
        engine::Color lightColor, ambient, fogColor, sky;
        float fogStart = 0, fogEnd = 0;
        float focalY = 1, aspect = 1;  // the projection's scale up the view, and its width over height
    };
    // One program and where its uniforms are (-1 for those it has not).
    struct Program {
        unsigned id = 0;
        int viewProj = -1, eye = -1, viewDir = -1, lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1,
            fog = -1, patterns = -1, shadowMatrix = -1, shadowMap = -1, shadowTexel = -1;
        int corners = -1, bottom = -1, horizon = -1, zenith = -1, sunColor = -1, toSun = -1, sunSize = -1, sunMode = -1;
    };
    void uploadMeshes();
    void release();
    // The shadow map at the setting's size, or false when shadows are off or it cannot be made
    // (said once on the world's error line).
    bool shadowsReady(engine::World& world);
    // One view into the bound framebuffer, in steps: the GL state, the uniforms, the opaque
    // draws, the sky behind them, the rest, and the state put back.
    void drawView(const ViewUniforms& view, const ShadowFit* shadow, bool materials, int width, int height);
    static ViewUniforms viewUniforms(engine::World& world, engine::Camera& camera, float aspect);
    static void beginPass(int width, int height, engine::Color sky);
    void setUniforms(const Program& p, const ViewUniforms& view, const ShadowFit* shadow, bool materials);
    void uploadInstances();
    void drawShadows(const ShadowFit& fit);
    void drawSky(const ViewUniforms& view);
    void drawRun(const DrawBatch& batch);
    void drawBatches(const Program& p, const ViewUniforms& view);
    static void endPass(bool blendWasOn);

    MeshLibrary meshes_;
    FrameBatches frame_;
    ScaledFramebuffer scaled_;
    ShadowMap shadow_;
    std::vector<GpuMesh> gpu_;
    Program programs_[std::size(kWorldPrograms)];
    unsigned skyArray_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    bool shadowFailureSaid_ = false;
    ShadowFit shadowFit_;  // the box the shadow map was last drawn for
    bool shadowFitted_ = false;
    int shadowSize_ = 0;
    long long shadowFrame_ = -2;  // the frame number last drawn with the map
    std::uint64_t shadowLoads_ = ~std::uint64_t{0};
    const engine::Camera* shadowCamera_ = nullptr;
    bool drawSky_ = true;
    int drawCalls_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool ready_ = false;
};

}  // namespace sdl
