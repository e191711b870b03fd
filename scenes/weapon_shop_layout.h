// weapon_shop_layout.h: the weapon shop's view of scene "Gun Selection": the gun list, the card
// of the selected gun, its buttons and the turning gun on its stand. Its objects are named as
// gun_selection_scene.cpp says the scene's objects are.
#pragma once

#include "menus/weapons_selection.h"
#include "platform/engine/scene.h"

namespace scenes {

// panel[0]: the shop's controls; panel[2]: the gun display in the scene. Fills the shop's fields
// of `ws`; the card is "gunCard" and each gun's picture on it "gunPicture[i]".
void buildWeaponShop(engine::Scene& scene, engine::GameObject& canvas, menus::WeaponsSelection& ws);

}  // namespace scenes
