// soldier_placement.cpp: a soldier put where the player looks, so a script can show one.
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_queries.h"
#include "runner/game_commands.h"
#include "runner/run_context.h"

namespace runner {
namespace {

// Registers place-soldier, which moves a living soldier in front of the player and turns it to
// face them. The command only queues a step through atNextInputStep; the scene, the player and the
// soldier are looked up when that step runs, so it works on the world as it is then. A failed
// lookup ends the step before anything has moved.
constexpr double kMaxPlaceMetres = 1000.0;

void placeNextFrame(RunContext& ctx, int n, float metres) {
    // The number and distance are captured by value because placeNextFrame's own variables are
    // gone once the step runs later.
    ctx.atNextInputStep([n, metres](RunContext& c) {
        engine::Scene* scene = c.world().activeScene();
        if (!scene) {
            c.fail("no scene is active");
            return;
        }
        std::vector<engine::GameObject*> players;
        // The tag alone does not make a player: the object must also carry the damage handler, and
        // exactly one such object may remain, since the distance is measured from it.
        for (engine::GameObject* o : c.world().findWithTag(fps::kPlayerTag))
            if (o->getComponent<fps::PlayerDamageHandler>()) players.push_back(o);
        if (players.size() != 1) {
            c.fail(std::to_string(players.size()) + " active objects tagged " + quoted(fps::kPlayerTag) +
                   " carry a PlayerDamageHandler, wanted 1");
            return;
        }
        std::vector<squad::Health*> living = squad::livingSoldiers(*scene);
        if (living.size() < static_cast<std::size_t>(n)) {
            c.fail("there " + std::string(living.size() == 1 ? "is " : "are ") + std::to_string(living.size()) +
                   (living.size() == 1 ? " living soldier" : " living soldiers") + " in scene " +
                   quoted(scene->name()) + ", wanted soldier " + std::to_string(n));
            return;
        }
        const engine::Transform& player = players.front()->transform();
        engine::Vec3 ahead = player.forward();
        ahead.y = 0;
        // With the height dropped, normalising makes DISTANCE a length along the ground even when
        // the player looks up or down. Looking straight up or down leaves almost no horizontal
        // part to normalise, so +z is taken instead.
        ahead = ahead.lengthSquared() > 1e-8f ? ahead.normalized() : engine::Vec3{0, 0, 1};
        // On the player's ground, turned to face back along the line to the player.
        engine::Transform& soldier = living[static_cast<std::size_t>(n - 1)]->transform();
        soldier.setPosition(player.position() + ahead * metres);
        // Both parts are negated to point back at the player, and the factor turns radians into
        // degrees. For ahead = (1, 0, 0) the yaw comes out as -90.
        const float yaw = std::atan2(-ahead.x, -ahead.z) * 57.2957795f;
        soldier.setRotation(engine::Quat::euler(0, yaw, 0));
    });
}

}  // namespace

void registerSoldierPlacement(CommandTable& table) {
    table.add(command("place-soldier")
                  .withArgs({intArg("N", 1), numberArg("DISTANCE", 0, kMaxPlaceMetres)})
                  .withHelp("the Nth living soldier, in creation order, stands DISTANCE metres in front of the player "
                            "in the next frame, facing the player")
                  .executing([](RunContext& ctx, const Args& a) {
                      placeNextFrame(ctx, a.integer(0), static_cast<float>(a.number(1)));
                  }));
}

}  // namespace runner
