// Tweens whose target or owner goes away end quietly; owners that are only switched off don't.
#include <gtest/gtest.h>

#include "tests/tween/tween_world.h"

using tween_testing::anchored;
using tween_testing::Probe;
using tween_testing::TweenWorld;

namespace {

// Checks what happens to tweens and delayed calls when the object or component they belong to is
// destroyed, unloaded, disabled or hidden. Each test starts them, changes the owner before they
// are due, then runs frames well past that time and counts the calls. Destroying or unloading must
// drop the call at once, while disabling or hiding must leave it alone. Work started for another
// object must go on regardless.
TEST(TweenLifetime, ADestroyedTargetEndsTheTweenWithoutItsCall) {
    struct Case {
        const char* name;
        int destroyAtFrame;  // the tween would complete in frame 30
    };
    const Case cases[] = {{"mid-way", 10}, {"in its completing frame", 30}, {"before its delay is over", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        auto& button = w.ui("button");
        int completions = 0;
        // The 0.1 s delay and 0.4 s of scaling add up to 0.5 s, which is frame 30; the delay alone
        // lasts six frames, so frame 2 falls inside it.
        auto id = w.tweens().scale(button, {3, 3, 3}, 0.4).delay(0.1).onComplete([&] { ++completions; });
        auto other = w.tweens().moveX(w.ui("other"), 5, 1.0);
        // Destroyed from a frame's updates, as game code would; it is freed at that frame's end.
        w.probe().onUpdateDo = [&](Probe&) {
            // In the frame 30 case the destroy happens in the same frame as the completion, and it
            // must win.
            if (static_cast<int>(w.frame()) == c.destroyAtFrame) button.destroy();
        };
        w.frames(c.destroyAtFrame);
        EXPECT_FALSE(w.tweens().isRunning(id));
        EXPECT_TRUE(w.tweens().isRunning(other));
        // Also lets the 1 s move of the other object finish: even the earliest case reaches frame
        // 62, so nothing should be running.
        w.frames(60);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(w.tweens().runningCount(), 0u);
    }
}

TEST(TweenLifetime, ADelayedCallWhoseSceneUnloadedNeverRuns) {
    TweenWorld w;
    int winCalls = 0;
    int keptCalls = 0;
    w.world.registerScene("Game Play", 3, [&](engine::Scene& s) {
        auto& health = s.create("enemy").addComponent<Probe>();
        auto& manager = s.create("manager").addComponent<Probe>();
        manager.gameObject().keepAcrossLoads();
        health.onUpdateDo = [&](Probe& self) {
            // Starts the two calls once. The reload builds the scene again, but the frame count is
            // past 3 by then, so the new objects add no calls that would blur the counts.
            if (self.world().time().frameCount != 3) return;
            tween::Tweens::of(self.world()).delayedCall(self, 2.5, [&] { ++winCalls; });
            // Started from the enemy's update but owned by the manager, so it is the owner that
            // decides whether the call survives the load.
            tween::Tweens::of(self.world()).delayedCall(manager, 2.5, [&] { ++keptCalls; });
        };
    });
    w.world.loadSceneNow("Game Play");
    w.frames(10);
    EXPECT_EQ(w.tweens().runningCount(), 2u);
    w.world.loadScene("Game Play", engine::LoadMode::Waiting);  // a restart within the 2.5 s
    w.frames(1);
    EXPECT_EQ(w.tweens().runningCount(), 1u);
    // The calls began in frame 3 and wait 150 frames, so 200 more frames go well past their due
    // time.
    w.frames(200);
    EXPECT_EQ(winCalls, 0);
    EXPECT_EQ(keptCalls, 1);  // the kept object's call is unaffected by the load
}

TEST(TweenLifetime, ADelayedCallEndsWithItsDestroyedComponentOrObject) {
    enum class Gone { Component, Object };
    for (Gone gone : {Gone::Component, Gone::Object}) {
        SCOPED_TRACE(gone == Gone::Component ? "component" : "object");
        TweenWorld w;
        auto& owner = w.probe("tutorial");
        int calls = 0;
        auto id = w.tweens().delayedCall(owner, 0.5, [&] { ++calls; });
        w.frames(10);
        if (gone == Gone::Component)
            owner.destroy();
        else
            owner.gameObject().destroy();
        // Already over before the end of frame frees it.
        EXPECT_FALSE(w.tweens().isRunning(id));
        // The call was due at frame 30; this runs to frame 70 to show it doesn't arrive late.
        w.frames(60);
        EXPECT_EQ(calls, 0);
    }
}

TEST(TweenLifetime, ADisabledOwnerOrHiddenObjectStillGetsItsCall) {
    TweenWorld w;
    auto& disabled = w.probe("disabled");
    auto& hidden = w.probe("hidden");
    int calls = 0;
    w.tweens().delayedCall(disabled, 0.5, [&] { ++calls; });
    w.tweens().delayedCall(hidden, 0.5, [&] { ++calls; });
    disabled.setEnabled(false);
    hidden.gameObject().hide();
    // With game time stopped, the calls can come due by frame 30 only if delays count unscaled
    // time.
    w.world.time().setTimeScale(0);
    w.frames(30);
    EXPECT_EQ(calls, 2);
}

TEST(TweenLifetime, TweensStartedInsideACompletionCallKeepGoingAfterTheirMakerEnds) {
    TweenWorld w;
    auto& a = w.ui("a");
    auto& b = w.ui("b");
    int bCompleted = 0;
    w.tweens().moveX(a, 1, 0.1).onComplete([&] {
        w.tweens().moveX(b, 7, 0.2).onComplete([&] { ++bCompleted; });
        // Destroys the target of the tween whose completion is running. The new move belongs to b,
        // so it must still finish, about 0.3 s after the start.
        a.destroy();
    });
    w.frames(30);
    EXPECT_EQ(bCompleted, 1);
    EXPECT_EQ(anchored(b).x, 7.0f);
}

}  // namespace
