// The graphics setting: the saved one read clamped, chosen from the first frame times, stepped
// down when a mission's frames stay slow (never up), fixed by a run's pin, and on the pause card.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "mission_world.h"
#include "platform/engine/graphics_pin.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/squad/squad_settings.h"
#include "scenes/frame_pace.h"
#include "scenes/graphics_setting.h"
#include "tests/support/world_steps.h"

namespace {

using namespace gameplay_test;
using engine::GraphicsQuality;
using scenes::GraphicsSetting;

// A scene that draws the 3D world: a camera and nothing over it.
struct CameraWorld : test_support::EmptySceneWorld {
    // The service is made as registering the game's scenes makes it.
    CameraWorld() : EmptySceneWorld([](engine::Scene& s) { s.create("camera").addComponent<engine::Camera>(); }) {
        GraphicsSetting::of(world);
    }
    GraphicsSetting& setting() { return GraphicsSetting::of(world); }
    std::optional<int> stored(std::string_view key) {
        if (!world.settings().has(key)) return std::nullopt;
        return world.settings().readInt(key, -100);
    }
};

// A mission of level 2 in play, its briefing run at `dt`; at high unless told otherwise (nothing
// stored: a fresh install).
struct Playing : Mission {
    explicit Playing(std::optional<int> stored = 2, double dt = kFrame) {
        if (stored) world.settings().writeInt(keys::GraphicsQuality, *stored);
        GraphicsSetting::of(world);
        // No soldier shoots: the clock, not a death, ends the longest of these missions.
        squad::setAiEnabled(world, false);
        open(2);
        seconds(2.25, dt);
        EXPECT_TRUE(press("startbtn"));
        frames(1, dt);
    }
    int stored() { return world.settings().readInt(keys::GraphicsQuality, -1); }
    bool has(std::string_view key) { return world.settings().has(key); }
    GraphicsQuality drawn() { return world.renderQuality().level; }
    bool noticeShown() { return obj("graphicsNotice").activeInHierarchy(); }
};

}  // namespace

TEST(GraphicsSetting, AStoredSettingIsReadClampedAndPutOnTheWorld) {
    struct Case {
        int stored;
        GraphicsQuality read;
    };
    for (const Case c :
         {Case{INT_MIN, GraphicsQuality::Low}, Case{-1, GraphicsQuality::Low}, Case{0, GraphicsQuality::Low},
          Case{1, GraphicsQuality::Medium}, Case{2, GraphicsQuality::High}, Case{3, GraphicsQuality::High},
          Case{INT_MAX, GraphicsQuality::High}}) {
        SCOPED_TRACE(c.stored);
        CameraWorld w;
        w.world.settings().writeInt(keys::GraphicsQuality, c.stored);
        EXPECT_EQ(w.setting().current(), c.read);
        w.frames(1);
        EXPECT_EQ(w.world.renderQuality().level, c.read);
        EXPECT_EQ(w.world.renderQuality().shadows, engine::renderQualityFor(c.read).shadows);
        EXPECT_EQ(w.world.renderQuality().effectShare, engine::renderQualityFor(c.read).effectShare);
        // Read, never rewritten: a hand-edited save keeps what it holds until the player picks.
        w.frames(300);
        EXPECT_EQ(w.stored(keys::GraphicsQuality), c.stored);
    }
}

TEST(GraphicsSetting, TheMedianIgnoresAShortBurstAndTheWindowCannotGrowWithoutEnd) {
    scenes::FrameTimeWindow window(3.0);
    for (int i = 0; i < 100; ++i) window.add(1.0 / 60);
    for (int i = 0; i < 5; ++i) window.add(0.1);  // a burst of long frames
    window.add(std::nan(""));
    window.add(-1);
    window.add(0);
    EXPECT_EQ(window.frames(), 105u) << "frames of no time are no frames";
    while (!window.full()) window.add(1.0 / 60);
    EXPECT_DOUBLE_EQ(window.median(), 1.0 / 60);
    window.clear();
    for (int i = 0; i < 4; ++i) window.add(0.04 + 0.01 * i);
    EXPECT_DOUBLE_EQ(window.median(), 0.055) << "the two middle frames' mean";

    scenes::FrameTimeWindow tiny(1.0);
    for (int i = 0; i < 100000; ++i) tiny.add(1e-8);
    EXPECT_TRUE(tiny.full());
    EXPECT_EQ(tiny.frames(), scenes::FrameTimeWindow::kMostFrames);
}

// The first mission's frames in play on a fresh install pick the setting: a vsynced 60 Hz
// screen and 45 fps keep high, 30 fps takes medium, slower takes low; a 30 Hz screen's jitter
// is not slow.
TEST(GraphicsSetting, AFreshInstallChoosesFromItsFirstMissionsFrameTimes) {
    struct Case {
        double frame;
        GraphicsQuality chosen;
    };
    for (const Case c : {Case{1.0 / 60, GraphicsQuality::High}, Case{1.0 / 46, GraphicsQuality::High},
                         Case{1.0 / 40, GraphicsQuality::Medium}, Case{1.0 / 29.5, GraphicsQuality::Medium},
                         Case{1.0 / 25, GraphicsQuality::Low}, Case{0.1, GraphicsQuality::Low}}) {
        SCOPED_TRACE(c.frame);
        Playing m(std::nullopt, c.frame);
        // The briefing's frozen wait gave the window nothing, so it is not full yet.
        EXPECT_FALSE(m.has(keys::GraphicsQuality));
        EXPECT_EQ(m.drawn(), GraphicsQuality::High);
        m.seconds(2.5, c.frame);
        EXPECT_EQ(m.stored(), static_cast<int>(c.chosen));
        EXPECT_EQ(m.world.settings().readInt(keys::GraphicsChosen, 0), progress::graphics::kChosenByFrameTimes);
        EXPECT_EQ(m.drawn(), c.chosen);
        // A choice is no step down: nothing to tell the player.
        EXPECT_EQ(m.logged(scenes::loweredNotice(GraphicsQuality::Medium)), 0);
        EXPECT_EQ(m.logged(scenes::loweredNotice(GraphicsQuality::Low)), 0);
        // The watch starts afresh at the setting chosen: frames that suit it change nothing.
        m.seconds(10, c.chosen == GraphicsQuality::Low ? c.frame : 1.0 / 60);
        EXPECT_EQ(m.stored(), static_cast<int>(c.chosen));
    }
}

TEST(GraphicsSetting, NoChoiceOverridesAStoredOneAPinOrComesFromAMenu) {
    {
        // A script's `set GraphicsQuality 0`, or an older pick: fast frames leave it.
        Playing m(0);
        m.seconds(10);
        EXPECT_EQ(m.stored(), 0);
        EXPECT_FALSE(m.has(keys::GraphicsChosen));
    }
    {
        // Chosen before, the setting's own key lost: high, not chosen again.
        Mission m;
        m.world.settings().writeInt(keys::GraphicsChosen, progress::graphics::kChosenByPlayer);
        GraphicsSetting::of(m.world);
        m.open(2);
        m.startPlaying();
        m.seconds(10);
        EXPECT_FALSE(m.world.settings().has(keys::GraphicsQuality));
        EXPECT_EQ(m.world.renderQuality().level, GraphicsQuality::High);
    }
    {
        Mission m;
        m.world.service<engine::GraphicsPin>().quality = GraphicsQuality::Medium;
        GraphicsSetting::of(m.world);
        m.open(2);
        m.startPlaying();
        m.seconds(10, 0.1);
        EXPECT_FALSE(m.world.settings().has(keys::GraphicsQuality));
        EXPECT_FALSE(m.world.settings().has(keys::GraphicsChosen));
        EXPECT_EQ(m.world.renderQuality().level, GraphicsQuality::Medium);
    }
    {
        // A scene that is not a mission, its world drawn: a menu's still view costs the window
        // nothing, so its frames say nothing.
        CameraWorld w;
        test_support::runSeconds(w.world, 10, 0.1);
        EXPECT_FALSE(w.stored(keys::GraphicsQuality));
        EXPECT_EQ(w.world.renderQuality().level, GraphicsQuality::High);
    }
}

TEST(GraphicsSetting, SlowFramesInPlayStepDownOneLevelAtATimeWithANotice) {
    Playing m;
    ASSERT_EQ(m.world.time().timeScale(), 1.0);
    m.seconds(2, 0.05);  // 20 fps
    EXPECT_EQ(m.stored(), 2) << "not before the frames have stayed slow";
    m.seconds(3, 0.05);
    EXPECT_EQ(m.stored(), 1);
    EXPECT_EQ(m.world.settings().readInt(keys::GraphicsChosen, 0), progress::graphics::kChosenByFrameTimes);
    EXPECT_EQ(m.drawn(), GraphicsQuality::Medium);
    EXPECT_EQ(m.logged("Graphics lowered to MEDIUM to keep the game smooth"), 1);
    m.frames(1);
    ASSERT_TRUE(m.noticeShown());
    EXPECT_EQ(m.obj("graphicsNoticeLine").getComponent<engine::Text>()->text,
              "Graphics lowered to MEDIUM to keep the game smooth");
    // One step per stretch of slow frames, never two at once, and never below low.
    m.seconds(3, 0.05);
    EXPECT_EQ(m.stored(), 1);
    m.seconds(2, 0.05);
    EXPECT_EQ(m.stored(), 0);
    EXPECT_EQ(m.logged("Graphics lowered to LOW to keep the game smooth"), 1);
    m.seconds(20, 0.05);
    EXPECT_EQ(m.stored(), 0);
    EXPECT_EQ(m.logged("Graphics lowered to LOW to keep the game smooth"), 1);
    // The notice goes after a few seconds; fast frames then raise nothing.
    EXPECT_FALSE(m.noticeShown());
    m.seconds(20);
    EXPECT_EQ(m.stored(), 0);
    EXPECT_EQ(m.drawn(), GraphicsQuality::Low);
    EXPECT_EQ(m.scene(), progress::scenes::GamePlay) << "all of it in the mission";
}

TEST(GraphicsSetting, PausedTimeAShortSpikeOrAPinDoNotStepDown) {
    {
        Playing m;
        ASSERT_TRUE(m.press("pauseButton"));
        m.seconds(20, 0.05);
        EXPECT_EQ(m.stored(), 2) << "paused";
        ASSERT_TRUE(m.press("resumeButton"));
        // Slow frames either side of a pause are two short stretches, not one long one.
        m.seconds(3, 0.05);
        ASSERT_TRUE(m.press("pauseButton"));
        m.frames(2);
        ASSERT_TRUE(m.press("resumeButton"));
        m.seconds(3, 0.05);
        EXPECT_EQ(m.stored(), 2);
        EXPECT_EQ(m.drawn(), GraphicsQuality::High);
    }
    {
        Playing m;
        // A second of 100 ms frames in a long stretch of smooth ones.
        m.seconds(3);
        m.seconds(1, 0.1);
        m.seconds(6);
        EXPECT_EQ(m.stored(), 2);
        EXPECT_EQ(m.logged("Graphics lowered to MEDIUM to keep the game smooth"), 0);
    }
    {
        Playing m(std::nullopt);
        m.world.service<engine::GraphicsPin>().quality = GraphicsQuality::High;
        m.seconds(10, 0.05);
        EXPECT_EQ(m.drawn(), GraphicsQuality::High);
        EXPECT_FALSE(m.world.settings().has(keys::GraphicsQuality));
        EXPECT_FALSE(m.world.settings().has(keys::GraphicsChosen));
    }
}

TEST(GraphicsSetting, ThePauseCardsRowPicksSavesAndLightsTheSetting) {
    Playing m;
    ASSERT_TRUE(m.press("pauseButton"));
    m.frames(1);
    auto lit = [&](int level) {
        const auto* image = m.obj("graphicsButton[" + std::to_string(level) + "]").getComponent<engine::Image>();
        return image->color == engine::palette::kSuccess;
    };
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(0) || lit(1));
    for (const int level : {0, 1, 2, 1}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(m.press("graphicsButton[" + std::to_string(level) + "]"));
        EXPECT_EQ(m.stored(), level);
        EXPECT_EQ(m.world.settings().readInt(keys::GraphicsChosen, 0), progress::graphics::kChosenByPlayer);
        m.frames(1);
        EXPECT_EQ(static_cast<int>(m.drawn()), level);
        for (int other = 0; other < 3; ++other) EXPECT_EQ(lit(other), other == level) << other;
    }
    // A step down while the card is closed shows on it when it opens again.
    ASSERT_TRUE(m.press("resumeButton"));
    m.seconds(5, 0.05);
    ASSERT_EQ(m.stored(), 0);
    ASSERT_TRUE(m.press("pauseButton"));
    m.frames(1);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
}
