// world_shaders.cpp
#include "platform/backend/sdl/world_shaders.h"

#include <vector>

#include "platform/backend/sdl/gl_api.h"

namespace sdl {
namespace {

// What every mesh program reads: the mesh's vertex, then the instance (MeshInstance's rows).
const char* const kMeshInputs = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iNormal0;
layout(location = 6) in vec4 iNormal1;
layout(location = 7) in vec4 iNormal2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iMaterial;
layout(location = 10) in vec4 iCorner0;
layout(location = 11) in vec4 iCorner1;
uniform mat4 uViewProj;
vec3 worldPosition() {
    vec4 p = vec4(aPosition, 1.0);
    return vec3(dot(iModel0, p), dot(iModel1, p), dot(iModel2, p));
}
)";

// Flat shading: every face has one normal, so its light is worked out once a vertex. The sun's
// share is kept apart from the rest, so a shadow can take it away and leave the sky's light.
const char* const kLighting = R"(uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 worldNormal() {
    return normalize(vec3(dot(iNormal0.xyz, aNormal), dot(iNormal1.xyz, aNormal), dot(iNormal2.xyz, aNormal)));
}
// Sky light from above, less from the ground below, and a soft bounce from the side away from
// the sun, so a wall in shade still shows its shape instead of a dark slab.
vec3 skyLight(vec3 n) {
    vec2 away = uLightDir.xz;
    float bounce = length(away) > 1e-3 ? max(dot(n.xz, normalize(away)), 0.0) : 0.0;
    return uAmbient * (0.82 + 0.18 * n.y + 0.28 * bounce);
}
vec3 sunLight(vec3 n, vec3 world) {
    vec3 toSun = -uLightDir;
    vec3 light = uLightColor * max(dot(n, toSun), 0.0);
    if (iMaterial.x > 0.0) {
        vec3 toEye = uEye - world;
        vec3 h = normalize(toSun + toEye / max(length(toEye), 1e-4));
        light += uLightColor * (0.45 * iMaterial.x * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * iMaterial.x));
    }
    return light;
}
// Glowing things are unlit and bright.
vec3 glow(vec3 base) { return min(base * 1.2 + 0.08, vec3(1.0)); }
)";

// Continues from kMeshInputs and kLighting, whose worldPosition(), worldNormal(), skyLight(),
// sunLight(), glow() and uEye it uses, so it must come after both. iMaterial.y above 0.5 marks a
// glowing instance, which skips the lighting and takes half the haze. With uFog at (50, 150), a
// vertex at depth 100 gets (100 - 50) / 100 = 0.5, or 0.25 when glowing. The floor of 1e-3 keeps
// the division finite when both fog distances are equal. vFog leaves unclamped, below 0 or above
// 1.
const char* const kPlainVertex = R"(uniform vec3 uViewDir;
uniform vec2 uFog;
out vec3 vLit;
out float vAlpha;
out float vFog;
void main() {
    vec3 world = worldPosition();
    vec3 base = iColor.rgb;
    vAlpha = iColor.a;
    float share = 1.0;
    if (iMaterial.y > 0.5) {
        vLit = glow(base);
        share = 0.5;
    } else {
        vec3 n = worldNormal();
        vLit = base * (skyLight(n) + sunLight(n, world));
    }
    // The haze by depth along the view: a straight function of the position, so it is exact
    // between the vertices of the widest ground and each pixel only clamps it.
    vFog = share * (dot(world - uEye, uViewDir) - uFog.x) / max(uFog.y - uFog.x, 1e-3);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The names and types of the inputs must match kPlainVertex's outputs, or the program does not
// link. The clamp belongs here and not at the vertices: between corners with haze -1 and 3 the
// midpoint is 1, full haze, while corners clamped first to 0 and 1 would give 0.5. Haze changes
// only the colour; alpha passes through untouched.
const char* const kPlainFragment = R"(in vec3 vLit;
in float vAlpha;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vLit, uFogColor, clamp(vFog, 0.0, 1.0)), vAlpha);
}
)";

// Per pattern two rows: (broad patches, fine grain, grain scale, grain stretch) and (joint
// darkness, block length in courses, bulge, tone per block). The course height rides on the
// instance.
const char* const kPatternedVertex = R"(uniform vec4 uPatterns[18];
uniform vec3 uViewDir;
uniform vec2 uFog;
out vec2 vNearFog;
out vec2 vSurface;
out vec3 vAmbientLit;
out vec3 vSunLit;
out float vAlpha;
flat out vec4 vNoise;
flat out vec4 vCourse;
flat out float vTone;
#if SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
void main() {
    vec3 world = worldPosition();
    vec3 base = iColor.rgb;
    vAlpha = iColor.a;
    // Both by depth along the view, straight functions of the position that each pixel only
    // clamps: how near the grain still shows, and how deep in the haze.
    float depth = dot(world - uEye, uViewDir);
    float share = iMaterial.y > 0.5 ? 0.5 : 1.0;  // glowing things are half as hazed
    vNearFog = vec2((32.0 - depth) / 20.0, share * (depth - uFog.x) / max(uFog.y - uFog.x, 1e-3));
    int pattern = int(iMaterial.w + 0.5);
    vec3 n = worldNormal();
    // Across an upright face: the distance along it and the height; on a flat one, the ground plan.
    vec2 across = vec2(-n.z, n.x);
    bool upright = length(across) > 0.5;
    vSurface = upright ? vec2(dot(world.xz, normalize(across)), world.y) : world.xz;
    if (iMaterial.y > 0.5) {
        vAmbientLit = glow(base);
        vSunLit = vec3(0.0);
        vNoise = vec4(0.0, 0.0, 1.0, 1.0);
        vCourse = vec4(0.0);
        vTone = 0.0;
    } else {
        // The sky reaching each corner, blended over the faces between them.
        vec3 t = clamp(aPosition + 0.5, 0.0, 1.0);
        vec4 z = mix(iCorner0, iCorner1, t.z);
        vec2 x = mix(z.xz, z.yw, t.x);
        float corner = mix(x.x, x.y, t.y);
        vAmbientLit = base * skyLight(n) * corner;
        vSunLit = base * sunLight(n, world) * mix(1.0, corner, 0.5);
        vec4 grain = uPatterns[2 * pattern];
        vec4 courses = uPatterns[2 * pattern + 1];
        vNoise = grain;
        vCourse = vec4(upright ? iMaterial.z : 0.0, courses.x, courses.y, courses.z);
        vTone = courses.w;
    }
#if SHADOWS
    vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz;
#endif
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Value noise on the world position: no texture to tile, so no two metres look alike. The
// grain and the joints fade before they are finer than a pixel, where they would shimmer.
const char* const kPatternedFragment = R"(in vec2 vNearFog;
in vec2 vSurface;
in vec3 vAmbientLit;
in vec3 vSunLit;
in float vAlpha;
flat in vec4 vNoise;
flat in vec4 vCourse;
flat in float vTone;
uniform vec3 uFogColor;
out vec4 fragColor;
#if SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
// x: one texel; y: 1 where nothing may be shadowed (what the player holds).
uniform vec2 uShadowTexel;
float sunShare() {
    // Two taps, each blending the four nearest comparisons, a texel apart on a slant: a soft
    // edge three texels wide.
    float t = uShadowTexel.x * 0.75;
    float lit = 2.0 * (texture(uShadowMap, vShadow + vec3(-t, -t * 0.5, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(t, t * 0.5, 0.0)));
    // Toward the map's edge the shadows fade out, so its end is never seen as a line.
    vec2 e = abs(vShadow.xy * 2.0 - 1.0);
    float outside = smoothstep(0.8, 1.0, max(e.x, e.y));
    return mix(0.25 * lit, 1.0, max(outside, uShadowTexel.y));
}
#endif
float hash(vec2 p) {
    float h = fract((p.x + 157.0 * p.y) * 0.1031);
    h *= h + 33.33;
    return fract(h * (h + h));
}
// The four corners of a cell hashed at once, four to a vector, as cheap as one.
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    f = f * f * (3.0 - 2.0 * f);
    vec4 h = fract((i.x + 157.0 * i.y + vec4(0.0, 1.0, 157.0, 158.0)) * 0.1031);
    h *= h + 33.33;
    h = fract(h * (h + h));
    vec2 x = mix(h.xz, h.yw, f.x);
    return mix(x.x, x.y, f.y);
}
void main() {
    float near = clamp(vNearFog.x, 0.0, 1.0);
    float shade = 1.0 + 2.0 * vNoise.x * (noise(vSurface * 0.45) - 0.5);
#if SHADOWS
    // The fine grain comes with the shadows, on the setting that can afford both.
    shade += 2.0 * vNoise.y * near * (noise(vSurface * vec2(vNoise.z * vNoise.w, vNoise.z)) - 0.5);
#endif
    if (vCourse.x > 0.0) {
        // Courses with joints staggered by half a block; each block its own tone, and bags
        // swelling between their seams.
        float row = vSurface.y / vCourse.x;
        float r = floor(row);
        float u = vSurface.x / (vCourse.z * vCourse.x) + 0.5 * mod(r, 2.0);
        float fr = fract(row), fu = fract(u);
        float joint = max(step(fr, 0.05), step(fu, 0.05 / vCourse.z));
        float swell = 16.0 * fr * (1.0 - fr) * fu * (1.0 - fu);
        shade *= 1.0 - vCourse.y * joint * near;
        shade *= 1.0 - vCourse.w * (1.0 - swell);
        shade *= 1.0 + 2.0 * vTone * (hash(vec2(floor(u), r)) - 0.5);
    }
    float sun = 1.0;
#if SHADOWS
    sun = sunShare();
#endif
    vec3 lit = (vAmbientLit + vSunLit * sun) * shade;
    fragColor = vec4(mix(lit, uFogColor, clamp(vNearFog.y, 0.0, 1.0)), vAlpha);
}
)";

// Uses uViewProj and worldPosition() from kMeshInputs, so casters are placed by the same instance
// rows as the meshes that are drawn in colour. For this program uViewProj has to carry the sun's
// view, since the shader has no other matrix. Any change to how worldPosition() moves a vertex
// reaches the shadows too.
const char* const kDepthVertex = R"(void main() {
    gl_Position = uViewProj * vec4(worldPosition(), 1.0);
}
)";

// Empty because the depth comes from gl_Position and is written without any help from the shader;
// there is no colour output. The stage still has to exist, since OpenGL ES does not link a program
// that lacks a fragment shader.
const char* const kDepthFragment = R"(void main() {}
)";

// The sky at the far plane as a coarse grid over the view, its colour worked out at the grid's
// corners (a pixel only takes what it is given), then the sun's disc as one small square.
const char* const kSkyVertex = R"(uniform vec3 uCorners[4];
uniform float uBottom;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunColor;
uniform vec3 uToSun;
uniform mat4 uViewProj;
uniform vec2 uSunSize;
uniform int uSun;
out vec3 vColor;
out vec2 vDisc;
const int kColumns = 12;
const int kRows = 10;
const ivec2 kCorner[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(0, 1), ivec2(1, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    vec2 corner = vec2(kCorner[gl_VertexID - 6 * cell]);
    if (uSun == 1) {
        // The sun infinitely far along its direction, pinned to the far plane.
        vec4 at = uViewProj * vec4(uToSun, 0.0);
        vDisc = corner * 2.0 - 1.0;
        vColor = uSunColor;
        gl_Position = vec4(at.xy + vDisc * uSunSize * at.w, at.w, at.w);
        return;
    }
    vec2 uv = (vec2(float(cell - kColumns * (cell / kColumns)), float(cell / kColumns)) + corner) /
              vec2(float(kColumns), float(kRows));
    // The grid runs from uBottom (in the view's -1 .. 1) to the top.
    uv.y = mix(uBottom * 0.5 + 0.5, 1.0, uv.y);
    vec3 ray = normalize(mix(mix(uCorners[0], uCorners[1], uv.x), mix(uCorners[2], uCorners[3], uv.x), uv.y));
    vec3 sky = mix(uHorizon, uZenith, sqrt(max(ray.y, 0.0)));
    float s = max(dot(ray, uToSun), 0.0);
    vColor = sky + uSunColor * (0.22 * pow(s, 16.0));
    vDisc = vec2(0.0);
    gl_Position = vec4(uv * 2.0 - 1.0, 1.0, 1.0);
}
)";

// One alpha formula serves both the grid and the sun. The grid sends vDisc as zero, so (1 - 0) * 5
// clamps to 1 and the sky is opaque. On the sun's square vDisc runs from -1 to 1: the disc is
// solid while the squared radius is at most 0.8, fades to 0 at radius 1, and stays 0 in the
// corners, where the squared radius reaches 2. The round shape therefore shows only with alpha
// blending on.
const char* const kSkyFragment = R"(in vec3 vColor;
in vec2 vDisc;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, clamp((1.0 - dot(vDisc, vDisc)) * 5.0, 0.0, 1.0));
}
)";

// Compiles one stage from `count` source parts and returns its shader name, which the caller must
// delete. On failure it returns 0, a name GL never gives to a shader, and replaces `error` with a
// message naming the program, the stage and the driver's log.
unsigned compile(GLenum kind, WorldProgram which, const char* const* parts, int count, std::string& error) {
    const GLuint shader = gl::CreateShader(kind);
    // GL joins the parts with nothing between them, so each part has to end in a newline, or a
    // following #define would land in the middle of a line. The null lengths mean that every part
    // is read up to its terminating zero. GL copies the text, so the array of pointers is not
    // needed after this call.
    gl::ShaderSource(shader, count, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so the message is still a valid string if the driver writes no log. A longer log
        // is cut to 1023 characters and the terminator.
        char log[1024] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("the world's ") + worldProgramName(which) + " " +
                (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " + log;
        // A shader that failed to compile still holds a name, so it is released before returning.
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Sky breaks out to the last return, which also gives every value outside the enum a name, so the
// result is never null. The switch has no default, which lets a compiler warn when a new program
// is added without a name. The strings are literals and need no freeing.
const char* worldProgramName(WorldProgram which) {
    switch (which) {
        case WorldProgram::Plain:
            return "plain";
        case WorldProgram::Patterned:
            return "patterned";
        case WorldProgram::Shadowed:
            return "shadowed";
        case WorldProgram::ShadowDepth:
            return "shadow depth";
        case WorldProgram::Sky:
            break;
    }
    return "sky";
}

// Picks the sources for each stage, compiles both, then links them. The caller owns the returned
// program. Each failing path releases what was created so far and returns 0; `error` is written
// only then and is left as it was on success.
unsigned buildWorldProgram(gl::Flavour f, WorldProgram which, std::string& error) {
    // The flavour's version line and precision first, then what the program is made of.
    const char* const prelude = gl::flavourInfo(f).prelude;
    // Defined as 0 rather than left out, because GLSL ES treats an undefined name in #if as an
    // error. It follows the prelude since a version line must come before everything but comments
    // and blank space.
    const char* const shadows = which == WorldProgram::Shadowed ? "#define SHADOWS 1\n" : "#define SHADOWS 0\n";
    // Both stages get the same switch, so vShadow is declared in both or in neither; a fragment
    // input without a matching vertex output would fail at the link.
    std::vector<const char*> vertex{prelude, shadows}, fragment{prelude, shadows};
    switch (which) {
        case WorldProgram::Plain:
            // The order matters, as GLSL needs a declaration before its use: kLighting reads the
            // iNormal rows and iMaterial from kMeshInputs, and the main part calls functions from
            // both.
            vertex.insert(vertex.end(), {kMeshInputs, kLighting, kPlainVertex});
            fragment.push_back(kPlainFragment);
            break;
        case WorldProgram::Patterned:
        // Shares every source with Patterned; only the SHADOWS switch differs, adding the shadow
        // map lookup and the fine grain.
        case WorldProgram::Shadowed:
            vertex.insert(vertex.end(), {kMeshInputs, kLighting, kPatternedVertex});
            fragment.push_back(kPatternedFragment);
            break;
        case WorldProgram::ShadowDepth:
            // Only positions matter here, so kLighting and its uniforms stay out.
            vertex.insert(vertex.end(), {kMeshInputs, kDepthVertex});
            fragment.push_back(kDepthFragment);
            break;
        case WorldProgram::Sky:
            // Takes no kMeshInputs: the vertices are made from gl_VertexID alone, and kSkyVertex
            // declares uViewProj itself. The grid needs 12 * 10 * 6 = 720 vertices with uSun at 0,
            // the sun 6 with uSun at 1. Vertex 75, for example, is in cell 12, which is column 0
            // of row 1, and takes kCorner[3], (1, 0).
            vertex.push_back(kSkyVertex);
            fragment.push_back(kSkyFragment);
            break;
    }
    const unsigned vs = compile(GL_VERTEX_SHADER, which, vertex.data(), static_cast<int>(vertex.size()), error);
    if (!vs) return 0;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, which, fragment.data(), static_cast<int>(fragment.size()), error);
    if (!fs) {
        // The vertex stage had already compiled, so it has to be released here.
        gl::DeleteShader(vs);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program is deleted too. The
    // linked program keeps working, and the caller has a single name to look after.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("the world's ") + worldProgramName(which) + " shaders do not link: " + log;
        // Also frees the two shaders, which were still attached and marked for deletion.
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace sdl
