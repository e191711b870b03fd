// Leaving the game in the middle of a mission (another app, the lock screen, a minimised or
// unfocused window): play pauses exactly as the pause button pauses it; wherever the button
// cannot be reached (the briefing, a panel) nothing changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mission_world.h"
#include "platform/engine/audio.h"
#include "platform/fps/player_damage_handler.h"
#include "presentation/radar_system.h"

namespace {

using namespace gameplay_test;

// What the pause operation touches, and what a frame of play moves on.
struct Snapshot {
    double timeScale = 0;
    bool isPause = false, isExit = false;
    bool pauseMenu = false, exitpanel = false, rebirthPanel = false, objectivepanel = false;
    bool radarOn = false, cameraMuted = false;
    float clock = 0;
    std::vector<std::string> log;
    std::vector<std::string> sounds;

    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    out << "timeScale " << s.timeScale << " isPause " << s.isPause << " isExit " << s.isExit << " pauseMenu "
        << s.pauseMenu << " exitpanel " << s.exitpanel << " rebirthPanel " << s.rebirthPanel << " objectivepanel "
        << s.objectivepanel << " radar " << s.radarOn << " muted " << s.cameraMuted << " clock " << s.clock
        << " log lines " << s.log.size() << " sounds " << s.sounds.size();
    return out;
}

struct Away : Mission {
    void leave() { world.device().setInBackground(true); }
    void comeBack() { world.device().setInBackground(false); }

    Snapshot snapshot() {
        mission::UIManager& u = ui();
        Snapshot s;
        s.timeScale = world.time().timeScale();
        s.isPause = u.isPause;
        s.isExit = u.isExit;
        s.pauseMenu = shown("pauseMenu");
        s.exitpanel = shown("exitpanel");
        s.rebirthPanel = shown("rebirthPanel");
        s.objectivepanel = shown("objectivepanel");
        if (u.playerMapOff)
            if (auto* radar = u.playerMapOff->getComponent<presentation::RadarSystem>()) s.radarOn = radar->enabled();
        if (u._cam)
            if (auto* source = u._cam->getComponent<engine::AudioSource>()) s.cameraMuted = source->mute;
        s.clock = u.mytime;
        s.log = world.log().lines();
        for (const engine::AudioEvent& e : world.audio().events())
            s.sounds.push_back(std::to_string(static_cast<int>(e.kind)) + " " + e.source + " " + e.clip);
        return s;
    }
};

}  // namespace

// Two identical missions in play: one player presses the pause button, the other leaves the
// game at the same moment. After that frame, and a while later, the two are the same mission:
// same time scale, panels, radar, muted camera, click, log lines ("pause btn--" on a phone) and
// the same clock, so the pause lands where a press at the frame's input would.
TEST(Leaving, DuringPlayPausesExactlyAsThePauseButtonDoes) {
    for (engine::PlatformKind platform : {engine::PlatformKind::Android, engine::PlatformKind::Desktop}) {
        SCOPED_TRACE(engine::toString(platform));
        Away pressed, left;
        for (Away* m : {&pressed, &left}) {
            m->world.device().platform = platform;
            m->open(3);
            m->frames(2);
            m->startPlaying();
            m->seconds(1.0);
            ASSERT_FALSE(m->ui().isPause);
        }
        ASSERT_EQ(pressed.snapshot(), left.snapshot()) << "the two missions differ before either pauses";

        ASSERT_TRUE(pressed.press("pauseButton"));
        left.leave();
        pressed.frames(1);
        left.frames(1);
        const Snapshot paused = pressed.snapshot();
        EXPECT_TRUE(paused.isPause);
        EXPECT_TRUE(paused.pauseMenu);
        EXPECT_EQ(left.snapshot(), paused);
        EXPECT_EQ(left.logged("pause btn--"), platform == engine::PlatformKind::Android ? 1 : 0);

        // Staying away pauses once; the pause menu then waits for the player.
        pressed.seconds(2);
        left.seconds(2);
        EXPECT_EQ(left.snapshot(), pressed.snapshot());
        left.comeBack();
        left.frames(1);
        pressed.frames(1);
        EXPECT_EQ(left.snapshot(), pressed.snapshot()) << "coming back does not resume";
    }
}

// Wherever a finger could not reach the pause button, leaving changes nothing: the intro, the
// briefing, an open pause menu (which must not close), the exit prompt and the revive offer.
TEST(Leaving, WhereThePauseButtonCannotBeReachedChangesNothing) {
    struct Case {
        const char* where;
        int level;
        std::function<void(Away&)> reach;
    };
    const std::vector<Case> cases = {
        {"level 1's intro", 1, [](Away&) {}},
        {"the briefing", 2, [](Away&) {}},
        {"the pause menu", 2,
         [](Away& m) {
             m.startPlaying();
             ASSERT_TRUE(m.press("pauseButton"));
             m.frames(2);
         }},
        {"the exit prompt", 2,
         [](Away& m) {
             m.startPlaying();
             m.world.input().pressBack();
             m.frames(2);
             ASSERT_TRUE(m.ui().isExit);
         }},
        {"the revive offer", 2,
         [](Away& m) {
             m.startPlaying();
             m.obj("player").getComponent<fps::PlayerDamageHandler>()->applyDamage(100000, {});
             m.frames(2);
             ASSERT_TRUE(m.shown("rebirthPanel"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Away stayed, left;
        for (Away* m : {&stayed, &left}) {
            m->open(c.level);
            m->frames(2);
            c.reach(*m);
        }
        left.leave();
        stayed.frames(1);
        left.frames(1);
        EXPECT_EQ(left.snapshot(), stayed.snapshot());
        EXPECT_EQ(left.logged("pause btn--"), stayed.logged("pause btn--"));
    }
}

// Each time the player leaves counts: back, resumed, and gone again, the mission pauses again.
TEST(Leaving, AgainAfterResumingPausesAgain) {
    Away m;
    m.open(2);
    m.frames(2);
    m.startPlaying();
    m.leave();
    m.frames(1);
    ASSERT_TRUE(m.ui().isPause);
    m.comeBack();
    m.frames(1);
    ASSERT_TRUE(m.press("resumeButton"));
    m.frames(1);
    ASSERT_FALSE(m.ui().isPause);
    EXPECT_EQ(m.world.time().timeScale(), 1.0);
    m.leave();
    m.frames(1);
    EXPECT_TRUE(m.ui().isPause);
    EXPECT_TRUE(m.shown("pauseMenu"));
    EXPECT_EQ(m.logged("pause btn--"), 2);
}
