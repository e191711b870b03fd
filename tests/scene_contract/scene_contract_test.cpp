// The five scenes as built: every field a controller declares is set, and every button's binding
// reaches an operation its target really offers, with an argument where the operation takes one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"

namespace {

namespace names = progress::scenes;

const std::vector<std::string_view>& allScenes() {
    static const std::vector<std::string_view> scenes = {names::Splash, names::GunSelection, names::LevelSelection,
                                                         names::GamePlay, names::GameOver};
    return scenes;
}

// A world with the game's scenes whose engine errors are kept, with `scene` loaded and live.
struct Loaded {
    engine::World world;
    std::vector<std::string> errors;
    explicit Loaded(std::string_view scene) {
        world.errorSink = [this](const std::string& line) { errors.push_back(line); };
        world.settings().writeInt(progress::keys::Level, 1);
        scenes::registerGameScenes(world);
        EXPECT_TRUE(world.loadSceneNow(scene)) << scene;
    }
    engine::Scene& scene() { return *world.activeScene(); }
};

}  // namespace

TEST(SceneContract, EveryControllerFindsEveryFieldItDeclaresSetWhenItsSceneGoesLive) {
    // The classes whose code relies on scene content; each must have declared some of it.
    const std::set<std::string_view> declaring = {
        "Splash",        "WeaponsSelection", "LevelSelectionNew", "GamePlayManager", "UIManager", "TutorialScript",
        "MakeParentOff", "HitMarker",        "DamageFlash",       "ManualSound",     "GameOver",  "CoinUpdate"};
    std::map<std::string_view, int> declaredBy;
    int fields = 0;
    for (std::string_view name : allScenes()) {
        SCOPED_TRACE(name);
        Loaded l(name);
        EXPECT_TRUE(l.errors.empty()) << l.errors.front();
        for (const auto& object : l.scene().objects())
            for (const auto& component : object->components()) {
                EXPECT_FALSE(component->withheld()) << object->name << " " << component->className();
                engine::SceneFields declared;
                component->listSceneFields(declared);
                for (const auto& field : declared.entries()) {
                    ++fields;
                    ++declaredBy[component->className()];
                    if (field.need == engine::Need::Required) {
                        EXPECT_TRUE(field.set) << object->name << " " << field.name;
                    }
                }
            }
    }
    for (std::string_view cls : declaring) EXPECT_GT(declaredBy[cls], 0) << cls << " declares no scene fields";
    RecordProperty("declared_fields", fields);
}

TEST(SceneContract, EveryButtonBindingNamesAnOperationItsTargetOffers) {
    int bindings = 0;
    for (std::string_view name : allScenes()) {
        SCOPED_TRACE(name);
        Loaded l(name);
        for (const auto& object : l.scene().objects()) {
            for (const auto& component : object->components()) {
                const auto* button = engine::componentAs<engine::Button>(component.get());
                if (!button) continue;
                for (const auto& binding : button->onClick) {
                    ++bindings;
                    const std::string where = object->name + " -> " + binding.operation;
                    engine::Component* target = binding.target.get();
                    ASSERT_NE(target, nullptr) << where;
                    EXPECT_EQ(&target->scene(), &l.scene()) << where << ": the target is in another scene";
                    engine::Operations ops(target);
                    target->listOperations(ops);
                    const engine::Operations::Entry* op = ops.find(binding.operation);
                    ASSERT_NE(op, nullptr) << where << ": " << target->className() << " has no such operation";
                    // A number for an operation that takes none would be refused at the click.
                    if (binding.arg)
                        EXPECT_TRUE(op->withInt)
                            << where << " passes " << *binding.arg << " to an operation without one";
                    else
                        EXPECT_TRUE(op->plain || op->withInt) << where;
                }
            }
        }
    }
    // The scenes bind well over a hundred buttons; far fewer means the walk missed most of them.
    EXPECT_GT(bindings, 100);
    RecordProperty("checked_bindings", bindings);
}
