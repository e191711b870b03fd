// The mission scene played: briefing, start, a won mission, the player's death, pause.
#include <gtest/gtest.h>

#include "mission_world.h"
#include "platform/engine/audio.h"
#include "platform/engine/render_model.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/squad/sight.h"
#include "platform/squad/soldier_ai.h"
#include "presentation/bubble_fast.h"
#include "presentation/radar_system.h"
#include "scenes/level_table.h"
#include "scenes/radar_fit.h"
#include "tests/presentation/recording_gui.h"

namespace {

using namespace gameplay_test;

int plays(Mission& m, std::string_view name) { return m.obj(name).getComponent<engine::AudioSource>()->playCount(); }
bool radarOn(Mission& m) { return m.obj("player").getComponent<presentation::RadarSystem>()->enabled(); }
std::string label(Mission& m, std::string_view name) { return m.obj(name).getComponent<engine::Text>()->text; }
std::string objective(int target) {
    return "In current level you need to destroy " + std::to_string(target) + " enemies to win a level";
}

}  // namespace

// Fine frames, so the hundredth of a second between the button and the freeze can be seen.
TEST(MissionFlow, LevelTwoBriefingFreezesTheWorldUntilStartIsPressed) {
    constexpr double dt = 0.001;
    Mission m;
    m.open(2);
    m.seconds(2.185, dt);
    EXPECT_TRUE(m.shown("objectivepanel"));
    EXPECT_FALSE(m.shown("startscene"));
    EXPECT_TRUE(m.shown("_canvas"));
    EXPECT_EQ(label(m, "objectivetext"), objective(4));
    EXPECT_EQ(label(m, "numOfTargets"), "0/4");
    EXPECT_FALSE(m.obj("startbtn").getComponent<engine::Button>()->interactable);
    EXPECT_FALSE(m.press("startbtn"));
    EXPECT_EQ(plays(m, "move"), 0);
    EXPECT_EQ(m.world.time().timeScale(), 1.0);

    m.seconds(0.01, dt);  // 2.195 s
    EXPECT_TRUE(m.obj("startbtn").getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(m.obj("startbtn").getComponent<presentation::BubbleFast>()->enabled());
    EXPECT_EQ(plays(m, "move"), 1);
    EXPECT_EQ(m.world.time().timeScale(), 1.0);

    m.seconds(0.015, dt);  // 2.21 s
    EXPECT_EQ(m.world.time().timeScale(), 0.0);
    EXPECT_FALSE(radarOn(m));
    const float frozen = m.ui().mytime;
    m.seconds(5, dt);
    EXPECT_EQ(m.ui().mytime, frozen);  // the clock waits for the player too

    ASSERT_TRUE(m.press("startbtn"));
    EXPECT_EQ(m.world.time().timeScale(), 1.0);
    EXPECT_TRUE(radarOn(m));
    EXPECT_FALSE(m.shown("objectivepanel"));
    EXPECT_EQ(plays(m, "skipbtnSound"), 1);
    EXPECT_FALSE(m.shown("tutorialskip"));
    m.seconds(1.95, dt);
    EXPECT_EQ(plays(m, "gogogo"), 0);
    m.seconds(0.1, dt);
    EXPECT_EQ(plays(m, "gogogo"), 1);
    EXPECT_TRUE(m.shown("gogogo"));
}

// At the phone's 60 frames a second the longest objective must be typed out before the world
// freezes, or the player reads half a sentence until pressing start.
TEST(MissionFlow, ObjectiveIsTypedOutBeforeTheWorldFreezes) {
    for (int level : {2, scenes::kLevelCount}) {
        Mission m;
        m.open(level);
        while (m.world.time().timeScale() != 0.0 && m.world.time().unscaledTime < 3) m.frames(1);
        EXPECT_EQ(label(m, "objectivetext"), objective(scenes::kLevelTargets[static_cast<std::size_t>(level - 1)]))
            << "level " << level;
    }
}

TEST(MissionFlow, LevelThreeWonThroughTheKitsKillPathHandsOverLevelCompleted) {
    Mission m;
    m.open(3, 2);
    m.startPlaying();
    auto soldiers = m.soldiers();
    ASSERT_EQ(soldiers.size(), 5u);
    for (std::size_t i = 0; i + 1 < soldiers.size(); ++i) {
        ASSERT_TRUE(squad::killSoldier(*soldiers[i]));
        m.frames(1);
        EXPECT_EQ(label(m, "numOfTargets"), std::to_string(i + 1) + "/5");
    }
    EXPECT_FALSE(squad::killSoldier(*soldiers[0]));  // the dead stay dead and count once
    EXPECT_EQ(label(m, "numOfTargets"), "4/5");
    EXPECT_EQ(plays(m, "everybodyoff"), 0);
    EXPECT_GE(plays(m, "die"), 4);
    EXPECT_EQ(m.obj("missionComplete").rect()->anchoredPosition.y, 1200.0f);

    ASSERT_TRUE(squad::killSoldier(*soldiers.back()));
    EXPECT_EQ(label(m, "numOfTargets"), "5/5");
    EXPECT_EQ(plays(m, "everybodyoff"), 1);
    m.seconds(2.4);
    EXPECT_EQ(m.scene(), "Game Play");
    EXPECT_NEAR(m.obj("missionComplete").rect()->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_EQ(m.obj("welplayed").rect()->anchoredPosition.y, 1200.0f);
    m.seconds(0.15);
    EXPECT_EQ(m.scene(), "Game Over");
    EXPECT_EQ(m.world.settings().readText(keys::GameOver), "LevelCompleted");
    // About 145 s of level 3's 150 were left: the 100-to-150 band.
    EXPECT_EQ(m.world.settings().readInt(keys::Earning), 420);
    EXPECT_EQ(m.world.settings().readInt(keys::Time), 145);
    EXPECT_EQ(m.logged("game completed"), 1);
}

TEST(MissionFlow, PlayerDeathOffersTheReviveAndSwitchesTheRadarOff) {
    Mission m;
    m.open(4);
    m.startPlaying();
    ASSERT_TRUE(radarOn(m));
    EXPECT_FALSE(m.shown("rebirthPanel"));
    auto* damage = m.obj("player").getComponent<fps::PlayerDamageHandler>();
    damage->damage(damage->maxHealth + 1);
    EXPECT_TRUE(m.shown("rebirthPanel"));
    EXPECT_FALSE(radarOn(m));
    EXPECT_FALSE(m.obj("player").getComponent<fps::MobileInputHandler>()->enabled());
    m.frames(30);
    EXPECT_EQ(m.obj("throtle").getComponent<engine::Slider>()->value(), 0.0f);
    EXPECT_EQ(m.world.time().timeScale(), 1.0);  // the mission runs on behind the offer
    EXPECT_EQ(m.scene(), "Game Play");

    // Too few coins: the notice, and the offer stays.
    ASSERT_TRUE(m.press("spendMoneyButton"));
    EXPECT_TRUE(m.shown("rebirthCash"));
    ASSERT_TRUE(m.press("noAdButton"));
    m.frames(1);
    EXPECT_EQ(m.scene(), "Game Over");
    EXPECT_EQ(m.world.settings().readText(keys::GameOver), "Crash");
}

// The radar finds enemies by tag; a soldier that has fallen must drop off it, while the kill
// still counts once.
TEST(MissionFlow, TheRadarShowsLivingSoldiersOnlyAndEveryKillCountsOnce) {
    Mission m;
    m.open(3);
    m.startPlaying();
    presentation_test::RecordingGui gui;
    m.world.setGui(&gui);
    const engine::Vec3 at = m.obj("player").transform().position();
    std::vector<squad::Health*> squad = m.soldiers();
    ASSERT_GE(squad.size(), 3u);
    // Two soldiers a few metres off, well inside the radar's reach.
    for (int i = 0; i < 2; ++i) squad[i]->transform().setPosition(at + engine::Vec3{4.0f + 3.0f * i, 0, 5});
    auto dots = [&] {
        gui.clear();
        m.frames(1);
        const auto names = gui.textures();
        return std::count(names.begin(), names.end(), std::string("radar_enemy"));
    };
    const long before = dots();
    ASSERT_GE(before, 2);
    ASSERT_TRUE(squad::killSoldier(*squad[0]));
    EXPECT_EQ(dots(), before - 1);
    m.frames(60);  // the body falls and lies where it fell, still in range
    EXPECT_EQ(dots(), before - 1);
    squad[0]->applyDamage(500, {});
    EXPECT_EQ(m.gpm().enmieCounter, 1);
    EXPECT_EQ(label(m, "numOfTargets"), "1/" + std::to_string(m.gpm().targetFor(3)));
    m.world.setGui(nullptr);
}

// The view drawn on the radar is the player's: it turns with the heading, spans the square and
// is as wide as the camera sees.
TEST(MissionFlow, TheRadarsViewTurnsWithThePlayer) {
    Mission m;
    m.open(2);
    m.startPlaying();
    presentation_test::RecordingGui gui;
    gui.width = m.world.screenWidth();
    gui.height = m.world.screenHeight();
    m.world.setGui(&gui);
    engine::GameObject& player = m.obj("player");
    const auto& radar = *player.getComponent<presentation::RadarSystem>();
    const auto* camera = player.getComponentInChildren<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    for (float heading : {0.0f, 90.0f, 200.0f, 315.0f}) {
        SCOPED_TRACE(heading);
        player.transform().setRotation(engine::Quat::euler(0, heading, 0));
        gui.clear();
        m.frames(1);
        const float yaw = player.transform().rotation().yawDegrees();
        const auto view = std::find_if(gui.drawn.begin(), gui.drawn.end(),
                                       [](const auto& d) { return d.texture.starts_with("radar_compass_"); });
        ASSERT_NE(view, gui.drawn.end());
        EXPECT_NEAR(std::remainder(view->angle - yaw, 360.0f), 0, 0.5f);
        EXPECT_NEAR(view->rect.width, radar.Size, 1.0f);
        const int degrees =
            scenes::RadarFit::viewDegrees(camera->fieldOfView, m.world.screenWidth(), m.world.screenHeight());
        EXPECT_EQ(view->texture, "radar_compass_" + std::to_string(degrees));
        // Nothing else on the radar turns: the map stays north-up.
        for (const auto& d : gui.drawn) {
            if (&d == &*view) continue;
            EXPECT_NEAR(d.angle, 0, 1e-3f) << d.texture;
        }
    }
    m.world.setGui(nullptr);
}

TEST(MissionFlow, TheRadarsViewIsTheCamerasWidthAcrossTheScreen) {
    struct Case {
        float fieldOfView;
        int width, height;
        int degrees;
    };
    const Case cases[] = {
        {60, 1920, 1080, 91},  {60, 1024, 768, 75},  {60, 800, 480, 88},
        {60, 2340, 1080, 103}, {20, 1920, 1080, 35},  // zoomed in, the view narrows
        {0, 1920, 1080, 90},   {60, 0, 0, 90},        // nothing to go by: a plain view
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenes::RadarFit::viewDegrees(c.fieldOfView, c.width, c.height), c.degrees)
            << c.fieldOfView << " at " << c.width << "x" << c.height;
}

TEST(MissionFlow, PauseMutesTheBattleAndResumeBringsItBack) {
    Mission m;
    m.open(2);
    m.startPlaying();
    auto* battle = m.obj("_cam").getComponent<engine::AudioSource>();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isPlaying());
    ASSERT_TRUE(m.press("pauseButton"));
    EXPECT_TRUE(m.shown("pauseMenu"));
    EXPECT_TRUE(battle->mute);
    EXPECT_FALSE(radarOn(m));
    ASSERT_TRUE(m.press("resumeButton"));
    EXPECT_FALSE(m.shown("pauseMenu"));
    EXPECT_FALSE(battle->mute);
    EXPECT_TRUE(radarOn(m));
    EXPECT_EQ(m.world.time().timeScale(), 1.0);

    // The back key's exit prompt shows on its own canvas.
    m.world.input().pressBack();
    m.frames(1);
    EXPECT_TRUE(m.shown("exitpanel"));
    ASSERT_TRUE(m.press("noButton"));
    EXPECT_FALSE(m.shown("exitpanel"));
}

TEST(MissionFlow, MovementButtonsSoundThroughManualSound) {
    Mission m;
    m.open(2);
    m.startPlaying();
    EXPECT_FALSE(m.shown("sound[1]"));
    m.world.input().setControl("Jump", true);
    m.frames(2);
    EXPECT_TRUE(m.shown("sound[1]"));
    EXPECT_FALSE(m.shown("sound[3]"));  // shared with running, which is not held: off again
    EXPECT_GE(m.logged("jump btn sound"), 1);
    EXPECT_EQ(plays(m, "sound[1]"), 1);  // plays on being shown, once for the held button
    m.world.input().setControl("Run", true);
    m.frames(1);
    EXPECT_TRUE(m.shown("sound[3]"));
    EXPECT_GE(m.logged("runner 2"), 1);
    m.world.input().setControl("Jump", false);
    m.world.input().setControl("Run", false);
    m.frames(1);
    EXPECT_FALSE(m.shown("sound[1]"));
    EXPECT_FALSE(m.shown("sound[3]"));
}

// The compound's insides are open enough to fight in: a player who walks in is seen, shot at,
// and can shoot back.
TEST(MissionFlow, InsideTheCompoundTheSquadFightsBack) {
    Mission m;
    m.open(10, 6);  // the marksman rifle: it goes where it is aimed
    m.startPlaying();
    engine::GameObject& player = m.obj("player");
    player.transform().setPosition({0, 0, -20});
    player.transform().setRotation({});  // facing the headquarters
    auto* health = player.getComponent<fps::PlayerDamageHandler>();
    // Long enough for the nearest to react, show its aim and fire its warning shots.
    m.seconds(3);
    int engaged = 0;
    for (squad::Health* s : m.soldiers())
        if (s->gameObject().getComponent<squad::SoldierAI>()->engaged()) ++engaged;
    EXPECT_GE(engaged, 2);
    EXPECT_LT(health->currentHealth, health->maxHealth);

    // Aim at the nearest soldier in sight, at head height, level with the eye, and hold fire.
    m.world.input().setControl("Fire", true);
    for (int frame = 0; frame < 120 && m.gpm().enmieCounter == 0 && !health->dead(); ++frame) {
        const engine::Vec3 eye = m.obj("_cam").transform().position();
        squad::Health* mark = nullptr;
        for (squad::Health* s : m.soldiers()) {
            engine::GameObject* head = s->gameObject().findChild("Head");
            if (!squad::clearLine(m.world.physics(), eye, head->transform().position(), &player, &s->gameObject()))
                continue;
            if (!mark ||
                engine::distance(s->transform().position(), eye) < engine::distance(mark->transform().position(), eye))
                mark = s;
        }
        if (mark) {
            const engine::Vec3 d = mark->transform().position() - eye;
            player.transform().setRotation(engine::Quat::euler(0, std::atan2(d.x, d.z) * engine::kRadToDeg, 0));
        }
        m.frames(1);
    }
    m.world.input().setControl("Fire", false);
    EXPECT_GE(m.gpm().enmieCounter, 1);
    EXPECT_EQ(label(m, "numOfTargets"), std::to_string(m.gpm().enmieCounter) + "/8");
}
