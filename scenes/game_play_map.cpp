// game_play_map.cpp: the level's map, chosen by the map table, and the tutorial's checkpoints on
// the supply compound. Everything solid is an axis-aligned BoxCollider, which is what the kits
// walk, see and shoot against.
#include <array>
#include <string>

#include "mission/tutorial_script.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "scenes/game_play_parts.h"
#include "scenes/map_kit.h"
#include "scenes/map_occlusion.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using engine::Vec3;
using kit::indexed;

namespace {

MapLight buildMapOf(engine::Scene& scene, GameObject& map, mission::GamePlayManager* gpm, MapId id) {
    switch (id) {
        case MapId::VillageStreet:
            return buildVillageStreet(scene, map, gpm);
        case MapId::DesertOutpost:
            return buildDesertOutpost(scene, map, gpm);
        case MapId::SupplyCompound:
            break;
    }
    return buildSupplyCompound(scene, map, gpm);
}

}  // namespace

MapLight buildMap(engine::Scene& scene, mission::GamePlayManager* gpm, MapId id) {
    GameObject& map = scene.create("map");
    const MapLight light = buildMapOf(scene, map, gpm, id);
    bakeCornerLight(map);
    return light;
}

std::vector<GameObject*> buildCheckpoints(engine::Scene& scene) {
    // A walk from the level 1 start (0, -52, facing north), one marker per tutorial picture:
    // move ahead, look round to the left, run across to the right, jump onto the crate, then
    // three more toward the south gate for zoom, shoot and reload.
    struct Mark {
        Vec3 at;
        float volumeLift;  // the volume's centre above the marker
        Vec3 volumeSize;
    };
    constexpr Vec3 kStanding{1.6f, 2, 1.6f};
    constexpr std::array<Mark, 7> kMarks{{
        {{0, 0, -48}, 1, kStanding},
        {{-7, 0, -51}, 1, kStanding},
        {{9, 0, -49}, 1, kStanding},
        // On the tutorial crate: the volume starts above a standing player's head, so only a
        // player up on the crate reaches it.
        {{kTutorialCrate.x, kTutorialCrateHeight, kTutorialCrate.z}, 1.45f, {1.4f, 0.7f, 1.4f}},
        {{3, 0, -42}, 1, kStanding},
        {{-5, 0, -43}, 1, kStanding},
        {{0, 0, -40.5f}, 1, kStanding},
    }};
    static_assert(kMarks.size() == kTutorialSteps, "one checkpoint per tutorial picture");
    GameObject& holder = scene.create("checkpoints");
    const auto click = kit::clip("checkpoint_click", 0.3f);
    std::vector<GameObject*> volumes;
    for (std::size_t i = 0; i < kMarks.size(); ++i) {
        const Mark& m = kMarks[i];
        GameObject& marker = scene.create(indexed("checkpoint", i), &holder);
        marker.transform().setPosition(m.at);
        GameObject& post = slab(scene, indexed("checkpointPost", i), marker, {0, 0.8f, 0}, {0.12f, 1.6f, 0.12f},
                                engine::palette::world::kMarkerPost);
        post.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Cylinder;
        GameObject& top = slab(scene, indexed("checkpointLight", i), marker, {0, 1.75f, 0}, {0.35f, 0.35f, 0.35f},
                               engine::palette::world::kMarkerGlow);
        top.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Sphere;
        glow(top);
        GameObject& volume = scene.create(indexed("colliderObjectsFalse", i), &marker);
        volume.transform().setLocalPosition({0, m.volumeLift, 0});
        auto& box = volume.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.setSize(m.volumeSize);
        // Off until the tutorial shows its picture, so nothing reacts on the other levels.
        box.setEnabled(false);
        volume.addComponent<engine::AudioSource>();
        volume.addComponent<mission::MakeParentOff>().click = click;
        volumes.push_back(&volume);
    }
    return volumes;
}

}  // namespace scenes::game_play
