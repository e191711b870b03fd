// Timed sequences: first step at once, waits of at least a frame, time scale, stopping.
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The sequences are member coroutines that write into steps through this, so they may be resumed
// only while the component lives. Calling run() merely makes the coroutine; its body begins inside
// startSequence(), and not at all if that refuses.
class Seq : public Behaviour<Seq> {
public:
    static constexpr std::string_view kClassName = "Seq";
    std::vector<std::pair<int, std::uint64_t>> steps;  // (step, frame)
    // Read afresh at each wait. The first wait is reached inside startSequence(), so a test has to
    // set the delay before starting.
    double delay = 0.01;
    void mark(int step) { steps.emplace_back(step, world().time().frameCount); }
    // Marks 0 to count - 1 before the waits and count after the last one: run(3) gives four marks
    // and three waits, and run(1) gives two marks around a single wait.
    Sequence run(int count) {
        for (int i = 0; i < count; ++i) {
            mark(i);
            co_await engine::wait(delay);
        }
        mark(count);
    }
    Sequence stopsItself() {
        mark(0);
        co_await engine::wait(0);
        // The name must match the one given to startSequence(), or nothing is stopped and mark(2)
        // is reached. The coroutine is running while it is stopped, so its frame has to survive
        // until the next co_await.
        stopSequences("self");
        mark(1);  // the step that asked still finishes
        co_await engine::wait(0);
        mark(2);
    }
    Sequence hidesItsObject() {
        mark(0);
        co_await engine::wait(0);
        // Hiding ends the object's sequences, this one included, yet the running step goes on to
        // its next wait. Mark 1 is therefore recorded and mark 2 is not.
        gameObject().hide();
        mark(1);
        co_await engine::wait(0);
        mark(2);
    }
    Sequence throws() {
        // The wait moves the throw out of startSequence() and into a resume made by the frame
        // loop.
        co_await engine::wait(0);
        throw std::runtime_error("boom");
    }
};

}  // namespace

TEST(Sequences, FirstStepRunsInsideTheStartingCallAndEachWaitLastsAtLeastOneFrame) {
    TestWorld t;
    // Brings frameCount to 1 before the start, which is why the first mark is expected as step 0
    // in frame 1.
    t.frames(1);
    auto& s = t.scene().create("s").addComponent<Seq>();
    s.delay = 0.001;  // far below one frame
    s.startSequence("run", s.run(3));
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0], std::make_pair(0, std::uint64_t{1}));
    t.frames(3);
    // The 0.001 s wait is over long before the next frame, but a frame still runs one step and
    // does not catch up with several.
    EXPECT_EQ(s.steps, (std::vector<std::pair<int, std::uint64_t>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
}

TEST(Sequences, WaitsCountScaledTimeAndStandStillAtScaleZero) {
    struct Case {
        double delay, dt, scale;
        int framesUntilResume;
    };
    // The count is delay / (dt x scale): 1.0 / 0.1 = 10, 0.3 x 60 = 18, 0.5 / (0.1 x 0.5) = 10 and
    // 0.1 / 0.1 = 1. Ten additions of 0.1 in double come out just under 1.0, and the wait must
    // still end on the tenth frame.
    for (Case c :
         {Case{1.0, 0.1, 1.0, 10}, Case{0.3, 1.0 / 60, 1.0, 18}, Case{0.5, 0.1, 0.5, 10}, Case{0.1, 0.1, 1.0, 1}}) {
        TestWorld t;
        t.world.time().setTimeScale(c.scale);
        auto& s = t.scene().create("s").addComponent<Seq>();
        s.delay = c.delay;
        s.startSequence("run", s.run(1));
        // Stops one frame short, where only the mark made at the start may exist. The single frame
        // after it must bring the second, so a wait ending early or late fails.
        t.frames(c.framesUntilResume - 1, c.dt);
        EXPECT_EQ(s.steps.size(), 1u) << "delay " << c.delay;
        t.frames(1, c.dt);
        EXPECT_EQ(s.steps.size(), 2u) << "delay " << c.delay;
    }
    TestWorld t;
    t.world.time().setTimeScale(0);
    auto& s = t.scene().create("s").addComponent<Seq>();
    s.delay = 0.01;
    s.startSequence("run", s.run(1));
    // Many frames pass but no scaled time, so the number of frames alone does not end a wait.
    t.frames(600);
    EXPECT_EQ(s.steps.size(), 1u);
    t.world.time().setTimeScale(1);
    t.frames(1);
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST(Sequences, HidingTheObjectStopsThemAndDisablingTheComponentDoesNot) {
    TestWorld t;
    auto& o = t.scene().create("s");
    auto& s = o.addComponent<Seq>();
    s.startSequence("run", s.run(5));
    s.setEnabled(false);
    t.frames(2);
    // Step 0 at the start plus one step in each of the two frames, all taken while the component
    // was disabled.
    EXPECT_EQ(s.steps.size(), 3u);
    o.hide();
    t.frames(10);
    EXPECT_EQ(s.steps.size(), 3u);
    o.show();  // nothing resumes
    t.frames(10);
    EXPECT_EQ(s.steps.size(), 3u);
    EXPECT_NE(s.startSequence("run", s.run(1)), 0u);  // shown again: a new one runs
}

TEST(Sequences, ASequenceMayStopOrHideItselfMidStep) {
    TestWorld t;
    auto& s1 = t.scene().create("a").addComponent<Seq>();
    s1.startSequence("self", s1.stopsItself());
    auto& s2 = t.scene().create("b").addComponent<Seq>();
    s2.startSequence("hide", s2.hidesItsObject());
    t.frames(5);
    // Marks 0 and 1 in both. Five frames are more than the remaining step would need, so a
    // sequence that went on would have reached mark 2.
    EXPECT_EQ(s1.steps.size(), 2u);
    EXPECT_EQ(s2.steps.size(), 2u);
}

TEST(Sequences, StopByNameEndsOnlyThatKind) {
    TestWorld t;
    auto& s = t.scene().create("s").addComponent<Seq>();
    s.startSequence("one", s.run(10));
    s.startSequence("two", s.run(10));
    s.stopSequences("one");
    t.frames(3);
    // Both sequences write to the same list: two first steps made by the starting calls, then
    // three more from "two" alone.
    EXPECT_EQ(s.steps.size(), 2u + 3u);
}

TEST(Sequences, NotStartedOnAHiddenObjectAndEndWithTheirObject) {
    TestWorld t;
    auto& o = t.scene().create("s");
    auto& s = o.addComponent<Seq>();
    o.hide();
    // A refused start returns 0 and does not run even the first step, which otherwise happens
    // inside this call.
    EXPECT_EQ(s.startSequence("run", s.run(1)), 0u);
    EXPECT_TRUE(s.steps.empty());
    o.show();
    // 100 waits outlast the three frames below, so the sequence is still pending when its object
    // is destroyed.
    EXPECT_NE(s.startSequence("run", s.run(100)), 0u);
    // The weak reference turns false once the component is freed. After the frames below, s itself
    // must not be touched.
    WeakRef<Seq> ref(&s);
    o.destroy();
    // The object is freed at the end of the first frame and its sequence with it; a sanitizer
    // build would catch a later resume touching the freed component.
    t.frames(3);
    EXPECT_FALSE(ref);
}

TEST(Sequences, AnExceptionEndsTheSequenceWithOneErrorLine) {
    TestWorld t;
    std::vector<std::string> errors;
    t.world.errorSink = [&](const std::string& e) { errors.push_back(e); };
    auto& s = t.scene().create("s").addComponent<Seq>();
    s.startSequence("boom", s.throws());
    // The first frame resumes the sequence into the throw. The others show that it is neither
    // resumed nor reported again.
    t.frames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}
