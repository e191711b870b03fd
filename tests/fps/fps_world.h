// fps_world.h: a flat arena with a player on it, for the shooter kit's tests.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/control_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/fps/damageable.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapons.h"
#include "tests/support/world_steps.h"

namespace fps_test {

// Builds a one-scene world for a test and drives it. `FpsWorld` registers the scene's builder,
// loads the scene at once and only then looks the player up; the builder lays the floor, adds the
// player and runs the test's own content last, so that content finds both in place. From there a
// test sets controls or axes, steps time with `frames` in units of this one frame length, and
// reads the outcome through accessors that look the component up anew on each call.
inline constexpr double kFrame = 1.0 / 60;

// A solid level box given by its centre and size.
inline engine::BoxCollider& solidBox(engine::Scene& scene, std::string name, engine::Vec3 center, engine::Vec3 size) {
    auto& o = scene.create(std::move(name));
    o.transform().setLocalPosition(center);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    return box;
}

// Anything a shot can hurt; remembers what it took.
class Target : public engine::Behaviour<Target>, public fps::Damageable {
public:
    static constexpr std::string_view kClassName = "Target";
    float taken = 0;
    int hits = 0;
    void applyDamage(float amount, const fps::HitInfo&) override {
        // Adds up without a limit, and nothing dies: hits of 30 and 20 leave `taken` at 50 and
        // `hits` at 2.
        taken += amount;
        ++hits;
    }
};

inline Target& targetBox(engine::Scene& scene, std::string name, engine::Vec3 center) {
    auto& box = solidBox(scene, std::move(name), center, {1, 1, 1});
    return box.gameObject().addComponent<Target>();
}

// The floor's top is at y = 0; the player stands at the origin facing +z, gun `gun` in hand.
struct FpsWorld {
    engine::World world;
    // Null until the constructor's last line, so `content` must not use the accessors that go
    // through it.
    engine::GameObject* player = nullptr;

    explicit FpsWorld(std::function<void(engine::Scene&)> content = {}, int gun = 0) {
        // Captured by value, since the stored builder may run after the parameters are gone.
        world.registerScene("Arena", 0, [content, gun](engine::Scene& s) {
            // Centre -0.5 plus half the height of 1 puts the top at 0; x and z run from -100 to
            // 100.
            solidBox(s, "floor", {0, -0.5f, 0}, {200, 1, 200});
            fps::buildPlayer(s, "Player", gun);
            // Empty by default, and calling an empty std::function throws.
            if (content) content(s);
        });
        world.loadSceneNow("Arena");
        player = world.activeScene()->find("Player");
    }

    engine::Scene& scene() { return *world.activeScene(); }
    void frames(int n) { test_support::runFrames(world, n, kFrame); }
    void hold(std::string_view control, bool held = true) { world.input().setControl(control, held); }
    void axes(float horizontal, float vertical) {
        world.input().setAxis(engine::controls::kHorizontal, horizontal);
        world.input().setAxis(engine::controls::kVertical, vertical);
    }
    int logCount(std::string_view line) {
        const auto& lines = world.log().lines();
        // Counts lines equal to `line` as a whole; a line that merely contains it does not count.
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    engine::Vec3 feet() const { return player->transform().position(); }
    fps::PlayerController& body() const { return *player->getComponent<fps::PlayerController>(); }
    fps::PlayerEventHandler& events() const { return *player->getComponent<fps::PlayerEventHandler>(); }
    fps::Weapons& weapons() const { return *player->getComponent<fps::Weapons>(); }
    fps::PlayerDamageHandler& health() const { return *player->getComponent<fps::PlayerDamageHandler>(); }
    fps::MobileInputHandler& input() const { return *player->getComponent<fps::MobileInputHandler>(); }
    fps::PlayerCamera& camera() const { return *player->getComponentInChildren<fps::PlayerCamera>(); }
};

}  // namespace fps_test
