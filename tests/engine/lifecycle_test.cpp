// When components get onCreate, onStart, onEnable, onDisable and onDestroy.
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

// Adding a component while the builder runs calls nothing on it yet. The create and enable calls
// come inside loadSceneNow once the builder has returned, and the start waits for the first
// runFrame, where it comes just before the first update.
TEST(Lifecycle, SceneObjectsAreCreatedWhenTheSceneGoesLiveAndStartNextFrame) {
    auto journal = std::make_shared<std::vector<std::string>>();
    World world;
    world.registerScene("S", 0, [&](Scene& s) {
        s.create("a").addComponent<Recorder>(journal, "a");
        journal->push_back("built");
    });
    world.loadSceneNow("S");
    // "built" stands first although the builder added the component before writing it, so a
    // builder can finish wiring its objects before any onCreate sees them.
    EXPECT_EQ(*journal, (std::vector<std::string>{"built", "a:create", "a:enable"}));
    journal->clear();
    world.runFrame(1.0 / 60);
    EXPECT_EQ(*journal, (std::vector<std::string>{"a:start", "a:update"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    TestWorld t;
    auto& r = t.scene().create("a").addComponent<Recorder>(t.journal, "a");
    // Disabled before any frame has run, so the three frames below pass without a start: being
    // created and enabled once is not enough, the component must be enabled when a frame looks for
    // starts.
    r.setEnabled(false);
    t.frames(3);
    EXPECT_FALSE(r.started());
    t.take();
    // Enabled from the input step (as a button would): starts and updates in that same frame.
    t.world.atNextInputStep([&] { r.setEnabled(true); });
    t.frames(1);
    EXPECT_EQ(t.take(), (std::vector<std::string>{"a:enable", "a:start", "a:update"}));
    // Both calls reach the component at once, even with no frame between them; a quick off and on
    // is not folded away.
    r.setEnabled(false);
    r.setEnabled(true);
    t.frames(1);
    EXPECT_EQ(t.take(), (std::vector<std::string>{"a:disable", "a:enable", "a:update"}));  // start only once
}

// "late" is created before "trigger", so its place in the frame step has already passed when the
// trigger enables it.
TEST(Lifecycle, EnabledDuringFrameStepsStartsNextFrameBeforeItsFirstUpdate) {
    TestWorld t;
    auto& late = t.scene().create("late").addComponent<Recorder>(t.journal, "late");
    late.setEnabled(false);
    auto& trigger = t.scene().create("trigger").addComponent<Recorder>(t.journal, "trigger");
    trigger.onUpdateDo = [&](Recorder&) { late.setEnabled(true); };
    t.frames(1);
    auto first = t.take();
    // The two frames are taken into separate journals. A start happens once, so a start that came
    // too early would land in this one and be missing from the second.
    EXPECT_EQ(std::count(first.begin(), first.end(), "late:update"), 0);
    t.frames(1);
    auto second = t.take();
    auto start = std::find(second.begin(), second.end(), "late:start");
    auto update = std::find(second.begin(), second.end(), "late:update");
    ASSERT_NE(start, second.end());
    // Both iterators point into the same journal, so comparing them compares the order of the
    // calls.
    EXPECT_LT(start, update);
}

TEST(Lifecycle, HiddenObjectIsCreatedWhenFirstShownAndHidingDisables) {
    TestWorld t;
    auto& parent = t.scene().create("parent");
    parent.hide();
    auto& child = t.scene().create("child", &parent);
    // Unlike a component added to a shown object, this one gets no onCreate yet, because its
    // parent is hidden.
    child.addComponent<Recorder>(t.journal, "child");
    t.frames(1);
    EXPECT_TRUE(t.take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.show();
    // No frame ran between show() and this check: the calls are made inside show() itself, and the
    // start is still to come.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"child:create", "child:enable"}));
    parent.hide();
    EXPECT_EQ(t.take(), (std::vector<std::string>{"child:disable"}));
    child.hide();  // no change in the hierarchy state: no calls
    // The child now carries its own hidden mark, so showing the parent does not bring it back. An
    // object is active only if it and its parents are all shown.
    parent.show();
    EXPECT_TRUE(t.take().empty());
}

TEST(Lifecycle, MovedUnderATemplateAnObjectStopsAsIfHiddenAndMovedOutItRunsAgain) {
    TestWorld t;
    auto& prefab = t.scene().createTemplate("prefab");
    auto& mover = t.scene().create("mover");
    mover.addComponent<Recorder>(t.journal, "mover");
    auto& child = t.scene().create("child", &mover);
    child.addComponent<Recorder>(t.journal, "child");
    t.frames(1);
    t.take();
    // The disable calls are made within setParent, the moved object before its child, without
    // waiting for a frame.
    mover.setParent(&prefab);
    EXPECT_EQ(t.take(), (std::vector<std::string>{"mover:disable", "child:disable"}));
    t.frames(1);
    EXPECT_TRUE(t.take().empty()) << "nothing under a template is stepped";
    mover.setParent(nullptr);
    // Only the enable is repeated; a component that was already created is not created again.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"mover:enable", "child:enable"}));
}

TEST(Lifecycle, ObjectRemovedDuringItsStartFinishesTheStartAndIsGoneNextFrame) {
    TestWorld t;
    auto& o = t.scene().create("doomed");
    auto& r = o.addComponent<Recorder>(t.journal, "doomed");
    WeakRef<GameObject> handle(&o);
    // destroy() only marks the object, so the rest of this callback still runs on a live
    // component. Code after it may use self until the frame ends.
    r.onStartDo = [](Recorder& self) {
        self.gameObject().destroy();
        self.note("after destroy");
    };
    t.take();
    t.frames(1);
    // There is no "doomed:update": the mark set during the start keeps the object out of the same
    // frame's step. The removal then calls disable before destroy.
    EXPECT_EQ(t.take(),
              (std::vector<std::string>{"doomed:start", "doomed:after destroy", "doomed:disable", "doomed:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(t.scene().find("doomed"), nullptr);
    t.frames(1);
    EXPECT_TRUE(t.take().empty());
}

TEST(Lifecycle, DestroyingAParentRemovesTheWholeSubtreeAtTheEndOfTheFrame) {
    TestWorld t;
    auto& p = t.scene().create("p");
    auto& c = t.scene().create("c", &p);
    c.addComponent<Recorder>(t.journal, "c");
    WeakRef<GameObject> child(&c);
    t.frames(1);
    p.destroy();
    EXPECT_TRUE(child);  // still there until the frame ends
    t.frames(1);
    EXPECT_FALSE(child);
    // Zero means the parent went as well as the child; p has no component that could report it.
    EXPECT_EQ(t.scene().objectCount(), 0u);
}

TEST(Lifecycle, RemovedComponentLeavesItsObject) {
    TestWorld t;
    auto& o = t.scene().create("o");
    auto& box = o.addComponent<BoxCollider>();
    o.addComponent<Recorder>(t.journal, "r");
    box.destroy();
    EXPECT_EQ(o.getComponent<BoxCollider>(), nullptr);  // hidden from lookups at once
    t.frames(1);
    // Only the Recorder is left. The count is read after a frame, since destroy() hides the box
    // from lookups before the frame takes it out.
    EXPECT_EQ(o.components().size(), 1u);
}

TEST(Lifecycle, FindWithTagCountsOnlyActiveObjects) {
    TestWorld t;
    auto& a = t.scene().create("a");
    a.tag = "Enemy";
    auto& b = t.scene().create("b");
    b.tag = "Enemy";
    auto& c = t.scene().create("c");
    c.tag = "Enemy";
    c.hide();
    // Three objects carry the tag, but c is hidden, so two are found.
    EXPECT_EQ(t.world.findWithTag("Enemy").size(), 2u);
    EXPECT_EQ(t.world.findWithTag("enemy").size(), 0u);  // tags are case-sensitive
}

TEST(Lifecycle, CurrentInstanceSlotForgetsADestroyedInstance) {
    TestWorld t;
    auto& o = t.scene().create("o");
    auto& r = o.addComponent<Recorder>(t.journal, "r");
    setCurrent(t.world, &r);
    EXPECT_EQ(current<Recorder>(t.world), &r);
    // The slot is not cleared by hand. Once the frame has removed the object, r dangles, and
    // current must give null rather than the old address.
    o.destroy();
    t.frames(1);
    EXPECT_EQ(current<Recorder>(t.world), nullptr);
    World other;  // slots are per world
    EXPECT_EQ(current<Recorder>(other), nullptr);
}

TEST(Lifecycle, OperationsAreReachedByName) {
    TestWorld t;
    auto& r = t.scene().create("o").addComponent<Recorder>(t.journal, "r");
    EXPECT_TRUE(r.callOperation("Ping"));
    EXPECT_TRUE(r.callOperation("Pick", 3));
    EXPECT_FALSE(r.callOperation("Ping", 1));  // no int argument for a plain operation
    EXPECT_FALSE(r.callOperation("Missing"));
    // "r:Ping" appears once: the refused call with an argument returned false without running the
    // operation.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"r:create", "r:enable", "r:Ping", "r:Pick 3"}));
}

namespace {
// A base class that binds its own members, and a derived one that adds one of its own: the
// table binds each member to the component it was listed for.
class Counter : public Behaviour<Counter> {
public:
    static constexpr std::string_view kClassName = "Counter";
    int bumps = 0;
    int last = 0;
    void bump() { ++bumps; }
    void set(int value) { last = value; }
    void listOperations(Operations& ops) override {
        ops.add("Bump", &Counter::bump);
        ops.addInt("Set", &Counter::set);
    }
};
class LoudCounter : public Counter {
public:
    int shouts = 0;
    void shout() { ++shouts; }
    void listOperations(Operations& ops) override {
        // Without this call a LoudCounter would answer only to "Shout", as the override replaces
        // the base's list.
        Counter::listOperations(ops);
        ops.add("Shout", &LoudCounter::shout);
    }
};
}  // namespace

TEST(Lifecycle, MemberBindingsReachTheComponentTheyWereListedFor) {
    TestWorld t;
    auto& a = t.scene().create("a").addComponent<LoudCounter>();
    auto& b = t.scene().create("b").addComponent<LoudCounter>();
    // The operations are split between two objects of one class, so a binding shared by the class
    // would show up as a count on the wrong one.
    EXPECT_TRUE(a.callOperation("Bump"));
    EXPECT_TRUE(a.callOperation("Set", 7));
    EXPECT_TRUE(b.callOperation("Shout"));
    EXPECT_EQ(a.bumps, 1);
    EXPECT_EQ(a.last, 7);
    EXPECT_EQ(a.shouts, 0);
    EXPECT_EQ(b.shouts, 1);
    EXPECT_EQ(b.bumps, 0);

    // A table that belongs to no component binds no members.
    Operations loose;
    // Here listOperations is called directly on a loose table instead of through callOperation, so
    // even though a fills it, the lookup finds nothing.
    a.listOperations(loose);
    EXPECT_EQ(loose.find("Bump"), nullptr);
}
