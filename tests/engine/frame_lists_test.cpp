// The frame step and the GUI call go through per-scene lists of started components; the order and
// the checks must stay those of a walk over every object.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/gui.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

std::vector<std::string> only(const std::vector<std::string>& journal, std::string_view ending) {
    std::vector<std::string> out;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                 [&](const std::string& line) { return line.ends_with(ending); });
    return out;
}

// A class taken from a Behaviour without one of its own: only its base's calls can be known.
class LateRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void onGui(Gui&) override { note("gui"); }
};

}  // namespace

TEST(FrameLists, AComponentAddedLaterStepsInItsObjectsPlaceNotAtTheEnd) {
    TestWorld t;
    GameObject& a = t.scene().create("a");
    a.addComponent<Recorder>(t.journal, "a1");
    t.scene().create("b").addComponent<Recorder>(t.journal, "b");
    t.frames(1);
    a.addComponent<Recorder>(t.journal, "a2");  // started in the next frame, stepped after a1
    GameObject& c = t.scene().create("c", &a);  // a child of a, but created after b
    c.addComponent<Recorder>(t.journal, "c");
    t.take();
    t.frames(1);
    EXPECT_EQ(only(t.take(), ":update"), (std::vector<std::string>{"a1:update", "a2:update", "b:update", "c:update"}));
}

TEST(FrameLists, RemovalsDuringTheStepFollowTheObjectWalk) {
    // A later object destroyed in the step is not stepped; the rest of an object that destroys
    // itself still is, as the walk checked an object once, when it came to it.
    TestWorld t;
    GameObject& a = t.scene().create("a");
    Recorder& a1 = a.addComponent<Recorder>(t.journal, "a1");
    a.addComponent<Recorder>(t.journal, "a2");
    GameObject& b = t.scene().create("b");
    Recorder& b1 = b.addComponent<Recorder>(t.journal, "b1");
    b.addComponent<Recorder>(t.journal, "b2");
    t.scene().create("c").addComponent<Recorder>(t.journal, "c");
    t.frames(1);
    t.take();
    a1.onUpdateDo = [&](Recorder&) { b.destroy(); };
    b1.onUpdateDo = [](Recorder& self) { self.gameObject().destroy(); };
    t.frames(1);
    EXPECT_EQ(only(t.take(), ":update"), (std::vector<std::string>{"a1:update", "a2:update", "c:update"}));
    EXPECT_EQ(t.scene().find("b"), nullptr);

    GameObject& d = t.scene().create("d");
    Recorder& d1 = d.addComponent<Recorder>(t.journal, "d1");
    d.addComponent<Recorder>(t.journal, "d2");
    a1.onUpdateDo = {};
    t.frames(1);
    t.take();
    d1.onUpdateDo = [](Recorder& self) { self.gameObject().destroy(); };
    t.frames(1);
    EXPECT_EQ(only(t.take(), ":update"),
              (std::vector<std::string>{"a1:update", "a2:update", "c:update", "d1:update", "d2:update"}));
    t.frames(1);
    EXPECT_EQ(only(t.take(), ":update"), (std::vector<std::string>{"a1:update", "a2:update", "c:update"}));
}

TEST(FrameLists, HiddenDisabledAndRemovedComponentsAreSkippedAndComeBack) {
    TestWorld t;
    GameObject& a = t.scene().create("a");
    Recorder& r = a.addComponent<Recorder>(t.journal, "a");
    Recorder& gone = t.scene().create("b").addComponent<Recorder>(t.journal, "b");
    t.frames(1);
    t.take();
    a.hide();
    gone.destroy();
    t.frames(1);
    EXPECT_TRUE(only(t.take(), ":update").empty());
    a.show();
    r.setEnabled(false);
    t.frames(1);
    EXPECT_TRUE(only(t.take(), ":update").empty());
    r.setEnabled(true);
    t.frames(1);
    EXPECT_EQ(only(t.take(), ":update"), (std::vector<std::string>{"a:update"}));
}

TEST(FrameLists, ADerivedClassWithoutItsOwnBehaviourGetsEveryCall) {
    TestWorld t;
    testing_support::NullGui gui;
    t.world.setGui(&gui);
    t.scene().create("late").addComponent<LateRecorder>(t.journal, "late");
    t.frames(2);
    auto j = t.take();
    EXPECT_EQ(only(j, ":update").size(), 2u);
    EXPECT_EQ(only(j, ":gui").size(), 2u);
}
