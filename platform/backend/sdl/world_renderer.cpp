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

glm::vec3 toGlm(engine::Vec3 v) { return {v.x, v.y, v.z}; }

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
    out.material[2] = std::isfinite(r.material.course) ? std::clamp(r.material.course, 0.0f, 100.0f) : 0.0f;
    out.material[3] = 0;
    return true;
}

// Flat shading: every face has one normal, so the light on it is the same all over and is
// worked out once a vertex; only the ground's tiles, the walls' joints and the fog, which change
// across a face, are left to each pixel. On a software renderer the pixels are the cost.
const char* const kVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iNormal0;
layout(location = 6) in vec4 iNormal1;
layout(location = 7) in vec4 iNormal2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iMaterial;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vLit;
out float vAlpha;
out float vTiled;
out float vFogShare;
out float vCourse;
out float vAlong;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iModel0, p), dot(iModel1, p), dot(iModel2, p));
    vec3 base = iColor.rgb;
    vAlpha = iColor.a;
    if (iMaterial.y > 0.5) {
        // Glowing things are unlit and bright, and the haze takes them only half as much.
        vLit = min(base * 1.2 + 0.08, vec3(1.0));
        vTiled = 0.0;
        vFogShare = 0.5;
        vCourse = 0.0;
        vAlong = 0.0;
    } else {
        vec3 n = normalize(vec3(dot(iNormal0.xyz, aNormal), dot(iNormal1.xyz, aNormal), dot(iNormal2.xyz, aNormal)));
        vec3 toSun = -uLightDir;
        float diffuse = max(dot(n, toSun), 0.0);
        // Sky light from above, less from the sand below, and a soft bounce from the side
        // away from the sun, so a wall in shade still shows its shape instead of a dark slab.
        vec3 ambient = uAmbient * (0.82 + 0.18 * n.y);
        vec2 away = -toSun.xz;
        float bounce = length(away) > 1e-3 ? max(dot(n.xz, normalize(away)), 0.0) : 0.0;
        ambient += uAmbient * (0.28 * bounce);
        vLit = base * (ambient + uLightColor * diffuse);
        if (iMaterial.x > 0.0) {
            vec3 toEye = uEye - vWorld;
            vec3 h = normalize(toSun + toEye / max(length(toEye), 1e-4));
            float highlight = pow(max(dot(n, h), 0.0), 8.0 + 56.0 * iMaterial.x);
            vLit += uLightColor * (0.45 * iMaterial.x * highlight);
        }
        vTiled = smoothstep(0.8, 0.95, n.y);
        vFogShare = 1.0;
        // Across an upright face, the distance along it, for the joints between its blocks.
        vec2 across = vec2(-n.z, n.x);
        vCourse = length(across) > 0.5 ? iMaterial.z : 0.0;
        vAlong = vCourse > 0.0 ? dot(vWorld.xz, normalize(across)) : 0.0;
    }
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

const char* const kFragmentShader = R"(in vec3 vWorld;
in vec3 vLit;
in float vAlpha;
in float vTiled;
in float vFogShare;
in float vCourse;
in float vAlong;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    // Faint two-metre tiles on everything that faces up: the ground reads as ground and the
    // eye feels the player moving over it, without a loud checker.
    float tile = mod(floor(vWorld.x * 0.5) + floor(vWorld.z * 0.5), 2.0);
    vec3 lit = vLit * (1.0 - 0.035 * tile * vTiled);
    float dist = length(uEye - vWorld);
    if (vCourse > 0.0) {
        // Blockwork: courses with joints staggered by half a block, a little darker at the
        // foot of the wall. The joints fade out with distance before they would shimmer.
        float row = vWorld.y / vCourse;
        float u = vAlong / (2.0 * vCourse) + 0.5 * mod(floor(row), 2.0);
        float joint = max(step(fract(row), 0.05), step(fract(u), 0.025));
        lit *= 1.0 - 0.14 * joint * (1.0 - smoothstep(12.0, 30.0, dist));
        lit *= mix(0.86, 1.0, smoothstep(0.0, 1.0, vWorld.y));
    }
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) * vFogShare;
    fragColor = vec4(mix(lit, uFogColor, fog), vAlpha);
}
)";

unsigned compile(GLenum kind, const char* prelude, const char* body, std::string& error) {
    const GLuint shader = gl::CreateShader(kind);
    // The flavour's version line and precision first, then the shader itself.
    const char* const parts[2] = {prelude, body};
    gl::ShaderSource(shader, 2, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("the world's ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

glm::mat4 viewProjection(const engine::Affine& camera, float fieldOfViewDeg, float nearPlane, float farPlane,
                         float aspect) {
    const glm::vec3 eye = toGlm(camera.t);
    glm::vec3 forward = column(camera, 2), up = column(camera, 1);
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    up = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // glm looks down its -Z with +X right in a right-handed frame; the engine's frame is
    // left-handed, so without the mirror the camera's right would be drawn on the left.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::lookAt(eye, eye + forward, up);
    const float fov = std::clamp(fieldOfViewDeg, 1.0f, 179.0f);
    const float nearZ = std::max(nearPlane, 1e-3f);
    const float farZ = std::max(farPlane, nearZ * 1.01f);
    const float ratio = aspect > 1e-6f && std::isfinite(aspect) ? aspect : 1.0f;
    return glm::perspective(glm::radians(fov), ratio, nearZ, farZ) * view;
}

std::optional<glm::vec2> projectToPixel(const glm::mat4& vp, engine::Vec3 point, int width, int height) {
    const glm::vec4 clip = vp * glm::vec4(point.x, point.y, point.z, 1.0f);
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (std::fabs(ndc.x) > 1 || std::fabs(ndc.y) > 1 || std::fabs(ndc.z) > 1) return std::nullopt;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(height));
}

void collectBatches(engine::World& world, MeshLibrary& meshes, FrameBatches& out) {
    auto& lists = out.sorting;
    // Per mesh, three runs: opaque, translucent, in hand.
    constexpr std::size_t kRuns = 3;
    const std::size_t kinds = static_cast<std::size_t>(meshes.count()) * kRuns;
    if (lists.size() < kinds) lists.resize(kinds);
    for (auto& list : lists) list.clear();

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
        const int mesh = meshes.idFor(r.shape, r.meshName);
        const std::size_t run = r.inHand ? 2 : instance.color[3] < 0.999f ? 1 : 0;
        lists[static_cast<std::size_t>(mesh) * kRuns + run].push_back(instance);
    });

    out.instances.clear();
    out.batches.clear();
    for (std::size_t run = 0; run < kRuns; ++run)
        for (std::size_t mesh = 0; mesh * kRuns < kinds; ++mesh) {
            const auto& list = lists[mesh * kRuns + run];
            if (list.empty()) continue;
            out.batches.push_back({static_cast<int>(mesh), run == 1, run == 2, out.instances.size(), list.size()});
            out.instances.insert(out.instances.end(), list.begin(), list.end());
        }
}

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
    gl::DeleteProgram(program_);
    ready_ = false;
}

unsigned buildWorldProgram(gl::Flavour f, std::string& error) {
    const char* const prelude = gl::flavourInfo(f).prelude;
    const unsigned vs = compile(GL_VERTEX_SHADER, prelude, kVertexShader, error);
    if (!vs) return 0;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, prelude, kFragmentShader, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("the world's shaders do not link: ") + log;
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

bool WorldRenderer::init(std::string& error) {
    release();
    if (!gl::load(error)) return false;
    program_ = buildWorldProgram(gl::kFlavour, error);
    if (!program_) return false;
    uViewProj_ = gl::GetUniformLocation(program_, "uViewProj");
    uEye_ = gl::GetUniformLocation(program_, "uEye");
    uLightDir_ = gl::GetUniformLocation(program_, "uLightDir");
    uLightColor_ = gl::GetUniformLocation(program_, "uLightColor");
    uAmbient_ = gl::GetUniformLocation(program_, "uAmbient");
    uFogColor_ = gl::GetUniformLocation(program_, "uFogColor");
    uFog_ = gl::GetUniformLocation(program_, "uFog");
    gl::GenBuffers(1, &instanceBuffer_);
    instanceCapacity_ = 0;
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
            for (GLuint a = 2; a < 10; ++a) {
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

bool WorldRenderer::draw(engine::World& world, int width, int height, float scale) {
    drawCalls_ = 0;
    drawnWidth_ = drawnHeight_ = 0;
    engine::Camera* camera = ready_ ? engine::activeCamera(world) : nullptr;
    if (!camera || width < 1 || height < 1) return false;
    // The view keeps the window's shape whatever the rounding of the smaller sides.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const int w = scaledSide(width, scale), h = scaledSide(height, scale);
    if ((w != width || h != height) && scaled_.bind(w, h)) {
        drawView(world, *camera, w, h, aspect);
        scaled_.blitBack(width, height);
        glViewport(0, 0, width, height);
    } else {
        drawView(world, *camera, width, height, aspect);
    }
    return true;
}

WorldRenderer::ViewUniforms WorldRenderer::viewUniforms(engine::World& world, engine::Camera& camera, float aspect) {
    ViewUniforms v;
    const engine::Affine eye = camera.transform().localToWorld();
    v.viewProj = viewProjection(eye, camera.fieldOfView, camera.nearPlane, camera.farPlane, aspect);
    v.eye = eye.t;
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

void WorldRenderer::drawView(engine::World& world, engine::Camera& camera, int width, int height, float aspect) {
    drawnWidth_ = width;
    drawnHeight_ = height;
    const ViewUniforms view = viewUniforms(world, camera, aspect);
    collectBatches(world, meshes_, frame_);
    uploadMeshes();

    const GLboolean blendWasOn = glIsEnabled(GL_BLEND);
    beginPass(width, height, view.sky);
    setUniforms(view);
    uploadInstances();
    drawBatches();
    endPass(blendWasOn);
}

void WorldRenderer::beginPass(int width, int height, engine::Color sky) {
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kFrontFacesClockwise ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
}

void WorldRenderer::setUniforms(const ViewUniforms& v) {
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    gl::Uniform3f(uEye_, v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform3f(uLightDir_, v.toward.x, v.toward.y, v.toward.z);
    gl::Uniform3f(uLightColor_, v.lightColor.r, v.lightColor.g, v.lightColor.b);
    gl::Uniform3f(uAmbient_, v.ambient.r, v.ambient.g, v.ambient.b);
    gl::Uniform3f(uFogColor_, v.fogColor.r, v.fogColor.g, v.fogColor.b);
    gl::Uniform2f(uFog_, v.fogStart, v.fogEnd);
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

void WorldRenderer::drawBatches() {
    bool blending = false;
    bool inHand = false;
    for (const DrawBatch& batch : frame_.batches) {
        if (batch.inHand && !inHand) {
            // What the player holds goes over the world, and its parts still hide each other.
            glDisable(GL_BLEND);
            blending = false;
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            inHand = true;
        }
        if (batch.translucent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const GpuMesh& m = gpu_[static_cast<std::size_t>(batch.mesh)];
        gl::BindVertexArray(m.vao);
        // GL 3.3 has no base instance, so the instance attributes start at the batch's run.
        const std::size_t base = batch.first * sizeof(MeshInstance);
        for (GLuint a = 0; a < 8; ++a)
            gl::VertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                    reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
        gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
}

void WorldRenderer::endPass(bool blendWasOn) {
    // The state the interface renderer expects.
    gl::BindVertexArray(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::UseProgram(0);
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
