// squad_fixture.h: a world with one empty scene, a player that records the shots it takes,
// walls, and soldiers copied from the kit's template.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/fps/damageable.h"
#include "platform/squad/soldier_pose.h"
#include "platform/squad/soldier_template.h"

namespace squad_test {

using Journal = std::shared_ptr<std::vector<std::string>>;

// The player's side of a shot: what the shooter kit's damage handler would receive.
class PlayerTarget : public engine::Behaviour<PlayerTarget>, public fps::Damageable {
public:
    static constexpr std::string_view kClassName = "PlayerTarget";
    float taken = 0;
    std::vector<fps::HitInfo> hits;
    void applyDamage(float amount, const fps::HitInfo& hit) override {
        taken += amount;
        hits.push_back(hit);
    }
};

struct SquadWorld {
    engine::World world;

    SquadWorld() {
        world.registerScene("Test", 0, {});
        world.loadSceneNow("Test");
    }
    engine::Scene& scene() { return *world.activeScene(); }

    engine::GameObject& soldierTemplate(const squad::SoldierOptions& options = {}) {
        return squad::buildSoldierTemplate(scene(), "rival", "Enemy", options);
    }
    // A copy standing at `position`, facing `yawDegrees` (0 = +Z).
    squad::SoldierParts spawn(const engine::GameObject& tmpl, engine::Vec3 position, float yawDegrees = 0) {
        return squad::soldierParts(scene().instantiate(tmpl, position, engine::Quat::euler(0, yawDegrees, 0)));
    }
    // Tagged "Player", 1.8 m tall, feet at `position`.
    PlayerTarget& player(engine::Vec3 position) {
        engine::GameObject& o = scene().create("Player");
        o.tag = "Player";
        o.transform().setPosition(position);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.setCenter({0, 0.9f, 0});
        c.setSize({0.6f, 1.8f, 0.6f});
        return o.addComponent<PlayerTarget>();
    }
    engine::GameObject& box(engine::Vec3 center, engine::Vec3 size, std::string name = "Box") {
        engine::GameObject& o = scene().create(std::move(name));
        o.transform().setPosition(center);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }
    void run(double seconds, double dt = 1.0 / 60) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) world.runFrame(dt);
    }
};

// One soldier from the template, with his pose, for the tests of how he moves.
struct PosedSoldierWorld : SquadWorld {
    squad::SoldierParts s;
    squad::SoldierPose* pose = nullptr;
    explicit PosedSoldierWorld(engine::Vec3 at = {}, float yaw = 0) {
        s = spawn(soldierTemplate(), at, yaw);
        pose = s.root->getComponent<squad::SoldierPose>();
    }
    engine::GameObject& part(std::string_view name) { return *s.root->findChild(name); }
};

}  // namespace squad_test
