// still_world_test.cpp: a world that holds still is summed up to the same number frame after
// frame, and anything it draws with that changes the number; the window then shows its kept copy
// of the menu's map instead of drawing it again, and still shows what a full redraw shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "art/game_art.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/still_world.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_pointer.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "scenes/scene_builders.h"

namespace {

// A small scene with one camera, one sun and one box, whose parts a test can change directly. The
// pointers refer to components of the loaded scene and are filled in by the scene's builder. That
// builder captures this, so a Still must stay where it was constructed.
struct Still {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::DirectionalLight* sun = nullptr;
    engine::MeshRenderer* box = nullptr;

    Still() {
        world.registerScene("View", 0, [this](engine::Scene& s) {
            auto& eye = s.create("eye");
            eye.transform().setLocalPosition({0, 1, 0});
            camera = &eye.addComponent<engine::Camera>();
            sun = &s.create("sun").addComponent<engine::DirectionalLight>();
            auto& block = s.create("box");
            block.transform().setLocalPosition({0, 1, 5});
            box = &block.addComponent<engine::MeshRenderer>();
        });
        // Loading runs the builder above; until then the three pointers are null. EXPECT is used
        // because the ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(world.loadSceneNow("View"));
        world.runFrame(1.0 / 60);
    }
    // The defaults give one fixed view, so two calls differ only through the world unless a test
    // passes another size or scale.
    std::uint64_t picture(int w = 640, int h = 360, float scale = 1) {
        return sdl::worldPictureSignature(world, w, h, scale);
    }
};

TEST(StillWorld, TheSamePictureSumsUpTheSameAndAnyChangeInWhatIsDrawnChangesIt) {
    struct Change {
        const char* what;
        std::function<void(Still&)> apply;
    };
    // Each row alters one thing, often by a small step such as 1 to 1.01, so an input left out of
    // the sum shows up under its own name.
    const Change kChanges[] = {
        {"the box moves",
         [](Still& s) {
             s.box->transform().setLocalPosition({0, 1.01f, 5});
         }},
        {"the box turns", [](Still& s) { s.box->transform().setLocalRotation(engine::Quat::euler(0, 5, 0)); }},
        {"the box grows", [](Still& s) { s.box->size.x = 1.1f; }},
        {"its colour", [](Still& s) { s.box->material.color.g = 0.5f; }},
        {"its corner light", [](Still& s) { s.box->cornerLight[3] = 0.6f; }},
        {"its shape", [](Still& s) { s.box->shape = engine::MeshShape::Cylinder; }},
        {"it is hidden", [](Still& s) { s.box->gameObject().hide(); }},
        {"the camera turns", [](Still& s) { s.camera->transform().setLocalRotation(engine::Quat::euler(1, 0, 0)); }},
        {"the camera zooms", [](Still& s) { s.camera->fieldOfView = 30; }},
        {"the sky", [](Still& s) { s.camera->clearColor.r = 0.1f; }},
        {"the sun", [](Still& s) { s.sun->direction.x = 0.2f; }},
        {"the haze", [](Still& s) { s.sun->fogEnd = 90; }},
        {"the quality", [](Still& s) { s.world.renderQuality().shadows = false; }},
    };
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        // A fresh world for each row keeps an earlier change from hiding that a later one has no
        // effect.
        Still s;
        const std::uint64_t before = s.picture();
        // A frame with no change comes first: time moves on by 1/60 second, and a sum that took in
        // the clock would already differ here.
        s.world.runFrame(1.0 / 60);
        EXPECT_EQ(s.picture(), before) << "nothing changed";
        c.apply(s);
        s.world.runFrame(1.0 / 60);
        EXPECT_NE(s.picture(), before);
    }
    Still s;
    // One pixel of width is enough to need a new picture, even though the world is the same; so is
    // another scale.
    EXPECT_NE(s.picture(640, 360), s.picture(641, 360));
    EXPECT_NE(s.picture(640, 360, 1), s.picture(640, 360, 0.5f));
}

// The menu in an offscreen window: whether each frame showed the kept world, and its pixels.
struct MenuRun {
    // One entry per frame, with frame f at index f - 1.
    std::vector<bool> kept;
    std::vector<std::vector<std::uint8_t>> shots;
};

// Plays the same 120 frames and two taps whichever way the window draws, so two runs can be
// compared shot by shot. When no window can be opened it returns an empty run, which the caller
// takes as a reason to skip.
MenuRun runMenu(bool fullRedraw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Static, so both runs share one set of art and it outlives each window that was given its
    // address.
    static const art::GameArt kGameArt;
    engine::World world;
    world.errorSink = [](const std::string&) {};
    scenes::registerGameScenes(world);
    world.settings().writeInt(progress::keys::Level, 15);
    sdl::WindowOptions options;
    options.art = &kGameArt;
    options.width = 640;
    options.height = 360;
    options.scripted = true;
    options.fullRedraw = fullRedraw;
    std::ostringstream err;
    std::string error;
    // Declared after the world and the error stream, so it is destroyed before them and can still
    // use both while closing.
    auto backend = sdl::SdlBackend::open(world, options, err, error);
    MenuRun run;
    if (!backend) return run;
    world.loadSceneNow("Gun Selection");
    auto tap = [&](std::string_view name) {
        auto found = world.findAll(name);
        // A failed ASSERT leaves just this lambda: the tap is then not sent, the test is marked as
        // failed, and runMenu carries on.
        ASSERT_FALSE(found.empty()) << name;
        auto r = engine::screenRectOf(world, *found.front());
        ASSERT_TRUE(r.has_value()) << name;
        const engine::Vec2 at = r->center();
        // The point is captured by value because the tap happens at the next input step, after
        // this lambda has returned.
        world.atNextInputStep([&world, at] { world.service<engine::UiPointer>().tap(at); });
    };
    for (int f = 1; f <= 120; ++f) {
        // Queued before the frame is run, so the input step of frame 60 or later takes the tap.
        if (f == 60) tap("playMainMenuButton");
        if (f == 90) tap("ExitButtonVehicle");
        backend->runFrame();
        run.kept.push_back(backend->worldKeptLastFrame());
        // Frames 10, 20 and so on to 120 give 12 shots; a failed read leaves its shot out.
        if (f % 10 == 0) {
            backend::FrameDriver::Pixels p;
            std::string why;
            if (backend->readPixels(0, 0, world.screenWidth(), world.screenHeight(), p, why))
                run.shots.push_back(p.rgb);
        }
    }
    return run;
}

TEST(StillWorldWindow, TheMenusMapIsKeptWhileItHoldsStillAndLooksTheSame) {
    const MenuRun cached = runMenu(false);
    const MenuRun full = runMenu(true);
    if (cached.kept.empty() && full.kept.empty())
        GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context on this machine";
    // Stops the test on unequal counts, as the loop at the end uses one index for both lists.
    ASSERT_EQ(cached.shots.size(), full.shots.size());
    // The home view's map, frames 10 to 59 and again from 100: kept after its first frames.
    // The shop's turning gun between: drawn every frame.
    auto keptIn = [&](int from, int to) {
        // Counts kept frames with both ends included, so 10 to 59 can give at most 59 - 10 + 1 =
        // 50.
        int n = 0;
        for (int f = from; f <= to; ++f) n += cached.kept[static_cast<std::size_t>(f - 1)] ? 1 : 0;
        return n;
    };
    EXPECT_EQ(keptIn(10, 59), 50);
    // The tap comes at frame 60, and counting starts ten frames later to leave out the change of
    // view. The same goes for the return, tapped at 90 and counted from 105.
    EXPECT_EQ(keptIn(70, 89), 0);
    EXPECT_EQ(keptIn(105, 120), 16);
    for (bool k : full.kept) EXPECT_FALSE(k) << "a window drawn in full keeps nothing";
    for (std::size_t i = 0; i < cached.shots.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(10 * (i + 1)));
        ASSERT_EQ(cached.shots[i].size(), full.shots[i].size());
        // Differences are summed so that a bad frame gives one number, not a failure for each byte
        // of a 640 by 360 picture.
        std::size_t differing = 0;
        for (std::size_t k = 0; k < cached.shots[i].size(); ++k)
            if (cached.shots[i][k] != full.shots[i][k]) ++differing;
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
