// Kept world values: after any change a read must give what a hierarchy built from scratch with
// the same local values gives.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// parent > child > grandchild (with a box), and a second root to move the child under.
struct Chain {
    // Plain pointers to objects the scene owns, usable only while that scene keeps them.
    GameObject* parent;
    GameObject* child;
    GameObject* grandchild;
    GameObject* other;
    BoxCollider* box;
};

// The parent is both moved and turned, and the box differs along each axis, so transforms applied
// in the wrong order or to the wrong axis give a different result.
Chain buildChain(Scene& s) {
    Chain c{};
    c.parent = &s.create("parent");
    c.parent->transform().setLocalPosition({1, 2, 3});
    c.parent->transform().setLocalRotation(Quat::euler(0, 30, 0));
    c.child = &s.create("child", c.parent);
    c.child->transform().setLocalPosition({0, 1, 2});
    c.grandchild = &s.create("grandchild", c.child);
    c.grandchild->transform().setLocalPosition({0.5f, 0, 0});
    c.grandchild->transform().setLocalRotation(Quat::euler(10, 0, 45));
    c.box = &c.grandchild->addComponent<BoxCollider>();
    c.box->setSize({1, 2, 3});
    c.other = &s.create("other");
    c.other->transform().setLocalPosition({-4, 0, 7});
    // An uneven scale, so moving the child under this object changes its world scale and box, not
    // just its position.
    c.other->transform().setLocalScale({2, 1, 0.5f});
    return c;
}

// A fresh copy of the chain's local values and parents, read for the first time.
Chain twinOf(Scene& s, const Chain& c) {
    Chain t{};
    // Copies local values only. World values come from the store under test, and copying them
    // would carry a stale one into the expected result.
    auto copyLocals = [](GameObject& to, const GameObject& from) {
        to.transform().setLocalPosition(from.transform().localPosition());
        to.transform().setLocalRotation(from.transform().localRotation());
        to.transform().setLocalScale(from.transform().localScale());
    };
    t.parent = &s.create("twin parent");
    t.other = &s.create("twin other");
    // Read from the chain as it is now, because some changes move the child elsewhere. Under other
    // it maps to the twin's other, under parent to the twin's parent, and otherwise the twin's
    // child is a root.
    GameObject* above = c.child->parent();
    t.child = &s.create("twin child", above == c.other ? t.other : above == c.parent ? t.parent : nullptr);
    t.grandchild = &s.create("twin grandchild", t.child);
    // Done once the twins are linked, so the locals written here are the final ones whatever
    // linking did to them.
    copyLocals(*t.parent, *c.parent);
    copyLocals(*t.other, *c.other);
    copyLocals(*t.child, *c.child);
    copyLocals(*t.grandchild, *c.grandchild);
    t.box = &t.grandchild->addComponent<BoxCollider>();
    // Centre and size are copied too, since two of the cases alter the box and leave the
    // transforms alone.
    t.box->setCenter(c.box->center());
    t.box->setSize(c.box->size());
    return t;
}

// Compares axis by axis, with room for float rounding; the text says which case and which value
// failed.
void expectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(TransformCache, EveryChangeIsSeenByTheNextRead) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"parent moved",
         [](Chain& c) {
             c.parent->transform().setLocalPosition({5, -1, 0});
         }},
        {"parent moved by one coordinate",
         [](Chain& c) {
             // Moves x from 1 to 4 and leaves y and z as they were, so a change in a single
             // coordinate has to be enough.
             c.parent->transform().setLocalPosition(c.parent->transform().localPosition() + engine::Vec3{3, 0, 0});
         }},
        {"parent turned",
         [](Chain& c) {
             c.parent->transform().rotateLocal({0, 1, 0}, 70);
         }},
        {"parent scaled",
         [](Chain& c) {
             c.parent->transform().setLocalScale({2, 3, 0.5f});
         }},
        {"child scaled",
         [](Chain& c) {
             c.child->transform().setLocalScale({0.5f, 0.5f, 4});
         }},
        {"child placed in the world",
         [](Chain& c) {
             // The new local position is worked out through the parent. The grandchild's kept
             // values must be dropped as they are after a local move.
             c.child->transform().setPosition({9, 9, 9});
         }},
        {"child reparented, keeping its place", [](Chain& c) { c.child->setParent(c.other, true); }},
        {"child reparented, keeping its locals", [](Chain& c) { c.child->setParent(c.other, false); }},
        {"child made a root", [](Chain& c) { c.child->setParent(nullptr, false); }},
        {"box resized",
         [](Chain& c) {
             // No transform changes here, so the kept bounds have to react to the box's own
             // setters as well.
             c.box->setSize({4, 1, 1});
         }},
        {"box centre moved",
         [](Chain& c) {
             c.box->setCenter({0, 3, 0});
         }},
    };
    for (const Case& k : cases) {
        TestWorld t;
        Chain c = buildChain(t.scene());
        // Read everything once so the values are kept.
        (void)c.grandchild->transform().position();
        (void)c.grandchild->transform().rotation();
        (void)c.grandchild->transform().lossyScale();
        (void)c.box->worldBounds();
        // From here on, a value kept by the reads above is stale unless the change reached it.
        k.change(c);
        // Built after the change, so it has the new locals and parent. Nothing of it has been read
        // before, so its world values are worked out fresh.
        Chain fresh = twinOf(t.scene(), c);
        // The grandchild is compared because it is furthest down: a change to the parent has to
        // pass through the child to reach it.
        const Transform& got = c.grandchild->transform();
        const Transform& want = fresh.grandchild->transform();
        expectNear(got.position(), want.position(), std::string(k.name) + ": position");
        // A direction is compared instead of the quaternion, because q and -q are the same
        // rotation. A turn about the forward axis would not show here but does in the transformed
        // point below.
        expectNear(got.forward(), want.forward(), std::string(k.name) + ": forward");
        expectNear(got.lossyScale(), want.lossyScale(), std::string(k.name) + ": scale");
        // Brings position, rotation and scale together in one result, so values that are each
        // right but combined wrongly are caught.
        expectNear(got.transformPoint({1, 1, 1}), want.transformPoint({1, 1, 1}), std::string(k.name) + ": a point");
        expectNear(c.box->worldBounds().min, fresh.box->worldBounds().min, std::string(k.name) + ": box min");
        expectNear(c.box->worldBounds().max, fresh.box->worldBounds().max, std::string(k.name) + ": box max");
    }
}

TEST(TransformCache, ACopyOfATemplateIsWhereItWasPlacedAndFollowsItsOwnRoot) {
    TestWorld t;
    Scene& s = t.scene();
    GameObject& tpl = s.createTemplate("Crate");
    GameObject& lid = s.create("Lid", &tpl);
    lid.transform().setLocalPosition({0, 1, 0});
    lid.addComponent<BoxCollider>();
    // The template's own values and box are kept first, and must not pass to the copy.
    (void)lid.transform().position();
    (void)lid.getComponent<BoxCollider>()->worldBounds();

    // Only the root is given a place. The lid keeps its local (0, 1, 0), so it has to come out at
    // (10, 1, 0).
    GameObject& copy = s.instantiate(tpl, {10, 0, 0}, Quat::identity());
    GameObject* copyLid = copy.findChild("Lid");
    ASSERT_NE(copyLid, nullptr);
    expectNear(copyLid->transform().position(), {10, 1, 0}, "the copy's lid");
    // Moved before its box is first asked for: the box is worked out for the copy, not taken
    // from the template's.
    copy.transform().setLocalPosition({-3, 0, 0});
    // The lid's position was read at (10, 1, 0) before the move, so the bounds also have to follow
    // the new root: (-3, 0, 0) plus (0, 1, 0).
    expectNear(copyLid->getComponent<BoxCollider>()->worldBounds().center(), {-3, 1, 0}, "the moved copy's box");
    // Read again after the copy was placed and moved, to show that neither step wrote into the
    // template's kept values.
    expectNear(lid.transform().position(), {0, 1, 0}, "the template's lid stays");
    expectNear(lid.getComponent<BoxCollider>()->worldBounds().center(), {0, 1, 0}, "the template's box stays");
}
