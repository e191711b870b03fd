/* bare_page.c: the yardstick for the game's page: SDL2 with a WebGL2 context, opened the way the
 * game opens its window (resizable, high-DPI, so the canvas gets the device's pixels), clearing
 * and presenting once per animation callback. After its first frame it marks
 * 'bare-first-frame', as the game's page marks 'squadstrike-first-frame'. */
#include <SDL.h>
#include <SDL_opengles2.h>
#include <emscripten.h>
#include <stdio.h>

static SDL_Window* window;
static int drawn;

static void frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.05f, 0.07f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (!drawn) {
        drawn = 1;
        EM_ASM({ performance.mark('bare-first-frame'); });
    }
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "bare_page: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        fprintf(stderr, "bare_page: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        fprintf(stderr, "bare_page: no WebGL2 context: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_MakeCurrent(window, gl);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
