// The same mission at every frame rate a phone or a desktop gives, from 20 to 144 frames a
// second: the briefing's objective typed out whole, the level 1 opening and tutorial on one
// timetable, and the clock at the start as the level selection promised it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mission/tutorial_script.h"
#include "mission_world.h"
#include "platform/engine/ui.h"
#include "scenes/chosen_level_view.h"
#include "scenes/level_table.h"

namespace {

using namespace gameplay_test;

struct Rate {
    double dt;
    const char* name;
};
const Rate kRates[] = {{0.05, "20fps"}, {1.0 / 30, "30fps"}, {1.0 / 60, "60fps"}, {1.0 / 144, "144fps"}};

// One mission played at one frame rate.
struct Played {
    Mission m;
    double dt;
    explicit Played(double frame) : dt(frame) {}
    void frames(int n) { m.frames(n, dt); }
    void seconds(double s) { m.seconds(s, dt); }
    std::string text(std::string_view name) { return m.obj(name).getComponent<engine::Text>()->text; }
    bool startUsable() { return m.obj("startbtn").getComponent<engine::Button>()->clickable(); }
    // Runs frames until the briefing's start button can be pressed; the unscaled seconds it took.
    std::optional<double> untilStartUsable(double limit) {
        const double from = m.world.time().unscaledTime;
        while (m.world.time().unscaledTime - from < limit) {
            if (startUsable()) return m.world.time().unscaledTime - from;
            frames(1);
        }
        return std::nullopt;
    }
    // The clock's figure the level selection shows for `level`, as the HUD writes it.
    static std::string promisedClock(int level) {
        const std::string line = scenes::ChosenLevelView::clockLine(level);
        return " " + line.substr(0, line.find(' '));
    }
};

std::string objective(int level) {
    return "In current level you need to destroy " + std::to_string(scenes::kLevelTargets[level - 1]) +
           " enemies to win a level";
}

class AtFrameRate : public ::testing::TestWithParam<Rate> {
protected:
    double dt() const { return GetParam().dt; }
};

std::string rateName(const ::testing::TestParamInfo<Rate>& info) { return info.param.name; }

}  // namespace

// The world freezes 2.2 s into the briefing; the typing must not freeze with it, or a player at
// 30 frames a second is left reading half a sentence.
TEST_P(AtFrameRate, TheBriefingTypesTheWholeObjective) {
    for (int level : {1, 2, 30}) {
        Played p(dt());
        p.m.open(level);
        p.frames(1);
        if (level == 1) {
            ASSERT_TRUE(p.m.press("skipIntroButton"));
        }
        ASSERT_TRUE(p.untilStartUsable(3.0)) << level;
        p.seconds(5);  // the world stands frozen all this while
        EXPECT_EQ(p.m.world.time().timeScale(), 0.0) << level;
        EXPECT_EQ(p.text("objectivetext"), objective(level)) << "level " << level;
        EXPECT_TRUE(p.m.errors.empty()) << level;
    }
}

// At 60 frames a second the sentence stands whole before the button comes on, as it always has.
TEST(BriefingAtSixtyFps, TheObjectiveIsWholeBeforeTheWorldFreezes) {
    Mission m;
    m.open(2);
    m.frames(1);
    m.seconds(2.15);
    EXPECT_EQ(m.world.time().timeScale(), 1.0);
    EXPECT_EQ(m.obj("objectivetext").getComponent<engine::Text>()->text, objective(2));
}

// Level 1 without touching SKIP: the intro tells its story and hands over to the briefing in
// under 8 s, and the clock then shows what the level selection said it would.
TEST_P(AtFrameRate, LevelOneOpensInTimeWithTheClockTheLevelScreenShows) {
    Played p(dt());
    p.m.open(1);
    p.frames(1);
    std::vector<std::optional<double>> storyAt(3);
    std::optional<double> briefingAt;
    const engine::Time& clock = p.m.world.time();
    while (clock.unscaledTime < 9 && !briefingAt) {
        for (std::size_t i = 0; i < storyAt.size(); ++i)
            if (!storyAt[i] && p.m.shown("text[" + std::to_string(i) + "]")) storyAt[i] = clock.unscaledTime;
        if (p.m.shown("objectivepanel")) briefingAt = clock.unscaledTime;
        p.frames(1);
    }
    for (std::size_t i = 0; i < storyAt.size(); ++i) ASSERT_TRUE(storyAt[i].has_value()) << "story line " << i;
    ASSERT_TRUE(briefingAt.has_value());
    EXPECT_LE(*briefingAt, 8.0);
    EXPECT_FALSE(p.m.shown("startscene"));
    // Each story line stays up long enough to be read.
    EXPECT_GE(*storyAt[1] - *storyAt[0], 2.0);
    EXPECT_GE(*storyAt[2] - *storyAt[1], 2.0);
    EXPECT_GE(*briefingAt - *storyAt[2], 2.0);
    ASSERT_TRUE(p.untilStartUsable(3.0));
    p.frames(1);
    EXPECT_EQ(p.text("timeText"), Played::promisedClock(1));
}

TEST_P(AtFrameRate, TheLevelScreensClockIsTheOneAtTheStartOnEveryLevel) {
    for (int level : {2, 6, 15, 30}) {
        Played p(dt());
        p.m.open(level);
        p.frames(1);
        ASSERT_TRUE(p.untilStartUsable(3.0)) << level;
        p.frames(1);
        EXPECT_EQ(p.text("timeText"), Played::promisedClock(level)) << "level " << level;
    }
}

// START comes on a hundredth of a second before the world freezes: on a fast screen a frame
// falls between the two, and a press in it must leave the world running.
TEST_P(AtFrameRate, StartPressedTheMomentItComesOnLetsTheWorldRun) {
    Played p(dt());
    p.m.open(2);
    p.frames(1);
    ASSERT_TRUE(p.untilStartUsable(3.0));
    ASSERT_TRUE(p.m.press("startbtn"));
    p.seconds(1);
    EXPECT_EQ(p.m.world.time().timeScale(), 1.0);
    EXPECT_FALSE(p.m.shown("objectivepanel"));
}

// The tutorial's timetable: a picture every 2.5 s of play, the squad 51 s after the start and
// the radar's hint with it, whatever the frame rate.
TEST_P(AtFrameRate, TheTutorialKeepsItsTimetable) {
    Played p(dt());
    Mission& m = p.m;
    m.open(1);
    p.frames(1);
    ASSERT_TRUE(m.press("skipIntroButton"));
    ASSERT_TRUE(p.untilStartUsable(3.0));
    ASSERT_TRUE(m.press("startbtn"));
    const double start = m.world.time().unscaledTime;
    auto* ts = m.obj("tutorial").getComponent<mission::TutorialScript>();
    const std::size_t pictures = ts->tutorialImages.size();
    std::vector<std::optional<double>> shownAt(pictures);
    std::optional<double> squadAt, mapAt, lookGoneAt;
    const std::size_t squad = static_cast<std::size_t>(scenes::kLevelTargets[0]);
    while (m.world.time().unscaledTime - start < 53) {
        const double t = m.world.time().unscaledTime - start;
        for (std::size_t i = 0; i < pictures; ++i)
            if (!shownAt[i] && ts->tutorialImages[i]->activeInHierarchy()) shownAt[i] = t;
        if (!squadAt && m.soldiers().size() == squad) squadAt = t;
        if (!mapAt && m.shown("maptutorial")) mapAt = t;
        if (!lookGoneAt && shownAt[5] && !ts->lookAround->activeInHierarchy()) lookGoneAt = t;
        p.frames(1);
    }
    // Seen in the frame due or the next one.
    const double slack = dt() * 1.5;
    for (std::size_t i = 0; i < pictures; ++i) {
        ASSERT_TRUE(shownAt[i].has_value()) << "picture " << i;
        EXPECT_NEAR(*shownAt[i], 2.5 * static_cast<double>(i), slack) << "picture " << i;
    }
    ASSERT_TRUE(lookGoneAt.has_value());
    EXPECT_NEAR(*lookGoneAt, 15.5, slack);
    ASSERT_TRUE(squadAt.has_value());
    EXPECT_NEAR(*squadAt, mission::TutorialScript::kEnemiesAfter, slack);
    ASSERT_TRUE(mapAt.has_value());
    EXPECT_NEAR(*mapAt, mission::TutorialScript::kEnemiesAfter, slack + dt());
    EXPECT_EQ(m.soldiers().size(), squad);
}

INSTANTIATE_TEST_SUITE_P(Rates, AtFrameRate, ::testing::ValuesIn(kRates), rateName);
