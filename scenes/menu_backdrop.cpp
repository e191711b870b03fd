// menu_backdrop.cpp
#include "scenes/menu_backdrop.h"

#include <algorithm>

#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "progress/level_count.h"
#include "scenes/map_kit.h"

namespace scenes {

MenuViewpoint menuViewpoint(MapId map) {
    switch (map) {
        case MapId::VillageStreet:
            // Up the street from its south end: the house rows, the lit lamps and the square.
            return {{2.5f, 2.2f, -40}, {-1, 3.2f, 0}};
        case MapId::DesertOutpost:
            // From the sand south-west of the outpost: a watchtower on its corner, the wall
            // running away on both sides and the open ground before it.
            return {{-44, 2.6f, -46}, {0, 5.5f, 0}};
        case MapId::SupplyCompound:
            break;
    }
    // In the yard south-west of the headquarters: the building off to one side, the sandbags,
    // the crates and the walls beyond.
    return {{-12, 2.4f, -30}, {8, 5.0f, 0}};
}

MenuBackdrop buildMenuBackdrop(engine::Scene& scene) {
    const int level = std::clamp(scene.world().settings().readInt(progress::keys::Level, 0), 1, progress::kLevelCount);
    const MapId id = mapOfLevel(level).id;
    const game_play::MapLight light = game_play::buildMap(scene, nullptr, id);
    MenuBackdrop backdrop;
    backdrop.map = scene.find("map");
    // Nothing in the menu moves against the walls, so they would only be boxes the physics
    // world keeps up to date for no one.
    auto underMap = [&](const engine::GameObject* o) {
        for (; o != nullptr; o = o->parent())
            if (o == backdrop.map) return true;
        return false;
    };
    for (const auto& object : scene.objects())
        if (auto* box = object->getComponent<engine::BoxCollider>(); box && underMap(object.get()))
            box->setEnabled(false);

    const MenuViewpoint view = menuViewpoint(id);
    MenuShot& home = backdrop.home;
    home.cameraAt = view.at;
    home.cameraRotation = engine::Quat::lookRotation(view.looksAt - view.at);
    home.fieldOfView = 50;
    home.sky = light.sky;
    home.sunDirection = light.sunDirection;
    home.sun = light.sun;
    home.ambient = light.ambient;
    home.fogStart = light.fogStart;
    home.fogEnd = light.fogEnd;
    return backdrop;
}

}  // namespace scenes
