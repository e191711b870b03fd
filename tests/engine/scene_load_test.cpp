// Waiting and background loads, kept objects, and what unloading ends.
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;

namespace {

// Exercises scene changes: when the switch happens, what survives it, and which pending work ends
// with the old scene. TwoScenes registers two scenes with one Recorder each, both writing to one
// journal, so a switch can be read as a sequence of lines. Tests request a load, run frames, then
// look at the active scene's name or the journal. Lingers covers timed work, with a counter that
// is read after its scene is gone.
struct TwoScenes {
    World world;
    testing_support::Journal journal = std::make_shared<std::vector<std::string>>();
    TwoScenes() {
        world.registerScene("One", 0, [this](Scene& s) { s.create("one").addComponent<Recorder>(journal, "one"); });
        world.registerScene("Two", 1, [this](Scene& s) { s.create("two").addComponent<Recorder>(journal, "two"); });
        world.loadSceneNow(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60);
    }
    std::string active() { return world.activeScene()->name(); }
};

struct Lingers : Behaviour<Lingers> {
    static constexpr std::string_view kClassName = "Lingers";
    // Shared with the test, so the count can still be read after the component is destroyed. It
    // must be set before the first frame, because the timed work started in onStart increments it
    // unchecked.
    std::shared_ptr<int> hits;
    void onStart() override {
        // The text has to match the operation name registered in listOperations, which is how the
        // scheduled call finds its code.
        invoke("Hit", 0.5);
        startSequence("later", later());
    }
    Sequence later() {
        co_await engine::wait(0.5);
        ++*hits;
    }
    void listOperations(Operations& ops) override {
        ops.add("Hit", [this] { ++*hits; });
    }
};

}  // namespace

TEST(SceneLoads, WaitingLoadReplacesTheSceneAtTheEndOfTheFrame) {
    TwoScenes t;
    t.frames(1);
    t.journal->clear();
    // The request is made inside the frame, at its input step, so the journal can show that "one"
    // still gets its update before the scene is replaced.
    t.world.atNextInputStep([&] { EXPECT_TRUE(t.world.loadScene("Two", LoadMode::Waiting)); });
    t.frames(1);
    EXPECT_EQ(t.active(), "Two");
    // The old scene still ran its frame, then unloaded; the new one is created at once.
    EXPECT_EQ(*t.journal,
              (std::vector<std::string>{"one:update", "one:disable", "one:destroy", "two:create", "two:enable"}));
    t.journal->clear();
    // Creation and start fall in different frames: "two" was created and enabled at the end of the
    // last one, and starts and updates in this one.
    t.frames(1);
    EXPECT_EQ(*t.journal, (std::vector<std::string>{"two:start", "two:update"}));
}

TEST(SceneLoads, BackgroundLoadKeepsTheOldSceneRunningForAFewFrames) {
    TwoScenes t;
    t.world.backgroundLoadFrames = 3;
    ASSERT_TRUE(t.world.loadScene(1, LoadMode::Background));
    // With three frames set for a background load, the old scene is still active after two and the
    // new one after the third.
    t.frames(2);
    EXPECT_EQ(t.active(), "One");
    t.frames(1);
    EXPECT_EQ(t.active(), "Two");
}

TEST(SceneLoads, UnknownScenesAreRefusedWithOneLine) {
    TwoScenes t;
    std::vector<std::string> errors;
    t.world.errorSink = [&](const std::string& e) { errors.push_back(e); };
    EXPECT_FALSE(t.world.loadScene("Three", LoadMode::Waiting));
    EXPECT_FALSE(t.world.loadScene(7, LoadMode::Background));
    t.frames(1);
    EXPECT_EQ(t.active(), "One");
    // One error for the unknown name and one for the unknown index; the frame run in between adds
    // none.
    EXPECT_EQ(errors.size(), 2u);
}

TEST(SceneLoads, KeptObjectSurvivesLoadsAndIsFoundByName) {
    TwoScenes t;
    GameObject* keeper = nullptr;
    t.world.atNextInputStep([&] {
        auto& k = t.world.activeScene()->create("keeper");
        k.addComponent<Recorder>(t.journal, "keeper");
        k.tag = "EassyAds";
        k.keepAcrossLoads();
        keeper = &k;
    });
    t.frames(1);
    // A weak reference rather than the raw pointer, so the check after two loads can tell whether
    // the object still exists.
    WeakRef<GameObject> ref(keeper);
    t.world.loadScene("Two", LoadMode::Waiting);
    t.frames(1);
    t.world.loadScene("One", LoadMode::Waiting);
    t.frames(1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->kept());
    // Scene "One" has been built again by now. The keeper was made by the test and not by the
    // builder, so exactly one may be found.
    EXPECT_EQ(t.world.findAll("keeper").size(), 1u);
    EXPECT_EQ(t.world.findWithTag("EassyAds").size(), 1u);
    t.journal->clear();
    t.frames(1);
    // One frame must give one update, so the kept object is not run twice after moving through two
    // loads.
    EXPECT_EQ(std::count(t.journal->begin(), t.journal->end(), "keeper:update"), 1);
}

TEST(SceneLoads, LaterRequestReplacesAPendingOne) {
    TwoScenes t;
    t.world.loadScene("Two", LoadMode::Background);
    t.world.loadScene("One", LoadMode::Waiting);  // a reload of the same scene
    t.frames(1);
    EXPECT_EQ(t.active(), "One");
    // The extra frames leave room for the replaced background load to show itself if it were still
    // pending.
    t.frames(5);
    EXPECT_EQ(t.active(), "One");
}

TEST(SceneLoads, ASequenceAndAScheduledCallEndWithTheirScene) {
    auto hits = std::make_shared<int>(0);
    World world;
    world.registerScene("A", 0, [&](Scene& s) { s.create("l").addComponent<Lingers>().hits = hits; });
    world.registerScene("B", 1, {});
    world.loadSceneNow("A");
    // This frame runs onStart, so both the scheduled call and the sequence are waiting when the
    // scene is unloaded.
    world.runFrame(1.0 / 60);
    world.loadScene("B", LoadMode::Waiting);
    // 120 frames are 2 seconds, well past the 0.5 both were due at, so a survivor would have
    // raised the count.
    for (int i = 0; i < 120; ++i) world.runFrame(1.0 / 60);
    EXPECT_EQ(*hits, 0);
}
