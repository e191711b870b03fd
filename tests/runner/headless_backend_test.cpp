// The headless backend: fixed frame time, screen size, and the GUI record a radar test reads.
#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Texture;
using engine::Vec2;

// Draws whatever the test tells it to, when the GUI is drawn.
class Painter : public engine::Behaviour<Painter> {
public:
    static constexpr std::string_view kClassName = "Painter";
    std::function<void(engine::Gui&)> paint;
    // Counted before paint is looked at, so a test can tell a component that was never drawn from
    // one that was drawn with nothing to paint.
    int calls = 0;
    void onGui(engine::Gui& gui) override {
        ++calls;
        if (paint) paint(gui);
    }
};

// Loading the scene inside the constructor sets both painters before a test body starts. The
// backend is left to each test, since its lifetime is part of what they check. "First" is created
// before "Second", and the draw record test counts on their commands coming in that order.
struct BackendFixture : ::testing::Test {
    BackendFixture() {
        world.registerScene("Canvas", 0, [this](engine::Scene& s) {
            first = &s.create("First").addComponent<Painter>();
            second = &s.create("Second").addComponent<Painter>();
        });
        world.loadSceneNow(0);
    }
    engine::World world;
    Painter* first = nullptr;
    Painter* second = nullptr;
};

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(BackendFixture, RunsFixedFramesAndReportsTheScreen) {
    headless::HeadlessBackend backend(world);
    EXPECT_EQ(world.screenWidth(), 1920);
    EXPECT_EQ(world.screenHeight(), 1080);
    EXPECT_EQ(backend.gui().screenWidth(), 1920);
    backend.runFrames(60);
    // Sixty frames of 1/60 s make one second; the sum of rounded steps may miss 1.0 slightly,
    // hence the tolerance on the next check.
    EXPECT_EQ(world.time().frameCount, 60u);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-9);

    // A negative or NaN frame time is refused and the old one stays, which the check for 1/60
    // below confirms.
    EXPECT_FALSE(backend.setFrameTime(-0.1));
    EXPECT_FALSE(backend.setFrameTime(std::nan("")));
    EXPECT_DOUBLE_EQ(backend.frameTime(), 1.0 / 60);
    ASSERT_TRUE(backend.setFrameTime(0.25));
    // The scale touches deltaTime alone: 0.25 * 0.5 = 0.125, while unscaledDeltaTime stays 0.25.
    // These values are exact in binary.
    world.time().setTimeScale(0.5);
    backend.runFrame();
    EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime, 0.25);
    EXPECT_DOUBLE_EQ(world.time().deltaTime, 0.125);

    // A height of 0 is raised to 1, and the world and the GUI must agree on the raised value.
    backend.setScreenSize(800, 0);
    EXPECT_EQ(world.screenWidth(), 800);
    EXPECT_EQ(world.screenHeight(), 1);
    EXPECT_EQ(backend.gui().screenHeight(), 1);
}

TEST_F(BackendFixture, RecordsEachDrawWithTheTintAndRotationInForce) {
    headless::HeadlessBackend backend(world);
    const Texture icon{"icon", 16, 8};
    const Texture compass{"compass", 32, 32};
    first->paint = [&](engine::Gui& gui) {
        // Set once, this tint stays in force for the component's later draws, so cmds[1] is
        // expected to carry it too.
        gui.setColor({1, 0, 0, 0.5f});
        gui.drawTexture({0, 0, 16, 8}, icon);
        gui.rotateAroundPivot(90, {100, 100});
        gui.drawTexture({142, 96, 16, 8}, icon);  // centred 50 px right of the pivot
        gui.rotateAroundPivot(-90, {100, 100});
        gui.drawTexture({84, 84, 32, 32}, compass);
    };
    second->paint = [&](engine::Gui& gui) {
        gui.rotateAroundPivot(30, {10, 10});
        // Turns about different pivots do not commute, so the record has to apply them in call
        // order: 30 degrees first, then 15.
        gui.rotateAroundPivot(15, {500, 300});
        gui.drawTexture({0, 0, 4, 4}, icon);
    };
    backend.runFrame();

    const auto& cmds = backend.gui().commands();
    // Three draws from the first painter, then one from the second; the indexes below rely on that
    // order.
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(backend.gui().frame(), 1u);
    EXPECT_EQ(cmds[0].texture, "icon");
    EXPECT_EQ(cmds[0].textureWidth, 16);
    EXPECT_EQ(cmds[0].textureHeight, 8);
    EXPECT_EQ(cmds[0].rect, (Rect{0, 0, 16, 8}));
    EXPECT_EQ(cmds[0].tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(cmds[0].angle(), 0);
    // With no turn in force there is no fixed point to report, so the pivot is empty rather than
    // (0, 0).
    EXPECT_FALSE(cmds[0].pivot());

    // Clockwise on a Y-down screen: a point right of the pivot ends up below it.
    EXPECT_NEAR(cmds[1].angle(), 90, 1e-3);
    // The rectangle's own centre is (142 + 8, 96 + 4) = (150, 100); a quarter turn about (100,
    // 100) takes it to (100, 150).
    expectNear(cmds[1].screenCenter(), {100, 150});
    ASSERT_TRUE(cmds[1].pivot());
    expectNear(*cmds[1].pivot(), {100, 100});
    EXPECT_EQ(cmds[1].tint, cmds[0].tint);

    // Turning back cancels the turn exactly.
    EXPECT_NEAR(cmds[2].angle(), 0, 1e-3);
    expectNear(cmds[2].screenCenter(), {100, 100});

    // The next component starts from a clean state; its turns add up.
    EXPECT_EQ(cmds[3].tint, Color::white());
    EXPECT_NEAR(cmds[3].angle(), 45, 1e-3);
    engine::GuiMatrix expected =
        engine::GuiMatrix::rotation(30, {10, 10}).then(engine::GuiMatrix::rotation(15, {500, 300}));
    // (2, 2) is the centre of the 4 x 4 rectangle drawn at the origin, sent through both turns.
    expectNear(cmds[3].screenCenter(), expected.apply({2, 2}));

    EXPECT_EQ(backend.gui().commandsWithTexture("compass").size(), 1u);
    EXPECT_EQ(backend.gui().commandsWithTexture("icon").size(), 3u);

    // Only the latest frame is kept.
    first->paint = nullptr;
    // The second painter still draws its icon, so one command is left where the frame before had
    // four.
    backend.runFrame();
    EXPECT_EQ(backend.gui().frame(), 2u);
    EXPECT_EQ(backend.gui().commands().size(), 1u);
}

TEST_F(BackendFixture, TheWorldStopsDrawingWhenTheBackendGoes) {
    {
        // The inner scope destroys the backend while the world lives on, so the next frame shows
        // whether the world has let go of it.
        headless::HeadlessBackend backend(world);
        backend.runFrame();
    }
    EXPECT_EQ(first->calls, 1);
    world.runFrame(1.0 / 60);  // no GUI any more: nothing may reach the destroyed one
    EXPECT_EQ(first->calls, 1);
}

// Plays a one-shot clip in every frame.
class Clicker : public engine::Behaviour<Clicker> {
public:
    static constexpr std::string_view kClassName = "Clicker";
    void onUpdate() override {
        static const auto click = std::make_shared<const engine::AudioClip>(engine::AudioClip{"click", 0.1f});
        // The source is used without a null check, so the object needs an AudioSource before its
        // first update; the scene below adds one to the same object.
        gameObject().getComponent<engine::AudioSource>()->playOneShot(click, 0.5f);
    }
};

TEST(HeadlessBackend, IsAFrameDriverThatDrawsNothingAndDropsTheOneShotsItCannotPlay) {
    engine::World world;
    world.registerScene("Clicks", 0, [](engine::Scene& s) {
        auto& o = s.create("Speaker");
        o.addComponent<engine::AudioSource>();
        o.addComponent<Clicker>();
    });
    world.loadSceneNow(0);
    headless::HeadlessBackend backend(world);
    // Frames run through the base interface, the way a caller that does not know the concrete
    // backend would run them.
    backend::FrameDriver& driver = backend;
    driver.runFrame();
    driver.runFrame();
    EXPECT_EQ(&driver.world(), &world);
    EXPECT_TRUE(world.audio().takeOneShots().empty()) << "each frame's one-shots are drained";
    // The record of what was asked stays for the tests.
    ASSERT_EQ(world.audio().events().size(), 2u);
    // Two frames with one click each give two events: draining the one-shots does not touch this
    // history.
    EXPECT_EQ(world.audio().events()[1].clip, "click");

    // Comparing addresses proves the driver hands out the backend's own record and not a copy.
    EXPECT_EQ(&driver.guiCommands(), &backend.gui().commands());
    EXPECT_FALSE(driver.canScreenshot());
    EXPECT_FALSE(driver.closeRequested());
    std::string error;
    EXPECT_FALSE(driver.screenshot("frame.png", error));
    EXPECT_EQ(error, "cannot write frame.png: a headless run draws nothing");
}

}  // namespace
