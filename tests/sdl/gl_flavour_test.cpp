// gl_flavour_test.cpp: the one set of world shaders on a real context of each GL flavour, so the
// desktop build keeps the ES 3.0 (WebGL2) shaders honest and the ES build the desktop ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/sdl/gl_api.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/world_shaders.h"

namespace {

using sdl::gl::Flavour;

// An offscreen window with a context of one flavour, or nothing where the machine has none.
class FlavourContext {
public:
    explicit FlavourContext(Flavour f) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        sdl::gl::requestContext(f);
        window_ = SDL_CreateWindow("flavour", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) SDL_GL_MakeCurrent(window_, context_);
    }
    FlavourContext(const FlavourContext&) = delete;
    FlavourContext& operator=(const FlavourContext&) = delete;
    ~FlavourContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    bool ready() const { return context_ != nullptr; }
    // Through SDL's loader, so the string comes from the context's own library in either build.
    static std::string text(GLenum what) {
        using GetString = const GLubyte* (*)(GLenum);
        const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const GLubyte* s = get ? get(what) : nullptr;
        return s ? reinterpret_cast<const char*>(s) : "";
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

class GlFlavour : public ::testing::TestWithParam<Flavour> {};

TEST_P(GlFlavour, TheWorldsShadersBuildOnItsContext) {
    const sdl::gl::FlavourInfo info = sdl::gl::flavourInfo(GetParam());
    FlavourContext context(GetParam());
    if (!context.ready()) GTEST_SKIP() << "no offscreen " << info.name << " context on this machine";
    // SDL gives a desktop context when the driver has no ES profile; that would prove nothing.
    const std::string version = FlavourContext::text(GL_VERSION);
    ASSERT_EQ(version.rfind("OpenGL ES", 0) == 0, info.es) << version;
    std::string error;
    ASSERT_TRUE(sdl::gl::load(error)) << error;
    for (const sdl::WorldProgram which : sdl::kWorldPrograms) {
        SCOPED_TRACE(sdl::worldProgramName(which));
        error.clear();
        const unsigned program = sdl::buildWorldProgram(GetParam(), which, error);
        EXPECT_NE(program, 0u) << error;
        if (program) sdl::gl::DeleteProgram(program);
        if (info.es) {
            // The same shaders under the desktop's version line are refused here: the prelude,
            // not the driver's leniency, is what makes them GLSL ES.
            std::string refused;
            EXPECT_EQ(sdl::buildWorldProgram(Flavour::Desktop, which, refused), 0u);
            EXPECT_FALSE(refused.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, GlFlavour, ::testing::Values(Flavour::Desktop, Flavour::Es3),
                         [](const ::testing::TestParamInfo<Flavour>& p) {
                             return p.param == Flavour::Es3 ? std::string("Es3") : std::string("Desktop");
                         });

}  // namespace
