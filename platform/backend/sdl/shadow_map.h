// shadow_map.h: the sun's shadow map: a depth texture the shadow casters are drawn into as the
// sun sees them, fitted over the ground around the camera.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/engine/math.h"

namespace sdl {

// Where the sun's view lies this frame: an upright box along the light, `radius` metres to each
// side of its middle across the light. The middle moves in whole texels only, so the shadows'
// edges stand still while the camera walks.
struct ShadowFit {
    glm::mat4 lightViewProj{1.0f};  // world to the map's clip space
    glm::mat4 toTexture{1.0f};      // world to the map's texture coordinates and depth
    glm::mat3 lightRotation{1.0f};  // world to the light's frame, for culling
    glm::vec2 middle{0.0f};         // the box's middle across the light, in that frame
    float radius = 0;
    float texel = 0;  // one texel, in texture coordinates
};

// `toward` is the way the light travels (length 1); the box covers the ground ahead of `eye`
// along `forward`, `radius` metres to a side, in a map of `size` texels.
ShadowFit fitShadow(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 toward, float radius, int size);

// Whether a sphere may throw a shadow into the fitted box.
bool reachesShadow(const ShadowFit& fit, glm::vec3 centre, float sphereRadius);

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // A map of `size` texels a side, made now if it is not there at that size; false with the
    // reason when the driver cannot make it. A size that failed is not tried again.
    bool ensure(int size, std::string& error);
    // Binds the map's framebuffer and viewport for the depth pass; unbind() puts back the
    // framebuffer that was bound before.
    void bind();
    void unbind();
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    void release();

private:
    unsigned texture_ = 0, framebuffer_ = 0;
    int size_ = 0;
    int failedSize_ = 0;
    int priorDraw_ = 0, priorRead_ = 0;
};

}  // namespace sdl
