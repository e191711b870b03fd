// surface.cpp
#include "platform/fps/surface.h"

#include "platform/engine/game_object.h"

namespace fps {

// Climbs from the object through its parents, so the nearest Surface wins; null or no match gives
// Sand.
SurfaceKind surfaceOf(const engine::GameObject* object) {
    for (const engine::GameObject* o = object; o; o = o->parent())
        if (const auto* surface = o->getComponent<Surface>()) return surface->kind;
    return SurfaceKind::Sand;
}

}  // namespace fps
