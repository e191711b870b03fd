// The game's movement-sound steps in the input handler: what is shown, hidden and logged, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/control_names.h"
#include "presentation/manual_sound.h"
#include "presentation/movement_sounds.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;
using presentation::ManualSound;

namespace {

// A ManualSound with five sound objects, all hidden except slot 2 (so hiding it shows).
struct SoundWorld : FpsWorld {
    // The scene callback runs while the base class is being built, so it captures the flag by
    // value and touches no member of SoundWorld. The sound steps are installed after that, because
    // they need the input handler the base provides, and they go in even when there is no
    // ManualSound.
    explicit SoundWorld(bool withManualSound = true, int gun = 0)
        : FpsWorld(
              [withManualSound](engine::Scene& s) {
                  if (!withManualSound) return;
                  auto& holder = s.create("ManualSound");
                  auto& ms = holder.addComponent<ManualSound>();
                  for (int i = 0; i < 5; ++i) {
                      auto& o = s.create("sound[" + std::to_string(i) + "]", &holder);
                      auto& src = o.addComponent<engine::AudioSource>();
                      src.clip =
                          std::make_shared<engine::AudioClip>(engine::AudioClip{"clip" + std::to_string(i), 0.5f});
                      // Showing an object starts its source, so playCount() counts how often a
                      // hidden slot was shown. Showing one that is already up adds nothing.
                      src.playOnEnable = true;
                      if (i != 2) o.hide();
                      ms.sound.emplace_back(&o);
                  }
              },
              gun) {
        presentation::installMovementSounds(input());
        frames(1);
    }
    // The result of find() is dereferenced unchecked, so sound(), shown() and plays() are only for
    // worlds built with the ManualSound. Hidden objects must be found too, since shown() asks
    // about them.
    engine::GameObject& sound(int i) { return *scene().find("sound[" + std::to_string(i) + "]"); }
    bool shown(int i) { return sound(i).activeSelf(); }
    int plays(int i) { return sound(i).getComponent<engine::AudioSource>()->playCount(); }
    std::size_t logSize() { return world.log().lines().size(); }
};

}  // namespace

TEST(MovementSounds, HoldingJumpShowsItsSoundsOnceLogsEveryFrameAndReleaseHides) {
    // Slot 3 is also the running sound: the run step, which comes after the jump step, hides it
    // again in every frame the run button is not held, so it stays up only while running too.
    struct Case {
        bool running;
        bool slot3Shown;
        int slot3Plays;
    };
    const int held = 5;
    // Without running, each of the 5 held frames shows slot 3 and hides it again, which makes 5
    // plays. With running nothing hides it in between, so it plays once, as slot 1 does in both
    // cases.
    for (Case c : {Case{true, true, 1}, Case{false, false, held}}) {
        SCOPED_TRACE(c.running);
        SoundWorld w;
        w.hold(engine::controls::kRun, c.running);
        w.hold(engine::controls::kJump);
        w.frames(held);
        EXPECT_EQ(w.logCount("jump btn sound"), held);
        EXPECT_TRUE(w.shown(1));
        EXPECT_EQ(w.plays(1), 1);
        EXPECT_EQ(w.shown(3), c.slot3Shown);
        EXPECT_EQ(w.plays(3), c.slot3Plays);
        EXPECT_TRUE(w.events().jump.active());
        EXPECT_GT(w.feet().y, 0.1f);  // the kit's jump did start

        // Run is still held in the first case, yet slot 3 goes down with the jump: the run step
        // merely leaves it alone here and does not put it back up.
        w.hold(engine::controls::kJump, false);
        w.frames(3);
        EXPECT_FALSE(w.shown(1));
        EXPECT_FALSE(w.shown(3));
        EXPECT_FALSE(w.events().jump.active());
        EXPECT_EQ(w.logCount("jump btn sound"), held);
    }
}

TEST(MovementSounds, RunFollowsTheSimulatedTouchSetting) {
    struct Case {
        bool simulate;
        const char* line;
        const char* otherLine;
        engine::Vec2 moveInput;
        bool sounds;  // slots 0, 3 and 4 shown
    };
    // Sideways and backwards on purpose: the simulated case replaces this with (0, 1), and axes
    // that already pointed ahead would hide the difference.
    const engine::Vec2 axes{0.5f, -1};
    for (Case c :
         {Case{true, "runner sound", "runner 2", {0, 1}, true}, Case{false, "runner 2", "runner sound", axes, false}}) {
        SCOPED_TRACE(c.simulate);
        SoundWorld w;
        w.input().simulateTouchWithMouse = c.simulate;
        w.axes(axes.x, axes.y);
        w.hold(engine::controls::kRun);
        w.frames(30);
        EXPECT_EQ(w.logCount(c.line), 30);
        EXPECT_EQ(w.logCount(c.otherLine), 0);
        EXPECT_EQ(w.input().moveInput(), c.moveInput);
        EXPECT_TRUE(w.events().run.active());
        EXPECT_TRUE(w.body().running());
        for (int slot : {0, 3, 4}) EXPECT_EQ(w.shown(slot), c.sounds) << slot;
        // The body runs the way the steps set: straight ahead when simulating, else along the axes.
        const float speed = w.body().runSpeed;
        // Dividing by the length gives the share of full speed that goes along z. Straight ahead
        // it is 1; for (0.5, -1) the length is about 1.118, so the body goes backwards at about
        // 0.894 of its run speed.
        EXPECT_NEAR(w.feet().z, c.moveInput.y / c.moveInput.length() * speed * 30 * kFrame, 0.05f);

        w.hold(engine::controls::kRun, false);
        w.frames(1);
        EXPECT_FALSE(w.shown(0));
        EXPECT_FALSE(w.shown(3));
        EXPECT_EQ(w.shown(4), c.sounds);  // nothing here hides slot 4
        EXPECT_FALSE(w.events().run.active());
        EXPECT_FALSE(w.body().running());
    }
}

TEST(MovementSounds, AZoomTriggerBeforeTheNextAllowedStartDoesNothingAtAll) {
    SoundWorld w(true, 3);
    // The released frame matters: with touches not simulated a held button toggles only once, so
    // the next tap must begin as a new press.
    auto tap = [&] {
        w.hold(engine::controls::kZoom);
        w.frames(1);
        w.hold(engine::controls::kZoom, false);
        w.frames(1);
    };
    tap();
    // The logged word is the zoom state from before the toggle, so "zoom false" marks zooming in,
    // which hides slot 2, and "zoom true" marks zooming out, which shows slots 2 and 4.
    EXPECT_EQ(w.logCount("zoom false"), 1);
    EXPECT_TRUE(w.events().zoom.active());
    EXPECT_FALSE(w.shown(2));
    EXPECT_FLOAT_EQ(w.camera().fieldOfView, fps::gunSpec(3).zoomFov);

    // Within the cooldown: no log line, no sound, the zoom stays.
    const std::size_t lines = w.logSize();
    tap();
    // Proves the second tap really fell inside the cooldown; without this the unchanged log would
    // say nothing about it.
    EXPECT_LT(w.world.time().time, w.events().zoom.nextAllowedStartTime());
    EXPECT_EQ(w.logSize(), lines);
    EXPECT_TRUE(w.events().zoom.active());
    EXPECT_FALSE(w.shown(2));
    EXPECT_FALSE(w.shown(4));

    // The cast rounds down, so the extra frame makes sure that the whole cooldown has passed.
    w.frames(static_cast<int>(w.events().zoomCooldown / kFrame) + 1);
    tap();
    EXPECT_EQ(w.logCount("zoom true"), 1);
    EXPECT_TRUE(w.shown(2));
    EXPECT_TRUE(w.shown(4));
    EXPECT_FALSE(w.events().zoom.active());
    EXPECT_FLOAT_EQ(w.camera().fieldOfView, w.camera().defaultFieldOfView);
}

TEST(MovementSounds, AHeldZoomTogglesOnlyWhenTouchesAreSimulated) {
    struct Case {
        bool simulate;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{false, {"zoom false"}}, Case{true, {"zoom false", "zoom true"}}}) {
        SCOPED_TRACE(c.simulate);
        SoundWorld w;
        w.input().simulateTouchWithMouse = c.simulate;
        // The first toggle comes at once and a simulated hold repeats when the cooldown ends.
        // Stopping at 1.5 cooldowns leaves room for that second toggle but not a third. The whole
        // log is compared, so any stray line fails the test too.
        w.hold(engine::controls::kZoom);
        // Long enough for one cooldown to pass, not two.
        w.frames(static_cast<int>(w.events().zoomCooldown * 1.5 / kFrame));
        EXPECT_EQ(w.world.log().lines(), c.lines);
    }
}

TEST(MovementSounds, WithoutAManualSoundTheStepsStillRunAndLog) {
    SoundWorld w(false);
    ASSERT_EQ(ManualSound::MS(w.world), nullptr);
    w.input().simulateTouchWithMouse = true;
    w.hold(engine::controls::kJump);
    w.hold(engine::controls::kRun);
    w.hold(engine::controls::kZoom);
    // Jump and run log in both held frames, while zoom logs once because its cooldown has not
    // passed by the second.
    w.frames(2);
    EXPECT_EQ(w.logCount("jump btn sound"), 2);
    EXPECT_EQ(w.logCount("runner sound"), 2);
    EXPECT_EQ(w.logCount("zoom false"), 1);
    EXPECT_TRUE(w.events().run.active());
    EXPECT_TRUE(w.events().zoom.active());
}

TEST(ManualSoundOperations, ShowTheirSlotsAndTheLiveInstanceIsPerWorld) {
    SoundWorld a;
    SoundWorld b;
    ManualSound* msA = ManualSound::MS(a.world);
    // Stops the test here on null, since the pointer is dereferenced below.
    ASSERT_NE(msA, nullptr);
    EXPECT_NE(msA, ManualSound::MS(b.world));
    EXPECT_EQ(msA, a.scene().find("ManualSound")->getComponent<ManualSound>());

    // Operations are looked up by name and take effect at once, with no frame run in between.
    // World b stays untouched by what is called on a.
    EXPECT_TRUE(msA->callOperation("footstepRunner"));
    EXPECT_TRUE(a.shown(0));
    EXPECT_FALSE(a.shown(1));
    EXPECT_TRUE(msA->callOperation("jump"));
    EXPECT_TRUE(a.shown(1));
    EXPECT_FALSE(b.shown(0));

    // A scene that gave fewer slots than five is not read past its end.
    msA->sound.resize(2);
    msA->showSound(4);
    EXPECT_FALSE(a.shown(4));
}
