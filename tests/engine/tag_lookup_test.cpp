// The look-up by tag keeps its answer between calls: after any change between two look-ups the
// second must give what a scan of every object gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Every scene load builds "built" (tagged); the test adds a and b (tagged, b under p) and c.
struct Tagged {
    // Must stay the first member: the references below are initialised in declaration order from
    // its scene. The builder runs again at each load, so "built" comes back after a reload while
    // the objects added below do not.
    TestWorld t{[](Scene& s) { s.create("built").tag = "Enemy"; }};
    GameObject& p = t.scene().create("p");
    GameObject& a = t.scene().create("a");
    // A child of p, so that hiding p changes the answer without touching b itself.
    GameObject& b = t.scene().create("b", &p);
    GameObject& c = t.scene().create("c");
    // The tag is set from a literal and from a std::string here, and from a string_view and
    // another object's tag in the cases below. The look-up has to notice a change made by any of
    // these routes.
    Tagged() {
        a.tag = "Enemy";
        b.tag = std::string("Enemy");
    }
};

// Names can still be compared after a reload has freed the objects and built new ones. The order
// is kept, as it is part of the answer.
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->name);
    return out;
}

// What the look-up gave before it kept anything: every object in order, kept objects first.
std::vector<std::string> scanned(World& world, std::string_view tag) {
    std::vector<std::string> out;
    for (Scene* s : {&world.keptObjects(), world.activeScene()})
        for (const auto& o : s->objects())
            if (o->tag == tag && o->activeInHierarchy()) out.push_back(o->name);
    return out;
}

TEST(TagLookup, EveryChangeBetweenTwoLookUpsIsSeen) {
    struct Case {
        const char* what;
        std::function<void(Tagged&)> change;
        // Written out by hand, so the look-up and the scan cannot both go wrong in the same way
        // and still pass.
        std::vector<std::string> enemies;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Tagged&) {}, {"built", "a", "b"}},
        {"an object tagged", [](Tagged& w) { w.c.tag = "Enemy"; }, {"built", "a", "b", "c"}},
        {"a tag taken from another", [](Tagged& w) { w.c.tag = w.a.tag; }, {"built", "a", "b", "c"}},
        {"an object retagged", [](Tagged& w) { w.a.tag = std::string_view("Player"); }, {"built", "b"}},
        {"an object hidden", [](Tagged& w) { w.a.hide(); }, {"built", "b"}},
        {"a parent hidden", [](Tagged& w) { w.p.hide(); }, {"built", "a"}},
        {"a hidden object shown",
         [](Tagged& w) {
             w.p.hide();
             // Makes the look-up keep an answer without b. With no look-up between hide and show,
             // the answer kept from before would be right again and prove nothing.
             w.t.world.findWithTag("Enemy");
             w.p.show();
         },
         {"built", "a", "b"}},
        {"an object created", [](Tagged& w) { w.t.scene().create("d").tag = "Enemy"; }, {"built", "a", "b", "d"}},
        {"an object destroyed",
         [](Tagged& w) {
             // Destruction is completed by the frame, so one is run before looking up again.
             w.a.destroy();
             w.t.frames(1);
         },
         {"built", "b"}},
        {"an object kept across a load",
         [](Tagged& w) {
             // b leaves p and survives the load, while p, a and c go with the old scene. Kept
             // objects come first, hence b ahead of the new "built". The references to the lost
             // objects must not be used after this.
             w.b.keepAcrossLoads();
             w.t.world.loadSceneNow("Test");
         },
         {"b", "built"}},
        {"the scene loaded again", [](Tagged& w) { w.t.world.loadSceneNow("Test"); }, {"built"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tagged w;
        // These two look-ups make the world keep an answer for both tags before the change. The
        // empty one matters as well: when a is retagged, "Player" has to stop being empty.
        ASSERT_EQ(names(w.t.world.findWithTag("Enemy")), scanned(w.t.world, "Enemy"));
        ASSERT_TRUE(w.t.world.findWithTag("Player").empty());
        c.change(w);
        EXPECT_EQ(names(w.t.world.findWithTag("Enemy")), c.enemies);
        EXPECT_EQ(names(w.t.world.findWithTag("Enemy")), scanned(w.t.world, "Enemy"));
        EXPECT_EQ(names(w.t.world.findWithTag("Player")), scanned(w.t.world, "Player"));
    }
}

TEST(TagLookup, ManyTagsAskedInTurnEachGetTheirOwnObjects) {
    // More tags than the look-up keeps answers for, asked round and round.
    Tagged w;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = w.t.scene().create("o" + std::to_string(i));
        // Twelve objects share ten tags: o0 and o10 get T0, o1 and o11 get T1, and T2 to T9 have
        // one object each. That is where the 2 and 1 expected below come from.
        o.tag = "T" + std::to_string(i % 10);
        objects.push_back(&o);
    }
    // The first round fills the kept answers. The later ones come back to tags whose answer may
    // have given way to another tag's since.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 10; ++i) {
            // This string ends with the pass, so an answer kept for a later round cannot lean on
            // the caller's text.
            const std::string tag = "T" + std::to_string(i);
            EXPECT_EQ(names(w.t.world.findWithTag(tag)), scanned(w.t.world, tag)) << tag;
            EXPECT_EQ(w.t.world.findWithTag(tag).size(), i < 2 ? 2U : 1U) << tag;
        }
}

}  // namespace
