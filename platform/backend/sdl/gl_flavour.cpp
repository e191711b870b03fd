// gl_flavour.cpp
#include "platform/backend/sdl/gl_flavour.h"

#include <SDL.h>

namespace sdl::gl {

void requestContext(Flavour f) {
    const FlavourInfo info = flavourInfo(f);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, info.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, info.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, info.minor);
    // Forward compatibility is a desktop notion (macOS insists on it); ES has no such flag.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, info.es ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace sdl::gl
