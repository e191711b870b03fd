// present_test.cpp: what presenting a frame costs over a long run in an offscreen window, whose
// swap shows nothing and waits for nothing: memory stays flat however short the frames are, and
// a player's frames are still paced to the frame cap.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "art/game_art.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "scenes/scene_builders.h"

namespace {
// The game's look, as the window draws it.
const art::GameArt kGameArt;
}  // namespace

// AddressSanitizer keeps freed memory in quarantine, so the resident size grows under it anyway.
#if defined(__SANITIZE_ADDRESS__)
#define SQUAD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SQUAD_ASAN 1
#endif
#endif

namespace {

void offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The process's resident memory in bytes, 0 where it cannot be read.
std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

// Turns its object a degree a frame, so the view changes in every frame.
struct Turn : engine::Behaviour<Turn> {
    static constexpr std::string_view kClassName = "Turn";
    void onUpdate() override {
        const float yaw = static_cast<float>(world().time().frameCount % 360);
        transform().setLocalRotation(engine::Quat::euler(0, yaw, 0));
    }
};

// A 3D view that changes every frame (the eye turns) under a panel with a label.
void buildTurningView(engine::Scene& s) {
    auto& eye = s.create("eye");
    eye.transform().setLocalPosition({0, 1, 0});
    eye.addComponent<engine::Camera>().clearColor = {0.2f, 0.4f, 0.8f, 1};
    eye.addComponent<Turn>();
    for (int i = 0; i < 8; ++i) {
        auto& o = s.create("box" + std::to_string(i));
        o.transform().setLocalPosition({static_cast<float>(i % 4) * 3 - 4.5f, 1, static_cast<float>(i / 4) * 8 - 4});
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.shape = engine::MeshShape::Box;
        r.size = {1, 2, 1};
        r.material.color = {0.7f, 0.2f, 0.1f, 1};
    }
    auto& panel = s.createUi("panel");
    panel.rect()->anchoredPosition = {-700, 380, 0};
    panel.rect()->size = {400, 160};
    panel.addComponent<engine::Image>().color = {0.1f, 0.1f, 0.1f, 1};
    auto& label = s.createUi("label", &panel);
    label.rect()->size = {400, 160};
    auto& text = label.addComponent<engine::Text>();
    text.text = "Held 123";
    text.fontSize = 48;
    text.color = engine::Color::white();
}

// Memory is measured after a warm-up (fonts baked, pools filled) and again after many more
// frames. Before each frame was finished, Mesa queued up to a gigabyte of unfinished frames
// within a few thousand of these (300 MB here); a flat run grows by a few megabytes.
TEST(PresentOffscreen, MemoryStaysFlatOverManyShortFrames) {
#ifdef SQUAD_ASAN
    GTEST_SKIP() << "AddressSanitizer's quarantine grows the resident size by itself";
#endif
    if (residentBytes() == 0) GTEST_SKIP() << "no /proc/self/statm to read the resident size from";
    struct Case {
        const char* what;
        std::function<void(engine::World&)> scenes;
        int frames;
    };
    const Case cases[] = {
        {"the game's splash and menus", scenes::registerGameScenes, 12000},
        {"a turning 3D view under the interface",
         [](engine::World& w) { w.registerScene("View", 0, buildTurningView); }, 2500},
    };
    constexpr std::int64_t kAllowedGrowth = 64ll << 20;
    offscreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        world.errorSink = [](const std::string&) {};
        c.scenes(world);
        sdl::WindowOptions options;
        options.art = &kGameArt;
        options.width = 1280;
        options.height = 720;
        options.scripted = true;
        std::ostringstream err;
        std::string error;
        auto backend = sdl::SdlBackend::open(world, options, err, error);
        if (!backend) GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context: " << error;
        ASSERT_TRUE(backend->setFrameTime(0.001));
        ASSERT_TRUE(world.loadSceneNow(0));
        for (int f = 0; f < 300; ++f) backend->runFrame();
        const std::int64_t warm = residentBytes();
        for (int f = 0; f < c.frames; ++f) backend->runFrame();
        const std::int64_t after = residentBytes();
        EXPECT_LT(after - warm, kAllowedGrowth)
            << "from " << (warm >> 20) << " MB to " << (after >> 20) << " MB over " << c.frames << " frames";
    }
}

// A player's window whose swap waits for nothing paces its frames itself: no frame is shorter
// than the cap's (sleeping until a time never wakes before it, so this holds on any machine).
TEST(PresentOffscreen, APlayersFramesKeepTheFrameCap) {
    offscreen();
    engine::World world;
    world.errorSink = [](const std::string&) {};
    world.registerScene("View", 0, buildTurningView);
    sdl::WindowOptions options;
    options.art = &kGameArt;
    options.width = 320;
    options.height = 180;
    std::ostringstream err;
    std::string error;
    auto backend = sdl::SdlBackend::open(world, options, err, error);
    if (!backend) GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context: " << error;
    ASSERT_TRUE(world.loadSceneNow(0));
    backend->runFrame();  // the first frame has no frame before it to be paced from
    const double cap = static_cast<double>(1000000 / sdl::SdlBackend::kFrameCap) / 1e6;
    for (int f = 0; f < 8; ++f) {
        backend->runFrame();
        ASSERT_FALSE(backend->away()) << "the offscreen window counts as in front of the player";
        EXPECT_GE(backend->frameTime(), cap) << "frame " << f + 2;
    }
}

}  // namespace
