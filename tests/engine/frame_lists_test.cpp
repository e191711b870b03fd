// The frame step and the GUI call go through per-scene lists of started components; the order and
// the checks must stay those of a walk over every object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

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

namespace {

// Objects in this order: actor, p (parent of c), c, h, q, x (hidden, no components).
struct Stage {
    TestWorld t;
    GameObject& actor = t.scene().create("actor");
    GameObject& p = t.scene().create("p");
    GameObject& c = t.scene().create("c", &p);
    GameObject& h = t.scene().create("h");
    GameObject& q = t.scene().create("q");
    GameObject& x = t.scene().create("x");
    Recorder& a = actor.addComponent<Recorder>(t.journal, "a");
    Recorder& p1 = p.addComponent<Recorder>(t.journal, "p1");
    Recorder& p2 = p.addComponent<Recorder>(t.journal, "p2");
    Recorder& c1 = c.addComponent<Recorder>(t.journal, "c1");
    Recorder& h1 = h.addComponent<Recorder>(t.journal, "h1");
    Recorder& q1 = q.addComponent<Recorder>(t.journal, "q1");
    Stage() {
        x.hide();
        t.frames(1);  // every component starts
    }
};

// The frame step as a walk over every object would take it, calling the components itself:
// objects made during the step wait, an object is checked for removal once, when the walk comes
// to it, and each started component is checked when its turn comes.
void plainWalk(Scene& scene) {
    const std::size_t objects = scene.objectCount();
    for (std::size_t i = 0; i < objects; ++i) {
        GameObject& o = *scene.objects()[i];
        const bool live = !o.markedForRemoval();
        for (std::size_t k = 0; k < o.components().size(); ++k) {
            Component& c = *o.components()[k];
            if (live && c.started() && c.enabled() && !c.markedForRemoval() && o.activeInHierarchy()) c.onUpdate();
        }
    }
}

// Who a frame with nobody acting steps: what is enabled, not being removed and shown.
std::vector<std::string> due(const Scene& scene) {
    std::vector<std::string> out;
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<Recorder*>(c.get());
                r && !o->markedForRemoval() && c->enabled() && !c->markedForRemoval() && o->activeInHierarchy())
                out.push_back(r->tag + ":update");
    return out;
}

}  // namespace

TEST(FrameLists, WhatAnEarlierComponentChangesInTheStepIsWhatAWalkWouldSee) {
    using Act = std::function<void(Stage&)>;
    struct Case {
        const char* name;
        Act before;  // between frames
        Recorder& (*actor)(Stage&);
        Act during;  // once, from the actor's frame step
    };
    auto byA = [](Stage& s) -> Recorder& { return s.a; };
    auto byP1 = [](Stage& s) -> Recorder& { return s.p1; };
    const Act none = [](Stage&) {};
    const std::vector<Case> cases = {
        {"a later component disabled", none, byA, [](Stage& s) { s.p2.setEnabled(false); }},
        {"a later component enabled again", [](Stage& s) { s.p2.setEnabled(false); }, byA,
         [](Stage& s) { s.p2.setEnabled(true); }},
        {"a later component disabled and enabled", none, byA,
         [](Stage& s) {
             s.p2.setEnabled(false);
             s.p2.setEnabled(true);
         }},
        {"a later component destroyed", none, byA, [](Stage& s) { s.p2.destroy(); }},
        {"a later parent hidden", none, byA, [](Stage& s) { s.p.hide(); }},
        {"a later child hidden", none, byA, [](Stage& s) { s.c.hide(); }},
        {"a later object shown again", [](Stage& s) { s.h.hide(); }, byA, [](Stage& s) { s.h.show(); }},
        {"a later parent hidden and shown", none, byA,
         [](Stage& s) {
             s.p.hide();
             s.p.show();
         }},
        {"a later object destroyed", none, byA, [](Stage& s) { s.q.destroy(); }},
        {"a later parent destroyed", none, byA, [](Stage& s) { s.p.destroy(); }},
        {"an object destroyed by its first component", none, byP1, [](Stage& s) { s.p.destroy(); }},
        {"an object hidden by its first component", none, byP1, [](Stage& s) { s.p.hide(); }},
        {"the next component of an object disabled", none, byP1, [](Stage& s) { s.p2.setEnabled(false); }},
        {"the next component of an object destroyed", none, byP1, [](Stage& s) { s.p2.destroy(); }},
        {"a later object moved under a hidden one", none, byA, [](Stage& s) { s.q.setParent(&s.x); }},
        {"a child of a hidden parent moved to the root", [](Stage& s) { s.p.hide(); }, byA,
         [](Stage& s) { s.c.setParent(nullptr); }},
        {"a later object given a component", none, byA,
         [](Stage& s) { s.q.addComponent<Recorder>(s.t.journal, "q2"); }},
        {"a later object copied", none, byA,
         [](Stage& s) { s.t.scene().instantiate(s.q, s.q.transform().position(), s.q.transform().rotation()); }},
        {"a hidden object copied and the copy shown", [](Stage& s) { s.q.hide(); }, byA,
         [](Stage& s) { s.t.scene().instantiate(s.q, s.q.transform().position(), s.q.transform().rotation()).show(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Stage engine;
        Stage walk;
        for (Stage* s : {&engine, &walk}) {
            k.before(*s);
            s->t.frames(1);
            k.actor(*s).onUpdateDo = [s, &k, done = false](Recorder&) mutable {
                if (!std::exchange(done, true)) k.during(*s);
            };
            s->t.take();
        }
        engine.t.frames(1);
        plainWalk(walk.t.scene());
        EXPECT_EQ(only(engine.t.take(), ":update"), only(walk.t.take(), ":update"));
        // And the frame after, with the kept state of the changes.
        const std::vector<std::string> next = due(engine.t.scene());
        engine.t.frames(1);
        EXPECT_EQ(only(engine.t.take(), ":update"), next);
    }
}
