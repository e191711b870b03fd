// Ids and cancelling: ids are never 0 or reused, and a cancel touches only its own tween,
// even from inside a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tween/tween_world.h"

using tween::TweenId;
using tween_testing::anchored;
using tween_testing::TweenWorld;

namespace {

// Checks tween ids and cancelling by starting tweens in a TweenWorld, moving time on by frames or
// one direct step, then comparing positions, completion counts and the number still running. The
// ids must run without a gap whether a tween completes, is cancelled or is refused. Cancelling
// must leave the target where it stands and skip the completion call, and an id that names nothing
// running must change nothing. The later tests cancel from inside calls, where the set of tweens
// changes during a step.
TEST(TweenIds, CountFromOneAndAreNeverReused) {
    TweenWorld w;
    auto& owner = w.probe();
    auto& panel = w.ui("panel");
    std::vector<TweenId> ids;
    for (int round = 0; round < 10; ++round) {
        ids.push_back(w.tweens().moveX(panel, 1, 0.05));                   // completes
        ids.push_back(w.tweens().scale(panel, {2, 2, 2}, 1.0));            // cancelled
        ids.push_back(w.tweens().delayedCall(owner, 0.01, [] {}));         // completes
        ids.push_back(w.tweens().moveY(w.scene().create("plain"), 1, 1));  // refused
        // Each round adds four ids, so the third from the end is this round's scale: in round one,
        // index 4 - 3 = 1.
        w.tweens().cancel(ids[ids.size() - 3]);
        // Five frames are about 0.083 s, enough for the 0.05 s move and the 0.01 s call to end
        // within the round.
        w.frames(5);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 1);
    // The refused move must use up an id too, or the step from it to the next round's first id
    // would still be 1 but the caller would hold a repeated number.
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1);
    EXPECT_EQ(w.tweens().runningCount(), 0u);
}

// A disabling before a half has run cancels id 0; a stale id may be cancelled long after.
TEST(TweenCancel, IdsThatNameNoRunningTweenStopNothing) {
    TweenWorld w;
    auto& panel = w.ui("panel");
    auto finished = w.tweens().moveY(panel, 3, 0.05);
    w.frames(5);
    ASSERT_FALSE(w.tweens().isRunning(finished));
    auto cancelled = w.tweens().moveY(panel, 4, 1);
    w.tweens().cancel(cancelled);

    struct Case {
        const char* name;
        TweenId id;
    };
    const Case cases[] = {{"zero", 0},
                          {"negative", -1},
                          {"never issued", 1000},
                          {"finished", finished},
                          {"already cancelled", cancelled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completions = 0;
        auto running = w.tweens().moveX(panel, 50, 0.5).onComplete([&] { ++completions; });
        w.frames(3);
        w.tweens().cancel(c.id);
        EXPECT_TRUE(w.tweens().isRunning(running));
        EXPECT_EQ(w.tweens().runningCount(), 1u);
        // With the three frames before the cancel this makes 33, past the 30 that a 0.5 s move
        // needs.
        w.frames(30);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(anchored(panel).x, 50.0f);
        // The panel is shared by the cases; back at 0, the next move to 50 has a distance to cover
        // again.
        anchored(panel).x = 0;
    }
}

TEST(TweenCancel, StopsTheTweenWhereItIsWithoutItsCall) {
    TweenWorld w;
    auto& button = w.ui("button");
    int completions = 0;
    auto id = w.tweens().scale(button, {0.5f, 0.5f, 0.5f}, 1.0).onComplete([&] { ++completions; });
    w.frames(30);
    w.tweens().cancel(id);
    engine::Vec3 held = button.transform().localScale();
    // Halfway through a linear scale from 1 to 0.5: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(held.x, 0.75f, 1e-3f);
    w.frames(60);
    EXPECT_EQ(button.transform().localScale(), held);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(w.tweens().isRunning(id));
}

TEST(TweenCancel, FromInsideCallsIsSafeAndStopsOnlyWhatItNames) {
    TweenWorld w;
    auto& owner = w.probe();
    auto& a = w.ui("a");
    auto& b = w.ui("b");
    auto& c = w.ui("c");
    std::vector<std::string> calls;
    TweenId idA = 0, idB = 0, idC = 0;
    // All three end inside one long step; the first to end cancels the second (also due in that
    // step), itself and id 0; the delayed call cancels nothing that exists any more.
    idA = w.tweens().moveX(a, 10, 0.1).onComplete([&] {
        calls.push_back("a");
        w.tweens().cancel(idB);
        // By now this tween is ending and its final value is in place, so cancelling itself must
        // not undo the landing on 10 checked below.
        w.tweens().cancel(idA);
        w.tweens().cancel(0);
    });
    idB = w.tweens().moveX(b, 10, 0.11).onComplete([&] { calls.push_back("b"); });
    idC = w.tweens().moveX(c, 10, 0.3).onComplete([&] { calls.push_back("c"); });
    w.tweens().delayedCall(owner, 0.2, [&] {
        calls.push_back("delayed");
        w.tweens().cancel(idB);
    });
    w.tweens().step(0.5);
    // Calls come in order of end time, not of starting: the delayed call was started last, but at
    // 0.2 s it runs before c at 0.3 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "delayed", "c"}));
    EXPECT_EQ(anchored(a).x, 10.0f);
    EXPECT_NEAR(anchored(b).x, 0.0f, 1e-6f);  // stopped before it was ever moved
    EXPECT_EQ(anchored(c).x, 10.0f);
    EXPECT_EQ(w.tweens().runningCount(), 0u);
    (void)idC;
}

TEST(TweenCancel, ACallCanCancelTheTweenItJustStartedOrOneStartedAfterIt) {
    TweenWorld w;
    auto& owner = w.probe();
    auto& panel = w.ui("panel");
    int grows = 0;
    TweenId grow = 0;
    w.tweens().scale(panel, {0.5f, 0.5f, 0.5f}, 0.1).onComplete([&] {
        grow = w.tweens().scale(panel, {1, 1, 1}, 0.1).onComplete([&] { ++grows; });
    });
    // Captures grow by reference because the id doesn't exist yet. The shrink ends at 0.1 s and
    // fills it in, and this call at 0.15 s reads it halfway through the 0.1 s grow, so the scale
    // stays below 1.
    w.tweens().delayedCall(owner, 0.15, [&] { w.tweens().cancel(grow); });
    w.frames(60);
    EXPECT_NE(grow, 0);
    EXPECT_EQ(grows, 0);
    EXPECT_FALSE(w.tweens().isRunning(grow));
    EXPECT_LT(panel.transform().localScale().x, 1.0f);
}

TEST(TweenCancel, SettingsOnAnEndedTweenDoNothing) {
    TweenWorld w;
    auto& panel = w.ui("panel");
    auto ref = w.tweens().moveX(panel, 20, 0.05);
    w.frames(5);
    int completions = 0;
    // The ref outlives its tween; none of these settings may revive it or attach a call that runs
    // later.
    ref.onComplete([&] { ++completions; }).pingPong().delay(3);
    w.frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(anchored(panel).x, 20.0f);
    EXPECT_EQ(w.tweens().runningCount(), 0u);
}

}  // namespace
