// bare_window.cpp: the yardstick for the game's window: SDL2 + OpenGL (the build's flavour) +
// Dear ImGui, a window that clears and draws one label, set up the way the game sets up its own. It reports the same
// figures as window_bench (time to the first presented frame, frames per second), so the two can
// be compared in one run.
//
//   bare_window [--size WxH] [--frames N] [--since-ns NS]
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/window/bench_clock.h"
#include "platform/backend/sdl/gl_flavour.h"

int main(int argc, char** argv) {
    bench::WindowBenchArgs args;
    if (!bench::parseWindowBenchArgs(argc, argv, args)) return 2;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    sdl::gl::requestContext();
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, args.width, args.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    SDL_GL_MakeCurrent(window, gl);
    SDL_GL_SetSwapInterval(0);  // both programs are measured unpaced

    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init(sdl::gl::kInfo.glslVersion);

    bench::FrameClock clock(args);
    for (int frame = 0; frame < args.frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) ImGui_ImplSDL2_ProcessEvent(&e);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::GetBackgroundDrawList()->AddText(ImVec2(40, 40), IM_COL32(236, 239, 231, 255), "SQUAD STRIKE");
        ImGui::Render();
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.05f, 0.07f, 0.09f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(window);
        clock.presented();
    }
    clock.report("bare_window");

    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
