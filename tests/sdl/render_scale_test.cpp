// render_scale_test.cpp: the rule that picks how small the 3D world is drawn, and a real window
// drawing its world at half of each side: the world is still there, stretched, and the interface
// over it is exactly as sharp as at full size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "art/game_art.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/render_scale.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"

namespace {

// The game's look, as the window draws it.
const art::GameArt kGameArt;

TEST(WorldRenderScale, FullSizeWithinTheBudgetSmallerBeyondItNeverBelowTheFloor) {
    struct Case {
        const char* what;
        int width, height;
        std::int64_t budget;
        float scale;
    };
    const Case cases[] = {
        {"no budget: the desktop", 2532, 1170, 0, 1.0f},
        {"a negative budget is none", 2532, 1170, -5, 1.0f},
        {"well within", 1280, 720, 1'400'000, 1.0f},
        {"exactly at the budget", 1000, 1000, 1'000'000, 1.0f},
        {"four times over: half of each side", 2000, 1000, 500'000, 0.5f},
        {"a phone at three device pixels a point", 2532, 1170, 1'400'000, 0.6874f},
        {"far over: the floor", 2532, 1170, 10'000, sdl::kMinWorldRenderScale},
        {"a one-pixel budget: the floor", 16384, 16384, 1, 0.5f},
        {"no pixels", 0, 0, 1'400'000, 1.0f},
        {"no width", 0, 1170, 1'400'000, 1.0f},
        {"a negative side", -2532, 1170, 1'400'000, 1.0f},
        {"one pixel", 1, 1, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float scale = sdl::worldRenderScale(c.width, c.height, c.budget);
        EXPECT_NEAR(scale, c.scale, 1e-4f);
        EXPECT_GE(scale, sdl::kMinWorldRenderScale);
        EXPECT_LE(scale, 1.0f);
    }
    // What the browser on a phone gets: within the budget, give or take a rounded row.
    const float phone = sdl::worldRenderScale(2532, 1170, sdl::kPhoneWorldPixelBudget);
    const double drawn = static_cast<double>(sdl::scaledSide(2532, phone)) * sdl::scaledSide(1170, phone);
    EXPECT_NEAR(drawn, static_cast<double>(sdl::kPhoneWorldPixelBudget), 2532.0);
}

TEST(WorldRenderScale, ScaledSidesAreRoundedAndNeverEmpty) {
    struct Case {
        int side;
        float scale;
        int expected;
    };
    const Case cases[] = {{2532, 0.5f, 1266}, {1170, 0.6874f, 804}, {1280, 1.0f, 1280}, {3, 0.5f, 2},
                          {1, 0.5f, 1},       {0, 0.5f, 1},         {-4, 0.5f, 1},      {2, 0.01f, 1},
                          {100, 0.0f, 100},   {100, -1.0f, 100},    {100, NAN, 100},    {100, 2.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.scale));
        EXPECT_EQ(sdl::scaledSide(c.side, c.scale), c.expected);
    }
}

// A scene with a flat blue sky, a green floor, a red box to the right of the view's centre at the
// eye's height, and over the sky in the top left an opaque panel with a white label.
void buildView(engine::Scene& s) {
    auto& eye = s.create("eye");
    eye.transform().setLocalPosition({0, 1, 0});
    eye.addComponent<engine::Camera>().clearColor = {0.2f, 0.4f, 0.8f, 1};
    auto glowing = [&s](const char* name, engine::Vec3 at, engine::Vec3 size, engine::Color color) {
        auto& o = s.create(name);
        o.transform().setLocalPosition(at);
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.shape = engine::MeshShape::Box;
        r.size = size;
        r.material.color = color;
        r.material.emissive = true;  // unlit: one colour on every face
    };
    glowing("floor", {0, -1, 15}, {60, 2, 30}, {0.1f, 0.6f, 0.1f, 1});
    glowing("box", {1.5f, 1, 5}, {1, 1, 1}, {0.7f, 0.05f, 0.05f, 1});
    auto& panel = s.createUi("panel");
    panel.rect()->anchoredPosition = {-700, 380, 0};
    panel.rect()->size = {400, 160};
    panel.addComponent<engine::Image>().color = {0.1f, 0.1f, 0.1f, 1};
    auto& label = s.createUi("label", &panel);
    label.rect()->size = {400, 160};
    auto& text = label.addComponent<engine::Text>();
    text.text = "Sharp 123";
    text.fontSize = 48;
    text.color = engine::Color::white();
}

struct Shot {
    std::vector<std::uint8_t> rgb;  // the whole window, top row first
    int width = 0, height = 0;
    std::pair<int, int> worldSize;
    engine::Rect panel;
    const std::uint8_t* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    }
};

// The window's composed frame after a few frames of the view, with the 3D world held to `budget`
// pixels; an empty shot where the machine has no offscreen context.
Shot drawView(std::int64_t budget) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world;
    world.errorSink = [](const std::string&) {};
    world.registerScene("View", 0, buildView);
    // The plain look, whose sky is one flat colour, so the stretch is what the probes see.
    world.renderQuality().materials = false;
    world.renderQuality().shadows = false;
    sdl::WindowOptions options;
    options.art = &kGameArt;
    options.width = 640;
    options.height = 360;
    options.scripted = true;
    options.worldPixelBudget = budget;
    std::ostringstream err;
    std::string error;
    auto backend = sdl::SdlBackend::open(world, options, err, error);
    if (!backend) return {};
    world.loadSceneNow("View");
    for (int f = 0; f < 3; ++f) backend->runFrame();
    Shot shot;
    backend::FrameDriver::Pixels p;
    if (!backend->readPixels(0, 0, world.screenWidth(), world.screenHeight(), p, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    shot.rgb = std::move(p.rgb);
    shot.width = p.width;
    shot.height = p.height;
    shot.worldSize = backend->worldDrawnSize();
    if (auto r = engine::screenRectOf(world, *world.findAll("panel").front())) shot.panel = *r;
    return shot;
}

bool near(const std::uint8_t* px, int r, int g, int b, int tolerance = 3) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

TEST(WorldRenderScaleWindow, AHalfSizedWorldIsStretchedUnderAFullSizedInterface) {
    const Shot full = drawView(0);
    if (full.rgb.empty()) GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context on this machine";
    const Shot half = drawView(640 * 360 / 4);
    ASSERT_FALSE(half.rgb.empty());
    EXPECT_EQ(full.worldSize, std::make_pair(640, 360));
    EXPECT_EQ(half.worldSize, std::make_pair(320, 180));
    ASSERT_EQ(half.width, full.width);
    ASSERT_EQ(half.height, full.height);

    // The emissive colours as the shader lights them (base * 1.2 + 0.08, at most 1).
    const int sky[] = {51, 102, 204}, floor[] = {51, 204, 51}, red[] = {235, 36, 36};
    for (const Shot* shot : {&full, &half}) {
        SCOPED_TRACE(shot == &full ? "full size" : "half size");
        EXPECT_TRUE(near(shot->at(600, 8), sky[0], sky[1], sky[2])) << "the sky, top right";
        EXPECT_TRUE(near(shot->at(320, 340), floor[0], floor[1], floor[2])) << "the floor, bottom centre";
    }
    // Along a row through the box the full-sized world has only its two colours; stretched with
    // linear filtering, the box's edges are blends of the two.
    auto blendsAlong = [&](const Shot& shot) {
        int reds = 0, blends = 0;
        for (int x = 320; x < 640; ++x) {
            const std::uint8_t* px = shot.at(x, 170);
            if (near(px, red[0], red[1], red[2]))
                ++reds;
            else if (!near(px, sky[0], sky[1], sky[2]))
                ++blends;
        }
        return std::make_pair(reds, blends);
    };
    const auto [fullRed, fullBlends] = blendsAlong(full);
    const auto [halfRed, halfBlends] = blendsAlong(half);
    EXPECT_GT(fullRed, 20) << "the box is in view";
    EXPECT_EQ(fullBlends, 0);
    EXPECT_NEAR(halfRed, fullRed, 3);
    EXPECT_GE(halfBlends, 2) << "both of the box's edges are stretched";

    // The panel and its label: the same pixels at both sizes, and letters among them.
    ASSERT_GT(full.panel.width, 50);
    ASSERT_GT(full.panel.height, 20);
    const int x0 = static_cast<int>(std::ceil(full.panel.x)), y0 = static_cast<int>(std::ceil(full.panel.y));
    const int x1 = static_cast<int>(full.panel.x + full.panel.width),
              y1 = static_cast<int>(full.panel.y + full.panel.height);
    int differing = 0, letters = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            differing += near(full.at(x, y), half.at(x, y)[0], half.at(x, y)[1], half.at(x, y)[2], 0) ? 0 : 1;
            letters += full.at(x, y)[0] > 200 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(letters, 40) << "the label is drawn";
}

}  // namespace
