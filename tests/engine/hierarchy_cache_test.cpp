// The kept active-in-hierarchy state: every show, hide and change of parent reaches the whole
// subtree, and the frame step follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// Checks that an object's active state takes in its whole chain of parents, both when asked
// directly and in what the frame step runs. buildFamily makes a three-level chain with a Recorder
// on the leaf alone, a case changes something above or at the leaf, and updates() counts how often
// the leaf was stepped. The last test does the same for a template and its copy.
struct Family {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* hiddenRoot;
};

Family buildFamily(TestWorld& t) {
    Scene& s = t.scene();
    Family f{};
    f.root = &s.create("root");
    f.middle = &s.create("middle", f.root);
    f.leaf = &s.create("leaf", f.middle);
    f.leaf->addComponent<Recorder>(t.journal, "leaf");
    f.hiddenRoot = &s.create("hiddenRoot");
    f.hiddenRoot->hide();
    return f;
}

// Empties the journal through take(), so each call counts only the frames run since the last one.
// It matches the tag "leaf", which the counted Recorder must carry.
long updates(TestWorld& t) {
    auto j = t.take();
    return std::count(j.begin(), j.end(), "leaf:update");
}

}  // namespace

TEST(HierarchyCache, ShowHideAndReparentReachTheLeaf) {
    struct Case {
        const char* name;
        std::function<void(Family&)> change;
        bool leafActive;
    };
    const Case cases[] = {
        {"root hidden", [](Family& f) { f.root->hide(); }, false},
        {"middle hidden", [](Family& f) { f.middle->hide(); }, false},
        {"root hidden and shown again",
         [](Family& f) {
             f.root->hide();
             f.root->show();
         },
         true},
        {"root and middle hidden, root shown",
         [](Family& f) {
             f.middle->hide(), f.root->hide();
             // Showing the root is not enough: the middle keeps its own hidden state, so the leaf
             // stays inactive.
             f.root->show();
         },
         false},
        {"middle moved under a hidden root", [](Family& f) { f.middle->setParent(f.hiddenRoot); }, false},
        {"middle moved under a hidden root that is then shown",
         [](Family& f) {
             f.middle->setParent(f.hiddenRoot);
             f.hiddenRoot->show();
         },
         true},
        {"leaf taken out from under a hidden middle",
         [](Family& f) {
             f.middle->hide();
             // As a root the leaf depends only on its own state, and it was never hidden itself.
             f.leaf->setParent(nullptr);
         },
         true},
    };
    for (const Case& k : cases) {
        TestWorld t;
        Family f = buildFamily(t);
        // The leaf starts and updates within the first frame, so two frames give two updates. This
        // also lets the state settle before the change is made.
        t.frames(2);
        ASSERT_TRUE(f.leaf->activeInHierarchy()) << k.name;
        ASSERT_EQ(updates(t), 2) << k.name;
        k.change(f);
        // Asked before any frame runs, so the change itself must bring the leaf's state up to
        // date.
        EXPECT_EQ(f.leaf->activeInHierarchy(), k.leafActive) << k.name;
        t.frames(3);
        EXPECT_EQ(updates(t), k.leafActive ? 3 : 0) << k.name;
    }
}

TEST(HierarchyCache, ATemplateAndItsChildrenNeverCountAsActiveButACopyDoes) {
    TestWorld t;
    Scene& s = t.scene();
    GameObject& tpl = s.createTemplate("Soldier");
    GameObject& arm = s.create("Arm", &tpl);
    arm.addComponent<Recorder>(t.journal, "leaf");
    EXPECT_FALSE(arm.activeInHierarchy());
    EXPECT_TRUE(arm.isTemplate());

    GameObject& copy = s.instantiate(tpl, {}, Quat::identity());
    GameObject* copyArm = copy.findChild("Arm");
    ASSERT_NE(copyArm, nullptr);
    EXPECT_TRUE(copyArm->activeInHierarchy());
    EXPECT_FALSE(copyArm->isTemplate());
    t.frames(2);
    // A count of 4 would mean that the template's own arm was stepped too.
    EXPECT_EQ(updates(t), 2) << "only the copy's arm is stepped";
    EXPECT_FALSE(arm.activeInHierarchy());
}
