// world_renderer.cpp
#include "platform/backend/sdl/world_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/gl_api.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace sdl {
namespace {

// Every clear of the view's depth takes the stencil with it (see beginPass).
constexpr GLbitfield kDepthAndStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// Solid shapes, seen or from the sun: nearer wins, back faces left out, nothing blended.
void solidShapesState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kFrontFacesClockwise ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
}

constexpr int kPatternCount = static_cast<int>(engine::Pattern::Sandbags) + 1;
// A shape wider than this, in metres from its middle to a corner, is ground or a floor.
constexpr float kWideSlab = 30.0f;

// Turns the world's mesh renderers into per-instance matrices and materials, groups them into runs
// that one instanced call can draw, and draws those runs with OpenGL. In a frame, draw() finds the
// camera, collectBatches() fills the instance and batch lists, uploadMeshes() brings the vertex
// buffers up to date, and a loop then walks the batches. Their order matters: opaque, translucent,
// then held shapes, because the blend and depth state is switched once at each boundary. init()
// must have succeeded before draw() does anything, and it needs the context current, as does
// release().
glm::vec3 toGlm(engine::Vec3 v) { return {v.x, v.y, v.z}; }

// Column c is the direction of local axis c in the world, still carrying the object's scale, so
// callers normalise it.
glm::vec3 column(const engine::Affine& a, int c) { return {a.m[0][c], a.m[1][c], a.m[2][c]}; }

// The object's transform, then the renderer's own offset and size.
bool fillInstance(const engine::Affine& object, const engine::MeshRenderer& r, MeshInstance& out) {
    float m[3][3];
    for (int row = 0; row < 3; ++row) {
        m[row][0] = object.m[row][0] * r.size.x;
        m[row][1] = object.m[row][1] * r.size.y;
        m[row][2] = object.m[row][2] * r.size.z;
    }
    const engine::Vec3 t = object.apply(r.centre);
    // The normal matrix is the inverse transpose; the cofactor matrix is that times the
    // determinant, which only changes a normal's length (the shader normalises) and, when the
    // shape is mirrored, its sign.
    float cof[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            cof[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    const float det = m[0][0] * cof[0][0] + m[0][1] * cof[0][1] + m[0][2] * cof[0][2];
    if (!(std::fabs(det) > 1e-12f)) return false;  // flattened to nothing: nothing to see
    const float sign = det < 0 ? -1.0f : 1.0f;
    const float tt[3] = {t.x, t.y, t.z};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            out.model[row][c] = m[row][c];
            out.normal[row][c] = sign * cof[row][c];
        }
        out.model[row][3] = tt[row];
        out.normal[row][3] = 0;
    }
    const engine::Color& col = r.material.color;
    out.color[0] = col.r;
    out.color[1] = col.g;
    out.color[2] = col.b;
    out.color[3] = std::clamp(col.a, 0.0f, 1.0f);
    out.material[0] = std::clamp(r.material.shininess, 0.0f, 1.0f);
    out.material[1] = r.material.emissive ? 1.0f : 0.0f;
    const float course = std::isfinite(r.material.course) ? std::clamp(r.material.course, 0.0f, 100.0f) : 0.0f;
    const int pattern = std::clamp(static_cast<int>(r.material.pattern), 0, kPatternCount - 1);
    out.material[2] = course > 0 ? course : defaultCourse(r.material.pattern);
    out.material[3] = static_cast<float>(pattern);
    const bool box = r.shape == engine::MeshShape::Box;
    for (int c = 0; c < 8; ++c) {
        const float light = r.cornerLight[static_cast<std::size_t>(c)];
        out.corner[c] = box && std::isfinite(light) ? std::clamp(light, 0.0f, 1.0f) : 1.0f;
    }
    return true;
}

// Half the diagonal of the shape's box in the world: a sphere that holds all of it.
float boundingRadius(const MeshInstance& m) {
    float sum = 0;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) sum += m.model[row][c] * m.model[row][c];
    return 0.5f * std::sqrt(sum);
}

bool inFrustum(const glm::vec4 (&planes)[6], glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// Per pattern, as the patterned shaders read them: (broad patches, fine grain, grain scale,
// grain stretch across) and (joint darkness, block length in courses, swell, tone per block).
// The broad patches are a couple of metres across, so a wide floor never shows a repeat.
constexpr float kPatterns[kPatternCount][2][4] = {
    {{0.0f, 0.0f, 1.0f, 1.0f}, {0.14f, 2.0f, 0.0f, 0.0f}},       // plain: the colour, and joints if coursed
    {{0.07f, 0.045f, 5.0f, 0.5f}, {0.0f, 2.0f, 0.0f, 0.0f}},     // sand: drifts and ripples
    {{0.09f, 0.07f, 9.0f, 1.0f}, {0.0f, 2.0f, 0.0f, 0.0f}},      // grass: patches and tufts
    {{0.06f, 0.04f, 7.0f, 1.0f}, {0.10f, 2.0f, 0.0f, 0.03f}},    // concrete: stains and grit
    {{0.04f, 0.045f, 10.0f, 1.0f}, {0.22f, 2.0f, 0.0f, 0.06f}},  // blockwork
    {{0.08f, 0.025f, 4.0f, 1.0f}, {0.10f, 2.0f, 0.0f, 0.0f}},    // plaster: blotches
    {{0.04f, 0.10f, 3.0f, 0.08f}, {0.30f, 8.0f, 0.0f, 0.08f}},   // wood: grain along the planks
    {{0.03f, 0.035f, 1.5f, 6.0f}, {0.12f, 2.0f, 0.0f, 0.03f}},   // metal: upright streaks
    {{0.03f, 0.06f, 14.0f, 1.0f}, {0.22f, 2.2f, 0.28f, 0.07f}},  // sandbags: swelling bags in rows
};

constexpr float kPlainPatterns[kPatternCount][2][4] = {};

}  // namespace

// With the camera at the origin and unrotated, the point (1, 0, 5) gets x = -1 from lookAt, and
// the mirror turns that into +1, right of centre.
glm::mat4 viewProjection(const engine::Affine& camera, float fieldOfViewDeg, float nearPlane, float farPlane,
                         float aspect) {
    const glm::vec3 eye = toGlm(camera.t);
    glm::vec3 forward = column(camera, 2), up = column(camera, 1);
    // Normalising a zero-length axis, as a camera scaled to nothing has, would fill the whole
    // matrix with NaN, so a fixed axis stands in.
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    up = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // glm looks down its -Z with +X right in a right-handed frame; the engine's frame is
    // left-handed, so without the mirror the camera's right would be drawn on the left.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::lookAt(eye, eye + forward, up);
    // The projection divides by the tangent of half this angle, so 0 and 180 degrees have to stay
    // out of reach.
    const float fov = std::clamp(fieldOfViewDeg, 1.0f, 179.0f);
    const float nearZ = std::max(nearPlane, 1e-3f);
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives a far plane
    // of 0.303.
    const float farZ = std::max(farPlane, nearZ * 1.01f);
    const float ratio = aspect > 1e-6f && std::isfinite(aspect) ? aspect : 1.0f;
    return glm::perspective(glm::radians(fov), ratio, nearZ, farZ) * view;
}

std::optional<glm::vec2> projectToPixel(const glm::mat4& vp, engine::Vec3 point, int width, int height) {
    const glm::vec4 clip = vp * glm::vec4(point.x, point.y, point.z, 1.0f);
    // For this projection w is the distance in front of the camera. The test comes before the
    // division because a negative w would flip a point behind the camera into the window.
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Checking z as well drops points nearer than the near plane or beyond the far one.
    if (std::fabs(ndc.x) > 1 || std::fabs(ndc.y) > 1 || std::fabs(ndc.z) > 1) return std::nullopt;
    // Clip space has y up and pixels have y down, hence the subtraction. In an 800 x 600 window
    // the centre gives (400, 300), and the top-right corner gives (800, 0), so a result can equal
    // the width.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(height));
}

float defaultCourse(engine::Pattern pattern) {
    switch (pattern) {
        case engine::Pattern::Blockwork:
            return 0.2f;
        case engine::Pattern::Sandbags:
            return 0.16f;
        case engine::Pattern::Wood:
            return 0.18f;
        default:
            return 0.0f;
    }
}

void frustumPlanes(const glm::mat4& vp, glm::vec4 (&planes)[6]) {
    const glm::vec4 row[4] = {
        glm::vec4(vp[0][0], vp[1][0], vp[2][0], vp[3][0]), glm::vec4(vp[0][1], vp[1][1], vp[2][1], vp[3][1]),
        glm::vec4(vp[0][2], vp[1][2], vp[2][2], vp[3][2]), glm::vec4(vp[0][3], vp[1][3], vp[2][3], vp[3][3])};
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = row[3] + row[i];
        planes[2 * i + 1] = row[3] - row[i];
    }
    for (glm::vec4& p : planes) {
        const float length = glm::length(glm::vec3(p));
        p = length > 1e-12f ? p / length : glm::vec4(0, 0, 0, 1);
    }
}

void collectBatches(engine::World& world, MeshLibrary& meshes, FrameBatches& out, const FrameCull* cull) {
    auto& lists = out.sorting;
    auto& keys = out.nearness;
    // Per mesh, five runs: casters only the shadow map sees, casters in view, the rest of the
    // opaque shapes, translucent, in hand. The first three follow each other, so the shadow
    // pass and the view each draw one stretch of them.
    enum Run : std::size_t { kUnseenCaster, kCaster, kOpaque, kTranslucent, kInHand, kRuns };
    const std::size_t kinds = static_cast<std::size_t>(meshes.count()) * kRuns;
    if (lists.size() < kinds) lists.resize(kinds);
    if (keys.size() < kinds) keys.resize(kinds);
    for (auto& list : lists) list.clear();
    for (auto& list : keys) list.clear();

    // The list is in draw order already; consecutive shapes of one object share its transform.
    const engine::GameObject* object = nullptr;
    engine::Affine toWorld;
    world.renderList().forEach<engine::MeshRenderer>([&](const engine::MeshRenderer& r, engine::GameObject& owner) {
        if (&owner != object) {
            toWorld = owner.transform().localToWorld();
            object = &owner;
        }
        MeshInstance instance;
        if (!fillInstance(toWorld, r, instance)) return;
        const bool translucent = instance.color[3] < 0.999f;
        std::size_t run = r.inHand ? kInHand : translucent ? kTranslucent : kOpaque;
        if (cull && !r.inHand) {
            const glm::vec3 centre{instance.model[0][3], instance.model[1][3], instance.model[2][3]};
            const float radius = boundingRadius(instance);
            if (glm::length(centre - cull->eye) - radius > cull->drawDistance) return;
            const bool seen = inFrustum(cull->planes, centre, radius);
            // A slab wider than the shadow's box is the ground under it: it has nothing to shade
            // but what lies below, and would fill the whole map.
            const bool casts = cull->shadow && run == kOpaque && r.castsShadow && !r.material.emissive &&
                               radius < cull->shadow->radius && reachesShadow(*cull->shadow, centre, radius);
            if (casts)
                run = seen ? kCaster : kUnseenCaster;
            else if (!seen)
                return;
        }
        const int mesh = meshes.idFor(r.shape, r.meshName);
        const std::size_t kind = static_cast<std::size_t>(mesh) * kRuns + run;
        lists[kind].push_back(instance);
        if (cull && (run == kCaster || run == kOpaque)) {
            const glm::vec3 centre{instance.model[0][3], instance.model[1][3], instance.model[2][3]};
            const float radius = boundingRadius(instance);
            keys[kind].push_back(glm::length(centre - cull->eye) + (radius > kWideSlab ? 1e6f : 0.0f));
        }
    });

    out.instances.clear();
    out.batches.clear();
    out.shadowBatches.clear();
    const std::size_t meshCount = kinds / kRuns;
    auto append = [&](std::size_t mesh, std::size_t run) {
        const auto& list = lists[mesh * kRuns + run];
        const auto& near = keys[mesh * kRuns + run];
        if (near.size() != list.size()) {
            out.instances.insert(out.instances.end(), list.begin(), list.end());
            return list.size();
        }
        out.order.resize(list.size());
        for (std::uint32_t i = 0; i < out.order.size(); ++i) out.order[i] = i;
        std::sort(out.order.begin(), out.order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return near[a] < near[b]; });
        for (const std::uint32_t i : out.order) out.instances.push_back(list[i]);
        return list.size();
    };
    for (std::size_t mesh = 0; mesh < meshCount; ++mesh) {
        const std::size_t start = out.instances.size();
        const std::size_t unseen = append(mesh, kUnseenCaster);
        const std::size_t casters = append(mesh, kCaster);
        const std::size_t rest = append(mesh, kOpaque);
        const int id = static_cast<int>(mesh);
        if (unseen + casters > 0) out.shadowBatches.push_back({id, false, false, start, unseen + casters});
        if (casters + rest > 0) out.batches.push_back({id, false, false, start + unseen, casters + rest});
    }
    for (const std::size_t run : {std::size_t{kTranslucent}, std::size_t{kInHand}})
        for (std::size_t mesh = 0; mesh < meshCount; ++mesh) {
            const std::size_t start = out.instances.size();
            const std::size_t count = append(mesh, run);
            if (count > 0)
                out.batches.push_back({static_cast<int>(mesh), run == kTranslucent, run == kInHand, start, count});
        }
}

// The GL objects are deleted here, so the renderer has to be destroyed while its context is still
// current.
WorldRenderer::~WorldRenderer() { release(); }

void WorldRenderer::release() {
    if (!ready_) return;
    for (GpuMesh& m : gpu_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    gpu_.clear();
    gl::DeleteBuffers(1, &instanceBuffer_);
    gl::DeleteVertexArrays(1, &skyArray_);
    for (Program& p : programs_) {
        if (p.id) gl::DeleteProgram(p.id);
        p = Program{};
    }
    shadow_.release();
    ready_ = false;
}

bool WorldRenderer::init(std::string& error) {
    release();
    if (!gl::load(error)) return false;
    for (std::size_t i = 0; i < std::size(kWorldPrograms); ++i) {
        Program& p = programs_[i];
        p.id = buildWorldProgram(gl::kFlavour, kWorldPrograms[i], error);
        if (!p.id) {
            for (Program& built : programs_)
                if (built.id) gl::DeleteProgram(built.id);
            for (Program& built : programs_) built = Program{};
            return false;
        }
        auto at = [&](const char* name) { return gl::GetUniformLocation(p.id, name); };
        p.viewProj = at("uViewProj");
        p.eye = at("uEye");
        p.viewDir = at("uViewDir");
        p.lightDir = at("uLightDir");
        p.lightColor = at("uLightColor");
        p.ambient = at("uAmbient");
        p.fogColor = at("uFogColor");
        p.fog = at("uFog");
        p.patterns = at("uPatterns");
        p.shadowMatrix = at("uShadowMatrix");
        p.shadowMap = at("uShadowMap");
        p.shadowTexel = at("uShadowTexel");
        p.corners = at("uCorners");
        p.bottom = at("uBottom");
        p.horizon = at("uHorizon");
        p.zenith = at("uZenith");
        p.sunColor = at("uSunColor");
        p.toSun = at("uToSun");
        p.sunSize = at("uSunSize");
        p.sunMode = at("uSun");
    }
    gl::GenBuffers(1, &instanceBuffer_);
    gl::GenVertexArrays(1, &skyArray_);
    instanceCapacity_ = 0;
    shadowFailureSaid_ = false;
    ready_ = true;
    uploadMeshes();
    return true;
}

void WorldRenderer::uploadMeshes() {
    for (int id = 0; id < meshes_.count(); ++id) {
        if (static_cast<std::size_t>(id) >= gpu_.size()) {
            GpuMesh m;
            gl::GenVertexArrays(1, &m.vao);
            gl::GenBuffers(1, &m.vertices);
            gl::GenBuffers(1, &m.indices);
            gl::BindVertexArray(m.vao);
            gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
            gl::EnableVertexAttribArray(0);
            gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            gl::EnableVertexAttribArray(1);
            gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                    reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
            gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);  // kept by the vertex array
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a) {
                gl::EnableVertexAttribArray(a);
                gl::VertexAttribDivisor(a, 1);
            }
            gl::BindVertexArray(0);
            gpu_.push_back(m);
        }
        GpuMesh& m = gpu_[static_cast<std::size_t>(id)];
        if (m.revision == meshes_.revision(id)) continue;
        const MeshData& data = meshes_.mesh(id);
        gl::BindVertexArray(m.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                       data.indices.data(), GL_STATIC_DRAW);
        gl::BindVertexArray(0);
        m.indexCount = static_cast<int>(data.indices.size());
        m.revision = meshes_.revision(id);
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
}

bool WorldRenderer::shadowsReady(engine::World& world) {
    const engine::RenderQuality& q = world.renderQuality();
    if (!q.shadows) return false;
    std::string why;
    if (shadow_.ensure(std::max(q.shadowMapSize, 64), why)) return true;
    if (!shadowFailureSaid_ && !why.empty()) {
        world.reportError("no shadows: " + why);
        shadowFailureSaid_ = true;
    }
    return false;
}

bool WorldRenderer::draw(engine::World& world, int width, int height, float scale) {
    drawCalls_ = 0;
    drawnWidth_ = drawnHeight_ = 0;
    engine::Camera* camera = ready_ ? engine::activeCamera(world) : nullptr;
    if (!camera || width < 1 || height < 1) return false;
    const engine::RenderQuality& quality = world.renderQuality();
    // The view keeps the window's shape whatever the rounding of the smaller sides.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const int w = scaledSide(width, scale), h = scaledSide(height, scale);
    ViewUniforms view = viewUniforms(world, *camera, aspect);
    FrameCull cull;
    frustumPlanes(view.viewProj, cull.planes);
    cull.eye = toGlm(view.eye);
    cull.drawDistance = std::max(quality.drawDistance, 1.0f);
    // The haze closes in before the draw distance, so nothing is seen to pop out of it.
    view.fogEnd = std::min(view.fogEnd, cull.drawDistance * 0.95f);
    view.fogStart = std::min(view.fogStart, view.fogEnd * 0.8f);
    const bool shadows = shadowsReady(world);
    // The map is drawn on even frames and an odd frame reads the one drawn the frame before, with
    // the box it was drawn for: a moving soldier's shadow is one frame late, which no eye can
    // tell, and the sun's pass costs half as much. Any other frame (the first, one after frames
    // that were not drawn, a new scene or camera) draws its own, so the picture never depends on
    // how many frames were drawn before it.
    const long long frameNumber = static_cast<long long>(world.time().frameCount);
    const bool follows = shadowFitted_ && shadowFrame_ == frameNumber - 1 && shadowLoads_ == world.sceneLoads() &&
                         shadowCamera_ == camera && shadowSize_ == shadow_.size();
    const bool redraw = shadows && (!follows || frameNumber % 2 == 0);
    if (redraw) {
        // The ground the player fights over: a box of this many metres to each side.
        constexpr float kShadowRadius = 42.0f;
        shadowFit_ = fitShadow(view.eye, view.forward, view.toward, kShadowRadius, shadow_.size());
        cull.shadow = &shadowFit_;
        shadowSize_ = shadow_.size();
        shadowLoads_ = world.sceneLoads();
        shadowCamera_ = camera;
    }
    shadowFitted_ = shadows;
    shadowFrame_ = frameNumber;
    collectBatches(world, meshes_, frame_, &cull);
    uploadMeshes();
    uploadInstances();
    if (redraw) drawShadows(shadowFit_);
    const ShadowFit* fit = shadows ? &shadowFit_ : nullptr;

    if ((w != width || h != height) && scaled_.bind(w, h)) {
        drawView(view, fit, quality.materials, w, h);
        scaled_.blitBack(width, height);
        glViewport(0, 0, width, height);
    } else {
        drawView(view, fit, quality.materials, width, height);
    }
    return true;
}

WorldRenderer::ViewUniforms WorldRenderer::viewUniforms(engine::World& world, engine::Camera& camera, float aspect) {
    ViewUniforms v;
    const engine::Affine eye = camera.transform().localToWorld();
    v.viewProj = viewProjection(eye, camera.fieldOfView, camera.nearPlane, camera.farPlane, aspect);
    v.eye = eye.t;
    v.focalY = 1.0f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    v.aspect = aspect > 1e-6f && std::isfinite(aspect) ? aspect : 1.0f;
    glm::vec3 forward = column(eye, 2);
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    v.forward = {forward.x, forward.y, forward.z};
    const engine::DirectionalLight fallback;
    const engine::DirectionalLight* light = engine::activeLight(world);
    const engine::DirectionalLight& sun = light ? *light : fallback;
    v.sky = camera.clearColor;
    // Without a light of its own the scene fades into its sky.
    v.fogColor = light ? sun.fogColor : v.sky;
    v.toward = sun.direction.normalized();
    if (v.toward.lengthSquared() < 0.5f) v.toward = engine::Vec3{-0.4f, -1.0f, 0.3f}.normalized();
    v.lightColor = sun.color;
    v.ambient = sun.ambient;
    v.fogEnd = std::min(sun.fogEnd, camera.farPlane);
    v.fogStart = std::min(sun.fogStart, v.fogEnd);
    return v;
}

void WorldRenderer::drawView(const ViewUniforms& view, const ShadowFit* shadow, bool materials, int width, int height) {
    drawnWidth_ = width;
    drawnHeight_ = height;
    const GLboolean blendWasOn = glIsEnabled(GL_BLEND);
    beginPass(width, height, view.fogColor);
    drawSky_ = materials || shadow;
    const WorldProgram which = shadow      ? WorldProgram::Shadowed
                               : materials ? WorldProgram::Patterned
                                           : WorldProgram::Plain;
    const Program& p = programs_[static_cast<std::size_t>(which)];
    setUniforms(p, view, shadow, materials);
    drawBatches(p, view);
    endPass(blendWasOn);
}

void WorldRenderer::beginPass(int width, int height, engine::Color sky) {
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFu);
    // Depth and stencil are cleared together though the world draws no stencil: a depth-only
    // clear of a depth + stencil buffer has to keep the stencil bits, which is a slow masked
    // loop on a software rasteriser and a tile load on a phone's GPU.
    glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
    solidShapesState();
}

void WorldRenderer::setUniforms(const Program& p, const ViewUniforms& v, const ShadowFit* shadow, bool materials) {
    gl::UseProgram(p.id);
    gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    gl::Uniform3f(p.eye, v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform3f(p.viewDir, v.forward.x, v.forward.y, v.forward.z);
    gl::Uniform3f(p.lightDir, v.toward.x, v.toward.y, v.toward.z);
    gl::Uniform3f(p.lightColor, v.lightColor.r, v.lightColor.g, v.lightColor.b);
    gl::Uniform3f(p.ambient, v.ambient.r, v.ambient.g, v.ambient.b);
    gl::Uniform3f(p.fogColor, v.fogColor.r, v.fogColor.g, v.fogColor.b);
    gl::Uniform2f(p.fog, v.fogStart, v.fogEnd);
    if (p.patterns >= 0)
        gl::Uniform4fv(p.patterns, kPatternCount * 2, materials ? &kPatterns[0][0][0] : &kPlainPatterns[0][0][0]);
    if (shadow && p.shadowMap >= 0) {
        gl::UniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadow->toTexture));
        gl::ActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_.texture());
        gl::ActiveTexture(GL_TEXTURE0);
        gl::Uniform1i(p.shadowMap, 1);
        gl::Uniform2f(p.shadowTexel, shadow->texel, 0.0f);
    }
}

void WorldRenderer::uploadInstances() {
    // One upload a frame: a fresh store when the frame needs more room, else the old one
    // orphaned so the driver need not wait for last frame's draws.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = frame_.instances.size() * sizeof(MeshInstance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    if (instanceCapacity_ > 0) {
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame_.instances.data());
    }
}

void WorldRenderer::drawRun(const DrawBatch& batch) {
    const GpuMesh& m = gpu_[static_cast<std::size_t>(batch.mesh)];
    gl::BindVertexArray(m.vao);
    // GL 3.3 has no base instance, so the instance attributes start at the batch's run.
    const std::size_t base = batch.first * sizeof(MeshInstance);
    for (GLuint a = 0; a < kInstanceAttributes; ++a)
        gl::VertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
    gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++drawCalls_;
}

void WorldRenderer::drawShadows(const ShadowFit& fit) {
    shadow_.bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The sun sees the casters' far sides: a lit face is then never behind itself in the map
    // (no acne), and a solid's shadow starts where it stands (no gap under it).
    solidShapesState();
    // Pushed back by a couple of texels' slope, so the filter's taps beside a point of a thin
    // slab (a patch of scrub on the ground) do not find the slab's own underside in front of it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    const Program& p = programs_[static_cast<std::size_t>(WorldProgram::ShadowDepth)];
    gl::UseProgram(p.id);
    gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(fit.lightViewProj));
    for (const DrawBatch& batch : frame_.shadowBatches) drawRun(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadow_.unbind();
}

float skyGridBottom(const glm::mat4& viewProjection, engine::Vec3 forward) {
    // The horizon is a level line across the view: below it the ground hides the sky, and what
    // the ground leaves open is the haze the view was cleared to, the horizon's own colour. The
    // grid stops a little under the line, so a rasteriser that pays for every pixel it tests
    // pays only for the sky's share of the view.
    const glm::vec3 ahead(forward.x, 0.0f, forward.z);
    if (glm::length(ahead) < 1e-3f) return -1.0f;
    const glm::vec4 at = viewProjection * glm::vec4(glm::normalize(ahead), 0.0f);
    if (at.w <= 1e-6f) return -1.0f;
    constexpr float kBelowHorizon = 0.12f;  // of the view's half-height
    return std::clamp(at.y / at.w - kBelowHorizon, -1.0f, 1.0f);
}

void WorldRenderer::drawSky(const ViewUniforms& v) {
    const Program& p = programs_[static_cast<std::size_t>(WorldProgram::Sky)];
    gl::UseProgram(p.id);
    // The rays through the view's corners on the far plane, each a unit step ahead.
    const glm::mat4 inverse = glm::inverse(v.viewProj);
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    float rays[12];
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 far = inverse * glm::vec4(corners[i], 1.0f, 1.0f);
        glm::vec3 ray = glm::vec3(far) / far.w - toGlm(v.eye);
        ray /= std::max(glm::dot(ray, toGlm(v.forward)), 1e-3f);
        rays[3 * i] = ray.x;
        rays[3 * i + 1] = ray.y;
        rays[3 * i + 2] = ray.z;
    }
    gl::Uniform3fv(p.corners, 4, rays);
    // The horizon is the haze, so the far world melts into it; overhead the sky's colour deepens.
    const engine::Color h = v.fogColor, s = v.sky;
    gl::Uniform3f(p.horizon, h.r, h.g, h.b);
    gl::Uniform3f(p.zenith, s.r * (0.45f + 0.4f * s.r), s.g * (0.5f + 0.4f * s.g), s.b * (0.7f + 0.3f * s.b));
    const engine::Color& sun = v.lightColor;
    gl::Uniform3f(p.sunColor, std::min(sun.r * 1.1f + 0.1f, 1.0f), std::min(sun.g * 1.1f + 0.1f, 1.0f),
                  std::min(sun.b * 1.1f + 0.1f, 1.0f));
    gl::Uniform3f(p.toSun, -v.toward.x, -v.toward.y, -v.toward.z);
    gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    // Only where nothing was drawn: the far plane passes the cleared depth and nothing else.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    gl::BindVertexArray(skyArray_);
    constexpr int kSkyCells = 12 * 10;
    const float bottom = skyGridBottom(v.viewProj, v.forward);
    if (bottom < 1.0f) {
        gl::Uniform1f(p.bottom, bottom);
        gl::Uniform1i(p.sunMode, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6 * kSkyCells);
        ++drawCalls_;
    }
    const glm::vec4 sunAt = v.viewProj * glm::vec4(-v.toward.x, -v.toward.y, -v.toward.z, 0.0f);
    if (sunAt.w > 0) {
        // A disc about 1.6 degrees across, whatever the zoom: its share of the view's height.
        const float across = std::tan(glm::radians(0.8f)) * v.focalY;
        gl::Uniform2f(p.sunSize, across / v.aspect, across);
        gl::Uniform1i(p.sunMode, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisable(GL_BLEND);
        ++drawCalls_;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void WorldRenderer::drawBatches(const Program& p, const ViewUniforms& view) {
    bool blending = false;
    bool inHand = false;
    bool skyDrawn = false;
    auto sky = [&] {
        // The cheapest look keeps the plain haze colour it was cleared to.
        if (skyDrawn || !drawSky_) return;
        drawSky(view);
        gl::UseProgram(p.id);
        skyDrawn = true;
    };
    for (const DrawBatch& batch : frame_.batches) {
        if (batch.translucent || batch.inHand) sky();
        if (batch.inHand && !inHand) {
            // What the player holds goes over the world, and its parts still hide each other;
            // the world's shadows are not for it.
            glDisable(GL_BLEND);
            blending = false;
            glDepthMask(GL_TRUE);
            glClear(kDepthAndStencil);
            if (p.shadowTexel >= 0) gl::Uniform2f(p.shadowTexel, 0.0f, 1.0f);
            inHand = true;
        }
        if (batch.translucent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        drawRun(batch);
    }
    sky();
}

void WorldRenderer::endPass(bool blendWasOn) {
    // Nothing after the world reads its depth: the interface is drawn without it.
    gl::discardDepthAndStencil();
    // The state the interface renderer expects.
    gl::BindVertexArray(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::UseProgram(0);
    gl::ActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (blendWasOn)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

}  // namespace sdl
