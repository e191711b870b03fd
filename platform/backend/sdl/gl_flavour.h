// gl_flavour.h: which OpenGL the window speaks, fixed when the game is built (CMake's SQUAD_GL):
// OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL2 in a browser) with SQUAD_GL_ES3. The GL
// header, the context the window asks for and the first lines of every shader come from here,
// so the two builds differ in this one place and nowhere else.
#pragma once

#ifndef SQUAD_GL_ES3
#define SQUAD_GL_ES3 0
#endif

#if SQUAD_GL_ES3
#include <GLES3/gl3.h>
#else
#include <SDL_opengl.h>
#endif

namespace sdl::gl {

enum class Flavour { Desktop, Es3 };

inline constexpr Flavour kFlavour = SQUAD_GL_ES3 ? Flavour::Es3 : Flavour::Desktop;

struct FlavourInfo {
    const char* name;         // for messages: what the driver lacks when a context fails
    const char* glslVersion;  // the shaders' version line, without its newline (Dear ImGui's form)
    // What every shader begins with: the version line, then for GLSL ES the float precision,
    // which its fragment shaders have no default for. highp is what the desktop computes in, so
    // the fog and the tiles come out as they do there.
    const char* prelude;
    int major, minor;
    bool es;
};

constexpr FlavourInfo flavourInfo(Flavour f) {
    if (f == Flavour::Es3)
        return {"OpenGL ES 3.0", "#version 300 es", "#version 300 es\nprecision highp float;\n", 3, 0, true};
    return {"OpenGL 3.3", "#version 330 core", "#version 330 core\n", 3, 3, false};
}

inline constexpr FlavourInfo kInfo = flavourInfo(kFlavour);

// Asks SDL for a context of flavour `f` (this build's unless a test asks otherwise), with the
// depth and stencil buffers the renderers use. Call before the window is created.
void requestContext(Flavour f = kFlavour);

}  // namespace sdl::gl
