// Scheduled calls: scaled time, due order, cancel by name.
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Operations are registered by name, and invoke() later finds them by that same string. A, B and C
// write their name with the frame they ran in, so one journal entry checks both order and timing.
// The operations dereference the journal, so a test has to set it before any call comes due.
class Caller : public Behaviour<Caller> {
public:
    static constexpr std::string_view kClassName = "Caller";
    testing_support::Journal journal;
    World* w = nullptr;
    void listOperations(Operations& ops) override {
        // The lambda copies the pointer, and string literals live as long as the program, so name
        // is still good when the call runs long after this loop.
        for (const char* name : {"A", "B", "C"})
            ops.add(name, [this, name] {
                journal->push_back(std::string(name) + "@" + std::to_string(world().time().frameCount));
            });
        // Schedules itself from inside its own call with no delay. The new call has to wait for
        // the next frame, or the frame running it would not end.
        ops.add("Again", [this] {
            journal->push_back("again");
            invoke("Again", 0);
        });
    }
};

}  // namespace

TEST(ScheduledCalls, RunInDueOrderWithTiesInSchedulingOrder) {
    TestWorld t;
    auto& c = t.scene().create("c").addComponent<Caller>();
    c.journal = t.journal;
    // Scheduled first but due last, so plain scheduling order would fail. B goes in before A at
    // the same delay, so sorting ties by name would fail too.
    c.invoke("C", 0.5);
    c.invoke("B", 0.25);
    c.invoke("A", 0.25);
    // 60 frames of 0.05 s make 3 s, far past the last due time, so a call that ran twice would
    // show up as an extra entry.
    t.frames(60, 0.05);
    // 0.25 s is due in frame 5, 0.5 s in frame 10 (0.05 s frames).
    EXPECT_EQ(t.take(), (std::vector<std::string>{"B@5", "A@5", "C@10"}));
}

TEST(ScheduledCalls, FollowTheTimeScale) {
    TestWorld t;
    auto& c = t.scene().create("c").addComponent<Caller>();
    c.journal = t.journal;
    c.invoke("A", 1.0);
    // At scale 0 the 12 s of frames below add nothing to the scaled clock, so the 1 s delay has
    // not begun to run down.
    t.world.time().setTimeScale(0);
    t.frames(120, 0.1);
    EXPECT_TRUE(t.take().empty());
    t.world.time().setTimeScale(0.5);
    // 19 frames x 0.1 s x 0.5 = 0.95 s of scaled time, just short of the 1 s delay. The twentieth
    // frame brings it to 1.0.
    t.frames(19, 0.1);
    EXPECT_TRUE(t.take().empty());
    t.frames(1, 0.1);
    EXPECT_EQ(t.take().size(), 1u);
}

TEST(ScheduledCalls, CancelByNameLeavesTheOthers) {
    TestWorld t;
    auto& c = t.scene().create("c").addComponent<Caller>();
    c.journal = t.journal;
    c.invoke("A", 0.1);
    c.invoke("B", 0.1);
    // Two calls of one name are pending now, and a single cancel has to remove both.
    c.invoke("A", 0.2);
    EXPECT_TRUE(c.isInvoking("A"));
    c.cancelInvoke("A");
    EXPECT_FALSE(c.isInvoking("A"));
    // Cancelling a name with nothing pending has no effect: B still runs below.
    c.cancelInvoke("Nothing");
    t.frames(30);
    auto j = t.take();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_TRUE(j[0].starts_with("B@"));
}

TEST(ScheduledCalls, RunWhileTheComponentIsDisabledButDieWithIt) {
    TestWorld t;
    auto& o = t.scene().create("c");
    auto& c = o.addComponent<Caller>();
    c.journal = t.journal;
    c.invoke("A", 0.1);
    c.setEnabled(false);
    t.frames(10);
    EXPECT_EQ(t.take().size(), 1u);
    // Scheduled while the component is still disabled. A has just shown that this does not hold a
    // call back, so it is the destroy that keeps B from running.
    c.invoke("B", 0.1);
    o.destroy();
    t.frames(10);
    EXPECT_TRUE(t.take().empty());
}

TEST(ScheduledCalls, ACallThatReschedulesItselfRunsOncePerFrame) {
    TestWorld t;
    auto& c = t.scene().create("c").addComponent<Caller>();
    c.journal = t.journal;
    c.invoke("Again", 0);
    t.frames(3);
    EXPECT_EQ(t.take().size(), 3u);
}
