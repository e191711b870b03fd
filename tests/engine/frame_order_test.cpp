// The steps of one frame happen in the documented order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/gui.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::NullGui;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// Checks in what order a world runs the steps of a frame, and which clock and input values those
// frames leave behind. Stepper writes one line to a shared journal from each of its callbacks, and
// the phase hooks and the queued input action write to the same journal, so the order of the lines
// is the order of the calls. The tests drive the world with frames(), then read and empty the
// journal with take(). The later tests set a time scale, a frame length or an input first, run
// frames and read the world's clocks and input state.
class Stepper : public Behaviour<Stepper> {
public:
    static constexpr std::string_view kClassName = "Stepper";
    testing_support::Journal journal;
    void onStart() override {
        journal->push_back("start");
        // A delay of 0 still does not run the operation here: "scheduled" lands in the journal
        // after this frame's update. The sequence differs, as its first step runs inside
        // startSequence, before the trigger step.
        invoke("Scheduled", 0);
        startSequence("seq", run());
    }
    void onUpdate() override { journal->push_back("update"); }
    void onGui(Gui&) override { journal->push_back("gui"); }
    void onTriggerEnter(BoxCollider&) override { journal->push_back("trigger"); }
    void listOperations(Operations& ops) override {
        ops.add("Scheduled", [this] { journal->push_back("scheduled"); });
    }
    Sequence run() {
        journal->push_back("sequence first step");
        // Even a wait of 0 gives up the rest of this frame; the sequence goes on in the next one,
        // after update.
        co_await engine::wait(0);
        journal->push_back("sequence resumed");
    }
};

}  // namespace

TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
    TestWorld t;
    NullGui gui;
    t.world.setGui(&gui);
    auto& a = t.scene().create("a");
    auto& s = a.addComponent<Stepper>();
    // Must be set before the first frame, since onStart writes through it.
    s.journal = t.journal;
    // Neither object is moved, so the two boxes overlap from the start and the enter comes in the
    // first frame.
    a.addComponent<BoxCollider>().isTrigger = true;
    t.scene().create("b").addComponent<BoxCollider>();
    t.world.addHook(Phase::AfterInput, [&](World&) { t.journal->push_back("after input"); });
    t.world.addHook(Phase::Tweens, [&](World&) { t.journal->push_back("tweens"); });
    t.world.addHook(Phase::Draw, [&](World&) { t.journal->push_back("draw"); });
    t.world.atNextInputStep([&] { t.journal->push_back("input action"); });

    t.frames(1);
    EXPECT_EQ(t.take(), (std::vector<std::string>{"input action", "after input", "start", "sequence first step",
                                                  "trigger", "update", "scheduled", "tweens", "gui", "draw"}));
    // The start, the enter, the scheduled call and the input action each happened once, so the
    // second frame holds only the repeating steps and the resumed sequence.
    t.frames(1);
    EXPECT_EQ(t.take(),
              (std::vector<std::string>{"after input", "update", "sequence resumed", "tweens", "gui", "draw"}));
}

TEST(FrameOrder, FrameStepsFollowCreationOrderWithKeptObjectsFirst) {
    TestWorld t;
    auto& first = t.scene().create("first");
    first.addComponent<Recorder>(t.journal, "first");
    auto& kept = t.scene().create("kept");
    kept.addComponent<Recorder>(t.journal, "kept");
    kept.keepAcrossLoads();
    t.scene().create("second").addComponent<Recorder>(t.journal, "second");
    t.frames(1);
    t.take();
    t.world.loadSceneNow("Test");  // kept moves to the kept objects; the others are rebuilt empty
    t.scene().create("fresh").addComponent<Recorder>(t.journal, "fresh");
    t.frames(2);
    auto j = t.take();
    std::vector<std::string> updates;
    // Adding and starting "fresh" also writes lines; only the updates tell the step order, two for
    // each of the two frames.
    for (auto& line : j)
        if (line.ends_with(":update")) updates.push_back(line);
    EXPECT_EQ(updates, (std::vector<std::string>{"kept:update", "fresh:update", "kept:update", "fresh:update"}));
}

TEST(FrameOrder, TimeScaleSplitsTheClocks) {
    TestWorld t;
    t.world.time().setTimeScale(0.5);
    // Ten frames of 0.1 s give 1.0 s unscaled and 0.5 s at half speed, with a last scaled step of
    // 0.05 s.
    t.frames(10, 0.1);
    EXPECT_NEAR(t.world.time().unscaledTime, 1.0, 1e-9);
    EXPECT_NEAR(t.world.time().time, 0.5, 1e-9);
    EXPECT_NEAR(t.world.time().deltaTime, 0.05, 1e-9);
    EXPECT_EQ(t.world.time().frameCount, 10u);
    t.world.time().setTimeScale(-3);
    EXPECT_EQ(t.world.time().timeScale(), 0);
    t.world.time().setTimeScale(std::nan(""));
    EXPECT_EQ(t.world.time().timeScale(), 0);
}

// The frame time the engine takes: a bad one runs as none, one longer than a day as a day, so
// nothing a frame adds to the clocks can leave the range the game converts them in.
TEST(FrameOrder, FrameTimesAreTakenBetweenNoneAndADay) {
    const double day = engine::kLongestFrame;
    struct Case {
        double given, taken;
    };
    const Case cases[] = {{1.0 / 60, 1.0 / 60},
                          {20000, 20000},
                          {day, day},
                          {day * 2, day},
                          {1e20, day},
                          {std::numeric_limits<double>::infinity(), day},
                          {-1, 0},
                          {std::nan(""), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        TestWorld t;
        // At half speed two frames add up to exactly one taken frame on the scaled clock, so plain
        // equality works. For 1e20 the frame is taken as 86400: unscaled time 172800, scaled time
        // 86400.
        t.world.time().setTimeScale(0.5);
        t.frames(2, c.given);
        EXPECT_EQ(t.world.time().unscaledDeltaTime, c.taken);
        EXPECT_EQ(t.world.time().unscaledTime, 2 * c.taken);
        EXPECT_EQ(t.world.time().time, c.taken);
    }
    EXPECT_EQ(day, 86400);
}

TEST(FrameOrder, InputIsLatchedOncePerFrame) {
    TestWorld t;
    Input& in = t.world.input();
    in.pressBack();
    in.setControl("Jump", true);
    t.frames(1);
    EXPECT_TRUE(in.backPressed());
    EXPECT_TRUE(in.controlPressed("Jump"));
    EXPECT_TRUE(in.controlHeld("Jump"));
    // No new input comes before this frame, so the pressed states end after one frame while the
    // held state stays until the control is let go.
    t.frames(1);
    EXPECT_FALSE(in.backPressed());
    EXPECT_FALSE(in.controlPressed("Jump"));
    EXPECT_TRUE(in.controlHeld("Jump"));
    in.setControl("Jump", false);
    t.frames(1);
    EXPECT_TRUE(in.controlReleased("Jump"));
    // A control or axis that was never set reads as not held and as 0.
    EXPECT_FALSE(in.controlHeld("Unknown"));
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}
