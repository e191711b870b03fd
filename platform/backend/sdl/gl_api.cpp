// gl_api.cpp
#include "platform/backend/sdl/gl_api.h"

#include <SDL.h>

namespace sdl::gl {

#define SQUAD_GL_DEFINE(type, name) type name = nullptr;
SQUAD_GL_FUNCTIONS(SQUAD_GL_DEFINE)
#undef SQUAD_GL_DEFINE

PFNGLINVALIDATEFRAMEBUFFERPROC InvalidateFramebuffer = nullptr;

void discardDepthAndStencil() {
    if (!InvalidateFramebuffer) return;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // The window's own buffers are named as such; a framebuffer object's by attachment (one it
    // lacks is passed over).
    const GLenum window[2] = {GL_DEPTH, GL_STENCIL};
    const GLenum object[2] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    InvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 2, bound == 0 ? window : object);
}

bool load(std::string& error) {
    const std::string needed = std::string(" (") + kInfo.name + " is needed)";
    // A function pointer from a void pointer: the one cast the platform's loaders all make.
// `name` is pasted into identifiers and a string, so it cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SQUAD_GL_LOAD(type, name)                                     \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        error = "the OpenGL driver has no gl" #name + needed;         \
        return false;                                                 \
    }
    SQUAD_GL_FUNCTIONS(SQUAD_GL_LOAD)
#undef SQUAD_GL_LOAD
    // NOLINTEND(bugprone-macro-parentheses)
    InvalidateFramebuffer =
        reinterpret_cast<PFNGLINVALIDATEFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glInvalidateFramebuffer"));
    return true;
}

}  // namespace sdl::gl
