// Level 1: the intro, the briefing and the tutorial with its checkpoints, played.
#include <gtest/gtest.h>

#include "mission/tutorial_script.h"
#include "mission_world.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/fps/player_controller.h"

namespace {

using namespace gameplay_test;

struct Tutorial : Mission {
    // Level 1 with the intro skipped and the briefing's start pressed: the tutorial runs.
    Tutorial() {
        open(1);
        frames(1);
        EXPECT_TRUE(shown("startscene"));
        EXPECT_TRUE(shown("text[0]"));
        EXPECT_FALSE(shown("_canvas"));
        EXPECT_FALSE(shown("_cam"));
        EXPECT_TRUE(press("skipIntroButton"));
        EXPECT_FALSE(shown("startscene"));
        EXPECT_TRUE(shown("_cam"));
        startPlaying();
    }
    bool volumeOn(int i) {
        return obj("colliderObjectsFalse[" + std::to_string(i) + "]").getComponent<engine::BoxCollider>()->enabled();
    }
    engine::GameObject& player() { return obj("player"); }
    int pictures() {
        return static_cast<int>(obj("tutorial").getComponent<mission::TutorialScript>()->tutorialImages.size());
    }
    void walk(float ahead, bool jump, double s) {
        world.input().setAxis("Vertical", ahead);
        world.input().setControl("Jump", jump);
        seconds(s);
        world.input().setAxis("Vertical", 0);
        world.input().setControl("Jump", false);
    }
    int clicks(std::string_view volume) {
        int n = 0;
        for (const engine::AudioEvent& e : world.audio().events())
            if (e.kind == engine::AudioEvent::Kind::OneShot && e.source == volume && e.clip == "checkpoint_click") ++n;
        return n;
    }
};

}  // namespace

TEST(Tutorial, FirstCheckpointIsReachedByWalkingAhead) {
    Tutorial t;
    ASSERT_TRUE(t.obj("tutorial").getComponent<mission::TutorialScript>()->enabled());
    EXPECT_TRUE(t.shown("tutorialImages[0]"));
    EXPECT_FALSE(t.shown("tutorialImages[1]"));
    EXPECT_TRUE(t.shown("howtoPlay"));
    EXPECT_TRUE(t.shown("tutorialskip"));
    EXPECT_TRUE(t.shown("handskip"));
    EXPECT_TRUE(t.volumeOn(0));
    EXPECT_FALSE(t.volumeOn(1));
    EXPECT_TRUE(t.soldiers().empty());

    t.walk(1, false, 1.2);
    EXPECT_EQ(t.clicks("colliderObjectsFalse[0]"), 1);
    t.seconds(0.6);
    EXPECT_FALSE(t.shown("checkpoint[0]"));
    EXPECT_TRUE(t.shown("checkpoint[1]"));
}

// The crate checkpoint sits above a standing player's head: walking up to the crate does
// nothing, jumping onto it does.
TEST(Tutorial, JumpCheckpointNeedsAJumpOntoTheCrate) {
    Tutorial t;
    t.seconds(7.6);  // the jump picture is up
    ASSERT_TRUE(t.shown("tutorialImages[3]"));
    ASSERT_TRUE(t.volumeOn(3));
    const engine::Vec3 marker = t.obj("checkpoint[3]").transform().position();
    t.player().transform().setPosition({marker.x, 0, marker.z - 2.5f});
    t.player().transform().setRotation({});  // facing north, at the crate
    t.walk(1, false, 1.5);
    EXPECT_LT(t.player().transform().position().y, 0.1f);  // stopped by the crate
    t.seconds(0.6);
    EXPECT_TRUE(t.shown("checkpoint[3]"));

    t.walk(1, true, 0.5);  // long enough to land on top, too short to walk off the far side
    EXPECT_NEAR(t.player().transform().position().y, 0.8f, 0.05f);  // up on the crate
    t.seconds(0.6);
    EXPECT_FALSE(t.shown("checkpoint[3]"));
    EXPECT_EQ(t.clicks("colliderObjectsFalse[3]"), 1);
}

TEST(Tutorial, PicturesHintsAndEnemiesArriveOnTheirTimes) {
    Tutorial t;
    t.seconds(2.6);
    EXPECT_TRUE(t.shown("tutorialImages[1]"));
    EXPECT_TRUE(t.shown("lookAround"));  // comes on with the look-around picture
    const float lookStart = t.obj("lookAround").rect()->anchoredPosition.x;
    t.seconds(0.6);
    EXPECT_NE(t.obj("lookAround").rect()->anchoredPosition.x, lookStart);  // it sweeps

    t.seconds(12.4);  // 15.6 s into the tutorial
    ASSERT_EQ(t.pictures(), 7);
    for (int i = 0; i < t.pictures(); ++i) EXPECT_TRUE(t.shown("tutorialImages[" + std::to_string(i) + "]")) << i;
    for (int i = 0; i < t.pictures(); ++i) EXPECT_TRUE(t.volumeOn(i)) << i;
    EXPECT_FALSE(t.shown("lookAround"));
    EXPECT_TRUE(t.soldiers().empty());

    t.seconds(36);  // 51.6 s
    EXPECT_EQ(t.soldiers().size(), 3u);
    EXPECT_TRUE(t.shown("maptutorial"));
    for (squad::Health* s : t.soldiers())
        EXPECT_GE(engine::distance(s->transform().position(), t.player().transform().position()), 15.0f);
    t.seconds(6.2);
    EXPECT_FALSE(t.shown("maptutorial"));
    EXPECT_TRUE(t.shown("enemytutorial"));
    t.seconds(4.5);
    EXPECT_FALSE(t.shown("enemytutorial"));
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();
}

TEST(Tutorial, SkipClearsThePicturesAndBringsTheEnemiesAtOnce) {
    Tutorial t;
    t.seconds(5.1);
    ASSERT_TRUE(t.shown("tutorialImages[2]"));
    ASSERT_TRUE(t.press("tutorialskip"));
    EXPECT_EQ(t.soldiers().size(), 3u);
    for (int i = 0; i < t.pictures(); ++i) {
        EXPECT_FALSE(t.shown("tutorialImages[" + std::to_string(i) + "]")) << i;
        EXPECT_TRUE(t.volumeOn(i)) << i;
    }
    EXPECT_FALSE(t.shown("tutorialskip"));
    EXPECT_FALSE(t.shown("handskip"));
    t.seconds(50);
    EXPECT_EQ(t.soldiers().size(), 3u);  // the tutorial's own call was cancelled with it
    EXPECT_FALSE(t.shown("tutorialImages[6]"));
}
