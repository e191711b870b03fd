// world_shaders.h: the world's shader programs, one per job and quality, built from one set of
// sources for either GL flavour.
#pragma once

#include <string>

#include "platform/backend/sdl/gl_flavour.h"

namespace sdl {

enum class WorldProgram {
    Plain,        // vertex-lit colour and haze: the cheapest look
    Patterned,    // materials, corner light and haze, no shadow
    Shadowed,     // as Patterned, with the sun's share darkened by the shadow map
    ShadowDepth,  // the shadow casters' depth as the sun sees them
    Sky,          // the gradient and the sun behind everything
};

inline constexpr WorldProgram kWorldPrograms[] = {WorldProgram::Plain, WorldProgram::Patterned, WorldProgram::Shadowed,
                                                  WorldProgram::ShadowDepth, WorldProgram::Sky};

// For messages: "plain", "patterned", "shadowed", "shadow depth", "sky".
const char* worldProgramName(WorldProgram which);

// Program `which` for flavour `f`, compiled and linked on the current context (whose entry points
// gl::load has looked up); 0 with the driver's reason in `error`.
unsigned buildWorldProgram(gl::Flavour f, WorldProgram which, std::string& error);

// The instance attributes' locations, shared by every program that draws meshes: two for the
// mesh's own vertex, then the instance's rows (see MeshInstance).
inline constexpr unsigned kFirstInstanceAttribute = 2;
inline constexpr unsigned kInstanceAttributes = 10;

}  // namespace sdl
