// Component look-ups answer by class kind where they can: they must find exactly what a
// dynamic_cast would.
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Compares the typed component look-ups on a game object with a plain dynamic_cast over the same
// components. The classes cover the shapes a look-up by kind could get wrong: a derived Behaviour,
// a class that only inherits one, and an interface outside the component tree.
struct Shootable {
    virtual ~Shootable() = default;
};

class Health : public Behaviour<Health> {
public:
    static constexpr std::string_view kClassName = "Health";
};
class SoldierHealth : public Behaviour<SoldierHealth, Health> {
public:
    static constexpr std::string_view kClassName = "SoldierHealth";
};
// Derived without a Behaviour of its own.
class PlainHealth : public Health {};
class Plate : public Behaviour<Plate>, public Shootable {
public:
    static constexpr std::string_view kClassName = "Plate";
};

}  // namespace

TEST(ComponentLookup, FindsWhatADynamicCastFinds) {
    TestWorld t;
    GameObject& o = t.scene().create("o");
    Component* all[] = {&o.addComponent<Health>(), &o.addComponent<SoldierHealth>(), &o.addComponent<PlainHealth>(),
                        &o.addComponent<Plate>(), &o.addComponent<BoxCollider>()};
    // The null probe only carries the type T into the lambda and is never dereferenced. Comparing
    // vectors makes order count too, so matches must come back in the order they were added.
    auto expectSame = [&](auto* probe, const char* what) {
        using T = std::remove_pointer_t<decltype(probe)>;
        std::vector<T*> want;
        for (Component* c : all)
            if (auto* cast = dynamic_cast<T*>(c)) want.push_back(cast);
        EXPECT_EQ(o.getComponents<T>(), want) << what;
    };
    expectSame(static_cast<Health*>(nullptr), "Health and everything derived from it");
    expectSame(static_cast<SoldierHealth*>(nullptr), "SoldierHealth alone");
    // PlainHealth inherits Health's class name, so matching on that alone would wrongly return the
    // plain Health as well.
    expectSame(static_cast<PlainHealth*>(nullptr), "a class without its own Behaviour");
    expectSame(static_cast<Plate*>(nullptr), "Plate");
    expectSame(static_cast<Shootable*>(nullptr), "an interface");
    expectSame(static_cast<BoxCollider*>(nullptr), "the engine's own");
    expectSame(static_cast<Component*>(nullptr), "every component");
    // Health sits in front at index 0 and must be passed over, since a base object is not a
    // SoldierHealth.
    EXPECT_EQ(o.getComponent<SoldierHealth>(), all[1]);
}
