// menu_backdrop.h: the current level's map behind the main menu, built by the missions' own map
// builders for its look alone, and the home view's shot over it under the map's sun and sky.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/map_table.h"
#include "scenes/shop_display_window.h"

namespace scenes {

struct MenuBackdrop {
    engine::GameObject* map = nullptr;
    MenuShot home;
};

// The map of the saved "Level" (clamped into the levels there are, as a mission reads it): its
// ground, walls, buildings and props only, with no spawn or pickup points and no colliders, as
// nothing walks or shoots in the menu.
MenuBackdrop buildMenuBackdrop(engine::Scene& scene);

// The spot each map is seen from in the home view: what the player is about to fight over.
struct MenuViewpoint {
    engine::Vec3 at, looksAt;
};
MenuViewpoint menuViewpoint(MapId map);

}  // namespace scenes
