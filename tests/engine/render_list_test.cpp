// The world's render list must hold exactly what a walk over the objects finds to draw (enabled
// mesh renderers, cameras and lights on shown objects, nothing being removed, no templates),
// in the walk's order, whatever shows, hides, moves or removes them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/render_model.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// The walk the renderer used to make every frame: kept objects, then the scene's, each object's
// components in order.
template <class T>
std::vector<Component*> walked(World& world) {
    std::vector<Component*> out;
    for (Scene* s : {&world.keptObjects(), world.activeScene()}) {
        if (!s) continue;
        for (const auto& o : s->objects()) {
            if (o->markedForRemoval() || !o->activeInHierarchy() || o->isTemplate()) continue;
            for (const auto& c : o->components())
                if (dynamic_cast<T*>(c.get()) && c->enabled() && !c->markedForRemoval()) out.push_back(c.get());
        }
    }
    return out;
}

template <class T>
std::vector<Component*> listed(World& world) {
    std::vector<Component*> out;
    world.renderList().forEach<T>([&](T& c, GameObject& owner) {
        EXPECT_EQ(&c.gameObject(), &owner);
        out.push_back(&c);
    });
    EXPECT_EQ(out.size(), world.renderList().size(T::kRenderKind));
    return out;
}

// The shapes are told apart by their mesh name.
std::vector<std::string> names(const std::vector<Component*>& meshes) {
    std::vector<std::string> out;
    for (Component* c : meshes) out.push_back(static_cast<MeshRenderer*>(c)->meshName);
    return out;
}

// A rig with an arm and a hand, another object, a kept pickup, a hidden closet and a template:
//   rig [m1, camera]  > arm [m2, m3]  > hand [m4, light]
//   other [m5, camera, light]   pickup [m6] (kept)   closet (hidden) [c1]   prefab [t1] > part [t2]
struct Rig {
    TestWorld t;
    GameObject& rig = t.scene().create("rig");
    GameObject& arm = t.scene().create("arm", &rig);
    GameObject& hand = t.scene().create("hand", &arm);
    GameObject& other = t.scene().create("other");
    GameObject& pickup = t.scene().create("pickup");
    GameObject& closet = t.scene().create("closet");
    GameObject& prefab = t.scene().createTemplate("prefab");
    GameObject& driver = t.scene().create("driver");
    Recorder& step = driver.addComponent<Recorder>();
    std::function<void()> duringStep;
    bool exactInStep = false;

    Rig() {
        shape(rig, "m1");
        rig.addComponent<Camera>();
        shape(arm, "m2");
        shape(arm, "m3");
        shape(hand, "m4");
        hand.addComponent<DirectionalLight>();
        shape(other, "m5");
        other.addComponent<Camera>().depth = 1;
        other.addComponent<DirectionalLight>();
        shape(pickup, "m6");
        pickup.keepAcrossLoads();
        shape(closet, "c1");
        closet.hide();
        shape(prefab, "t1");
        shape(t.scene().create("part", &prefab), "t2");
        t.world.registerScene("Second", 1, [](Scene& s) { shape(s.create("s1"), "n1"); });
        step.onUpdateDo = [this](Recorder&) {
            if (!duringStep) return;
            duringStep();
            duringStep = nullptr;
            exactInStep = exact();
        };
    }
    static MeshRenderer& shape(GameObject& o, const char* name) {
        auto& m = o.addComponent<MeshRenderer>();
        m.meshName = name;
        return m;
    }
    MeshRenderer& mesh(const char* name) {
        for (Scene* s : {&t.world.keptObjects(), t.world.activeScene()})
            for (const auto& o : s->objects())
                for (auto* m : o->getComponents<MeshRenderer>())
                    if (m->meshName == name) return *m;
        throw std::runtime_error(std::string("no shape ") + name);
    }
    // Runs one frame in whose step `action` runs, and notes whether the list was exact right after.
    void inStep(std::function<void()> action) {
        duringStep = std::move(action);
        t.frames(1);
        EXPECT_TRUE(exactInStep) << "the list went wrong within the frame";
    }
    bool exact() {
        return listed<MeshRenderer>(t.world) == walked<MeshRenderer>(t.world) &&
               listed<Camera>(t.world) == walked<Camera>(t.world) &&
               listed<DirectionalLight>(t.world) == walked<DirectionalLight>(t.world);
    }
};

struct ListCase {
    const char* label;
    std::function<void(Rig&)> act;
    std::vector<std::string> meshes;  // in draw order, once the case has acted
};

}  // namespace

TEST(RenderList, StaysWhatTheObjectWalkFinds) {
    const std::vector<std::string> all = {"m1", "m2", "m3", "m4", "m5", "m6"};
    const std::vector<ListCase> cases = {
        {"as built", [](Rig&) {}, all},
        {"attached to a shown object, in its object's place",
         [](Rig& r) { Rig::shape(r.rig, "m1b"); },
         {"m1", "m1b", "m2", "m3", "m4", "m5", "m6"}},
        {"attached to a hidden object, then shown",
         [](Rig& r) {
             Rig::shape(r.closet, "c2");
             EXPECT_TRUE(r.exact());
             r.closet.show();
         },
         {"m1", "m2", "m3", "m4", "m5", "m6", "c1", "c2"}},
        {"disabled", [](Rig& r) { r.mesh("m3").setEnabled(false); }, {"m1", "m2", "m4", "m5", "m6"}},
        {"disabled and enabled again, back in its place",
         [](Rig& r) {
             r.mesh("m2").setEnabled(false);
             r.mesh("m2").setEnabled(true);
         },
         all},
        {"enabled on a hidden object",
         [](Rig& r) {
             r.mesh("c1").setEnabled(false);
             r.mesh("c1").setEnabled(true);
         },
         all},
        {"object hidden", [](Rig& r) { r.arm.hide(); }, {"m1", "m5", "m6"}},
        {"ancestor hidden", [](Rig& r) { r.rig.hide(); }, {"m5", "m6"}},
        {"ancestor hidden and shown again",
         [](Rig& r) {
             r.rig.hide();
             r.rig.show();
         },
         all},
        {"child shown under a hidden ancestor",
         [](Rig& r) {
             r.arm.hide();
             r.rig.hide();
             r.arm.show();
         },
         {"m5", "m6"}},
        {"re-parented: the order stays the objects'", [](Rig& r) { r.hand.setParent(&r.other); }, all},
        {"re-parented under a hidden object",
         [](Rig& r) { r.hand.setParent(&r.closet); },
         {"m1", "m2", "m3", "m5", "m6"}},
        {"re-parented out from under a hidden object",
         [](Rig& r) {
             r.arm.hide();
             r.hand.setParent(nullptr);
         },
         {"m1", "m4", "m5", "m6"}},
        {"re-parented under a template, which is never drawn",
         [](Rig& r) { r.hand.setParent(&r.prefab); },
         {"m1", "m2", "m3", "m5", "m6"}},
        {"re-parented under a template and out again",
         [](Rig& r) {
             r.arm.setParent(&r.prefab);
             r.arm.setParent(&r.other);
         },
         all},
        {"component destroyed: gone at once", [](Rig& r) { r.mesh("m3").destroy(); }, {"m1", "m2", "m4", "m5", "m6"}},
        {"object destroyed with its children", [](Rig& r) { r.arm.destroy(); }, {"m1", "m5", "m6"}},
        {"destroyed object shown again before it goes",
         [](Rig& r) {
             r.arm.hide();
             r.arm.destroy();
             r.arm.show();
         },
         {"m1", "m5", "m6"}},
        {"destroyed component enabled again",
         [](Rig& r) {
             MeshRenderer& m = r.mesh("m2");
             m.setEnabled(false);
             m.destroy();
             m.setEnabled(true);
         },
         {"m1", "m3", "m4", "m5", "m6"}},
        {"removed, hidden and added within a frame step",
         [](Rig& r) {
             r.inStep([&r] {
                 r.other.destroy();
                 r.mesh("m2").setEnabled(false);
                 r.hand.hide();
                 Rig::shape(r.driver, "d1");
             });
         },
         {"m1", "m3", "m6", "d1"}},
        {"copied from a template",
         [](Rig& r) { r.t.scene().instantiate(r.prefab, {}, Quat::identity()); },
         {"m1", "m2", "m3", "m4", "m5", "m6", "t1", "t2"}},
        {"copied from a template under a hidden parent",
         [](Rig& r) { r.t.scene().instantiate(r.prefab, {}, Quat::identity(), &r.closet); }, all},
        {"scene unloaded: the kept pickup drawn first",
         [](Rig& r) { ASSERT_TRUE(r.t.world.loadSceneNow("Second")); },
         {"m6", "n1"}},
        {"scene loaded at the end of a frame",
         [](Rig& r) { r.inStep([&r] { r.t.world.loadScene("Second", LoadMode::Waiting); }); },
         {"m6", "n1"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.label);
        Rig r;
        r.t.frames(1);
        tc.act(r);
        EXPECT_EQ(names(listed<MeshRenderer>(r.t.world)), tc.meshes);
        EXPECT_TRUE(r.exact());
        r.t.frames(1);  // removals and loads at the end of the frame change nothing drawn
        EXPECT_EQ(names(listed<MeshRenderer>(r.t.world)), tc.meshes);
        EXPECT_TRUE(r.exact());
    }
}

TEST(RenderList, AWalkMeetsNothingThatLeftAndListsWhatJoinedAfterIt) {
    Rig r;
    r.t.frames(1);
    std::vector<std::string> met;
    r.t.world.renderList().forEach<MeshRenderer>([&](MeshRenderer& m, GameObject&) {
        met.push_back(m.meshName);
        if (m.meshName != "m1") return;
        r.arm.destroy();                       // m2, m3 and m4 leave behind the walk's place
        r.mesh("m5").setEnabled(false);        // leaves
        Rig::shape(r.rig, "m1b");              // joins behind it: next walk
        Rig::shape(r.other, "m5b").destroy();  // joins and leaves within the walk
        EXPECT_EQ(r.t.world.renderList().size(RenderList::kMeshes), 3u);
        // A walk within the walk (the sound's listener asks for the camera) sees the same.
        EXPECT_EQ(&activeCamera(r.t.world)->gameObject(), &r.other);
    });
    EXPECT_EQ(met, (std::vector<std::string>{"m1", "m6"}));
    EXPECT_EQ(names(listed<MeshRenderer>(r.t.world)), (std::vector<std::string>{"m1", "m1b", "m6"}));
    EXPECT_TRUE(r.exact());
    r.t.frames(1);
    EXPECT_TRUE(r.exact());
    r.t.world.shutDown();  // both scenes unload: nothing is left listed
    for (auto kind : {RenderList::kMeshes, RenderList::kCameras, RenderList::kLights})
        EXPECT_EQ(r.t.world.renderList().size(kind), 0u);
}
