// sight.h: what a soldier's eyes and bullets can reach past the level's solid boxes.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace squad {

// The soldier an object belongs to: the nearest of it and its ancestors that carries a
// Health, or the object itself when none does. A soldier's rays ignore this whole subtree.
engine::GameObject& soldierRootOf(engine::GameObject& object);
const engine::GameObject& soldierRootOf(const engine::GameObject& object);

// Where to look or shoot at: the centre of the target's first solid collider (its own, then
// its children's), or its position when it has none.
engine::Vec3 aimPointOf(const engine::GameObject& target);
// How far the box of that collider reaches from its centre (half its diagonal); 0 without one.
float reachOf(const engine::GameObject& target);

// True when nothing solid lies between `from` and `to`, except colliders of `target` (the
// thing looked at) and of `self` (the one looking), which are never in the way.
bool clearLine(const engine::Physics& physics, engine::Vec3 from, engine::Vec3 to, const engine::GameObject* self,
               const engine::GameObject* target);

// Whether `point` lies inside the horizontal view of the camera under `viewer` (its first
// engine::Camera, itself or a child), widened by `marginDegrees` a side. The view's width comes
// from the camera's vertical field of view and the screen's `aspect` (width / height). A viewer
// without a camera sees everywhere: there is no view to be outside of.
bool withinView(const engine::GameObject& viewer, engine::Vec3 point, float aspect, float marginDegrees);

}  // namespace squad
