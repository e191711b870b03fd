// world_light_test.cpp: the sun's shadow, the sky and what the graphics setting leaves out, in
// frames drawn offscreen and read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/gl_api.h"
#include "platform/backend/sdl/world_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace {

using engine::GraphicsQuality;
using engine::Vec3;

engine::MeshRenderer& box(engine::Scene& s, const char* name, Vec3 at, Vec3 size, engine::Color color) {
    auto& o = s.create(name);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.size = size;
    r.material.color = color;
    return r;
}

// A sand floor, a block on it, and the sun low from the left: the block's shadow falls to its right.
constexpr Vec3 kSun{1.0f, -1.2f, 0.3f};
constexpr Vec3 kShaded{2.0f, 0.0f, 8.3f};  // the ray back toward the sun from here meets the block
constexpr Vec3 kLit{2.0f, 0.0f, 4.0f};     // and from here it passes in front of it

void blockScene(engine::Scene& s) {
    auto& eye = s.create("eye");
    eye.transform().setLocalPosition({0, 6, -4});
    eye.transform().setLocalRotation(engine::Quat::euler(30, 10, 0));
    eye.addComponent<engine::Camera>();
    auto& sun = s.create("sun").addComponent<engine::DirectionalLight>();
    sun.direction = kSun;
    box(s, "ground", {0, -0.5f, 10}, {200, 1, 200}, {0.8f, 0.7f, 0.5f, 1});
    box(s, "block", {0, 1, 8}, {2, 2, 2}, {0.6f, 0.6f, 0.6f, 1});
}

class WorldLight : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        sdl::gl::requestContext();
        window_ = SDL_CreateWindow("light", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context on this machine";
        SDL_GL_MakeCurrent(window_, context_);
        std::string error;
        ASSERT_TRUE(renderer_->init(error)) << error;
        world_.errorSink = [this](const std::string& line) { errors_.push_back(line); };
    }
    void TearDown() override {
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    void load(void (*build)(engine::Scene&)) {
        world_.registerScene("Light", 0, build);
        ASSERT_TRUE(world_.loadSceneNow("Light"));
    }
    std::array<int, 3> pixel(int x, int yFromTop) {
        std::array<unsigned char, 4> p{};
        glReadPixels(x, kH - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0], p[1], p[2]};
    }
    // The brightness where a world point lands in the last frame.
    int brightnessAt(Vec3 point) {
        engine::Camera* camera = engine::activeCamera(world_);
        const glm::mat4 vp = sdl::viewProjection(camera->transform().localToWorld(), camera->fieldOfView,
                                                 camera->nearPlane, camera->farPlane, float(kW) / kH);
        const auto at = sdl::projectToPixel(vp, point, kW, kH);
        EXPECT_TRUE(at);
        if (!at) return 0;
        const auto p = pixel(static_cast<int>(at->x), static_cast<int>(at->y));
        return p[0] + p[1] + p[2];
    }
    bool drawAt(GraphicsQuality q) {
        world_.renderQuality() = engine::renderQualityFor(q);
        return renderer_->draw(world_, kW, kH);
    }
    static constexpr int kW = 320, kH = 240;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<sdl::WorldRenderer> renderer_ = std::make_unique<sdl::WorldRenderer>();
    engine::World world_;
    std::vector<std::string> errors_;
};

TEST_F(WorldLight, ABlockShadowsTheGroundOnlyWhereTheSettingHasShadows) {
    load(blockScene);
    ASSERT_TRUE(drawAt(GraphicsQuality::High));
    const int shaded = brightnessAt(kShaded), lit = brightnessAt(kLit);
    EXPECT_LT(shaded, lit * 0.8) << "in the block's shadow " << shaded << ", in the sun " << lit;
    EXPECT_GT(shaded, lit * 0.3) << "the sky still lights a shadow";
    EXPECT_LE(renderer_->drawCallsLastFrame(), 4) << "the map, the view, the sky and the sun";

    ASSERT_TRUE(drawAt(GraphicsQuality::Low));
    EXPECT_NEAR(brightnessAt(kShaded), brightnessAt(kLit), 12) << "no shadow at low";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(WorldLight, AShadowMapTheDriverCannotMakeLeavesTheSunOnAndSaysSoOnce) {
    load(blockScene);
    world_.renderQuality() = engine::renderQualityFor(GraphicsQuality::High);
    world_.renderQuality().shadowMapSize = 1 << 20;
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(renderer_->draw(world_, kW, kH));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("shadow"), std::string::npos) << errors_[0];
    EXPECT_NEAR(brightnessAt(kShaded), brightnessAt(kLit), 12) << "drawn, unshadowed";
}

TEST_F(WorldLight, TheSkyDeepensFromTheHorizonUpward) {
    load([](engine::Scene& s) {
        auto& eye = s.create("eye");
        eye.transform().setLocalPosition({0, 1, 0});
        eye.addComponent<engine::Camera>();
        s.create("sun").addComponent<engine::DirectionalLight>().direction = {0.3f, -1, 0.5f};
    });
    ASSERT_TRUE(drawAt(GraphicsQuality::High));
    const auto top = pixel(kW / 2, 0), horizon = pixel(kW / 2, kH / 2);
    EXPECT_LT(top[0] + top[1] + top[2] + 30, horizon[0] + horizon[1] + horizon[2]) << "deeper overhead";
    EXPECT_GT(top[2], top[0]) << "and still blue";
    const engine::Color haze = engine::DirectionalLight{}.fogColor;
    EXPECT_NEAR(horizon[2], haze.b * 255, 4) << "the horizon is the haze the far world fades into";

    // Turned to face the sun: its disc in the middle, small and round, the sky beside it.
    const Vec3 toSun = Vec3{-0.3f, 1, -0.5f}.normalized();
    engine::activeCamera(world_)->transform().setLocalRotation(engine::Quat::lookRotation(toSun));
    ASSERT_TRUE(drawAt(GraphicsQuality::High));
    const auto disc = pixel(kW / 2, kH / 2), beside = pixel(kW / 2 + kW / 10, kH / 2);
    EXPECT_GT(disc[0] + disc[1] + disc[2], 700) << "the sun";
    EXPECT_LT(beside[0] + beside[1] + beside[2], disc[0] + disc[1] + disc[2] - 60) << "a disc, not a wash";
}

TEST_F(WorldLight, ABoxsCornerLightDarkensTheCornersThatSeeLessSky) {
    load([](engine::Scene& s) {
        auto& eye = s.create("eye");
        eye.transform().setLocalPosition({0, 1.5f, 0});
        eye.addComponent<engine::Camera>();
        // The sun behind the wall: its face toward the camera has the sky's light alone.
        s.create("sun").addComponent<engine::DirectionalLight>().direction = {0, -0.3f, -1};
        auto& wall = box(s, "wall", {0, 1.5f, 6}, {8, 3, 1}, {0.8f, 0.8f, 0.8f, 1});
        // The corners at the foot (-y) see a fifth of the sky; those at the top all of it.
        wall.cornerLight = {0.2f, 0.2f, 1, 1, 0.2f, 0.2f, 1, 1};
    });
    for (const GraphicsQuality q : {GraphicsQuality::High, GraphicsQuality::Medium}) {
        SCOPED_TRACE(std::string(engine::graphicsQualityName(q)));
        ASSERT_TRUE(drawAt(q));
        const int foot = brightnessAt({0, 0.2f, 5.5f}), top = brightnessAt({0, 2.8f, 5.5f});
        EXPECT_LT(foot, top * 0.6) << "foot " << foot << ", top " << top;
    }
}

// The frame's shapes with the view's culling: what is beyond the draw distance or behind the
// camera is left out, unless it throws a shadow into view.
TEST(WorldCull, FarAndUnseenShapesAreLeftOutButUnseenCastersStayForTheShadow) {
    engine::World world;
    world.registerScene("Cull", 0, [](engine::Scene& s) {
        box(s, "near", {0, 0, 10}, {1, 1, 1}, {1, 0, 0, 1});
        box(s, "far", {0, 0, 150}, {1, 1, 1}, {0, 1, 0, 1});
        box(s, "behind", {0, 0, -10}, {1, 1, 1}, {0, 0, 1, 1});
        box(s, "glow behind", {0, 0, -12}, {1, 1, 1}, {1, 1, 0, 1}).material.emissive = true;
    });
    ASSERT_TRUE(world.loadSceneNow("Cull"));
    sdl::MeshLibrary meshes;
    sdl::FrameBatches frame;
    engine::Affine eye;  // at the origin, looking down +Z
    sdl::FrameCull cull;
    sdl::frustumPlanes(sdl::viewProjection(eye, 60, 0.1f, 300, 1.5f), cull.planes);
    cull.drawDistance = 100;
    sdl::collectBatches(world, meshes, frame, &cull);
    ASSERT_EQ(frame.batches.size(), 1u);
    ASSERT_EQ(frame.batches[0].count, 1u);
    EXPECT_FLOAT_EQ(frame.instances[frame.batches[0].first].color[0], 1.0f) << "only the near box";
    EXPECT_TRUE(frame.shadowBatches.empty());

    const sdl::ShadowFit fit = sdl::fitShadow({}, {0, 0, 1}, Vec3{0.3f, -1, 0.2f}.normalized(), 40, 1024);
    cull.shadow = &fit;
    sdl::collectBatches(world, meshes, frame, &cull);
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].count, 1u) << "the view still sees only the near box";
    ASSERT_EQ(frame.shadowBatches.size(), 1u);
    EXPECT_EQ(frame.shadowBatches[0].count, 2u) << "the box behind casts; the glowing one and the far one do not";

    sdl::collectBatches(world, meshes, frame);
    EXPECT_EQ(frame.instances.size(), 4u) << "without culling, everything";
}

// The shadow map's box moves in whole texels, so a shadow's edge stands still as the player walks.
TEST(WorldCull, TheShadowBoxMovesInWholeTexels) {
    const Vec3 toward = Vec3{0.4f, -1, 0.3f}.normalized();
    const sdl::ShadowFit a = sdl::fitShadow({0, 2, 0}, {0, 0, 1}, toward, 40, 1024);
    const sdl::ShadowFit b = sdl::fitShadow({0.013f, 2, 0.021f}, {0, 0, 1}, toward, 40, 1024);
    const glm::vec4 p = a.lightViewProj * glm::vec4(3, 0, 7, 1), q = b.lightViewProj * glm::vec4(3, 0, 7, 1);
    const float texels = (p.x - q.x) * 0.5f * 1024;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);
}

// The sky's grid is drawn only from a little under the horizon up: level, it starts just under
// the middle; tipped up it covers more, down less; looking at the ground, none at all.
TEST(WorldCull, TheSkyGridStartsJustUnderTheHorizon) {
    struct Case {
        float pitchDeg;  // up is positive
        float lowest, highest;
    };
    const Case cases[] = {{0, -0.2f, -0.05f}, {20, -1.0f, -0.5f}, {-20, 0.4f, 0.8f}, {-80, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        engine::Affine eye;
        const float a = c.pitchDeg * 3.14159265f / 180.0f;
        // Forward tipped about the X axis: +Y up, +Z ahead.
        eye.m[1][1] = std::cos(a), eye.m[1][2] = std::sin(a);
        eye.m[2][1] = -std::sin(a), eye.m[2][2] = std::cos(a);
        const float bottom =
            sdl::skyGridBottom(sdl::viewProjection(eye, 60, 0.1f, 300, 1.5f), {0, std::sin(a), std::cos(a)});
        EXPECT_GE(bottom, c.lowest) << c.pitchDeg;
        EXPECT_LE(bottom, c.highest) << c.pitchDeg;
    }
    EXPECT_EQ(sdl::skyGridBottom(glm::mat4(1.0f), {0, 1, 0}), -1.0f) << "straight up: the whole view";
}

}  // namespace
