// Copies of template objects: placement, children, components and remapped references.
#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// Points at a child of its own object, as a soldier's parts do.
class Points : public Behaviour<Points> {
public:
    static constexpr std::string_view kClassName = "Points";
    GameObject* head = nullptr;
    WeakRef<Recorder> recorder;
    // Called for the copy, whose fields still name the template's objects. The map turns each into
    // its counterpart in the copy; a reference left out here would go on pointing into the
    // template.
    void remapReferences(const CloneMap& map) override {
        head = map.map(head);
        recorder = map.map(recorder);
    }
};

}  // namespace

TEST(Templates, CopyIsPlacedNamedAndAliveWithItsOwnReferences) {
    TestWorld t;
    GameObject& templ = t.scene().createTemplate("rival");
    templ.tag = "Enemy";
    GameObject& head = t.scene().create("head", &templ);
    head.transform().setLocalPosition({0, 1.7f, 0});
    auto& rec = head.addComponent<Recorder>(t.journal, "head");
    auto& p = templ.addComponent<Points>();
    // Both references stay inside the template's own tree, so each has a counterpart for the copy
    // to be mapped to.
    p.head = &head;
    p.recorder = &rec;
    t.frames(1);
    EXPECT_TRUE(t.take().empty());  // templates get no engine calls
    // A template is left out of look-ups by tag and by name, even though it has both.
    EXPECT_EQ(t.world.findWithTag("Enemy").size(), 0u);
    EXPECT_EQ(t.scene().find("rival"), nullptr);

    GameObject& copy = t.scene().instantiate(templ, {10, 0, 5}, Quat::euler(0, 90, 0));
    EXPECT_EQ(copy.name, "rival(Clone)");
    EXPECT_EQ(copy.tag, "Enemy");
    // Create and enable have already run when instantiate() returns, with no frame in between.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"head:create", "head:enable"}));
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject* copiedHead = copy.child(0);
    EXPECT_EQ(copiedHead->name, "head");
    // The head sits on the root's Y axis, so the 90 degree turn about Y leaves it in place: (0,
    // 1.7, 0) plus (10, 0, 5) is (10, 1.7, 5).
    Vec3 hp = copiedHead->transform().position();
    EXPECT_NEAR(hp.x, 10, 1e-5);
    EXPECT_NEAR(hp.y, 1.7f, 1e-5);
    EXPECT_NEAR(hp.z, 5, 1e-5);
    auto* cp = copy.getComponent<Points>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->head, copiedHead);
    EXPECT_EQ(cp->recorder.get(), copiedHead->getComponent<Recorder>());
    // Rules out a reference that was copied as it stood and still leads to the template's
    // recorder.
    EXPECT_NE(cp->recorder.get(), &rec);
    EXPECT_EQ(t.world.findWithTag("Enemy").size(), 1u);
    // The copy lives its own life: removing it leaves the template intact.
    copy.destroy();
    t.frames(1);
    // p belongs to the template, and remapping the copy must not have changed it.
    EXPECT_EQ(p.head, &head);
    GameObject& again = t.scene().instantiate(templ, {}, Quat::identity());
    EXPECT_EQ(again.childCount(), 1u);
}

TEST(Templates, ButtonBindingsFollowTheCopy) {
    TestWorld t;
    GameObject& templ = t.scene().createTemplate("card");
    auto& rec = templ.addComponent<Recorder>(t.journal, "card");
    // The binding holds a component and an operation name. The component is part of the template,
    // so the copy's button has to be rebound to the copy's own recorder.
    templ.addComponent<Button>().bind(rec, "Ping");
    GameObject& copy = t.scene().instantiate(templ, {}, Quat::identity());
    // Drops the lines written while the copy was created and enabled, so the next check sees the
    // click alone.
    t.take();
    EXPECT_TRUE(copy.getComponent<Button>()->click());
    EXPECT_EQ(t.take(), (std::vector<std::string>{"card:Ping"}));
    // The journal is shared by the copy rather than duplicated, which is why its lines can be read
    // through t.
    EXPECT_EQ(copy.getComponent<Recorder>()->journal, t.journal);
}

TEST(Templates, WorldTransformsFollowTheParentChain) {
    TestWorld t;
    auto& parent = t.scene().create("p");
    parent.transform().setLocalPosition({1, 0, 0});
    parent.transform().setLocalRotation(Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = t.scene().create("c", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5);  // (0,0,1) scaled 2, turned 90 degrees about Y -> (2,0,0), plus (1,0,0)
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Setting a world position solves for the local one: (1,0,4) less the parent's (1,0,0) is
    // (0,0,4), turned back by 90 degrees it is (-4,0,0), and halved by the scale (-2,0,0).
    child.transform().setPosition({1, 0, 4});
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-5);  // (0,0,4) undone by the parent's turn and scale
    // Re-parenting keeps the world pose by default.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().z, 4, 1e-5);
    // The 90 degrees came from the former parent and now have to be in the child's own rotation.
    // The tolerance is wider because the angle is worked back out of a rotation, in degrees.
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}
