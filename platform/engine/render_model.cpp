// render_model.cpp: which camera and which light the backend draws with this frame.
#include "platform/engine/render_model.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

// Shown, not being removed, and never a template (templates are copied, not drawn).
bool drawable(const GameObject& o) { return !o.markedForRemoval() && o.activeInHierarchy(); }

bool usable(const Component& c) { return c.enabled() && !c.markedForRemoval(); }

}  // namespace

Camera* activeCamera(World& world) {
    Camera* best = nullptr;
    for (Scene* s : {&world.keptObjects(), world.activeScene()}) {
        if (!s) continue;
        for (const auto& object : s->objects()) {
            // Most objects carry no camera: look at the components before walking up the parents.
            for (const auto& c : object->components()) {
                auto* cam = dynamic_cast<Camera*>(c.get());
                if (!cam || !usable(*cam)) continue;
                if (!drawable(*object)) break;
                // Ties go to the camera made last, so a newly shown intro shot takes over.
                if (!best || cam->depth > best->depth || (cam->depth == best->depth && cam->serial() > best->serial()))
                    best = cam;
            }
        }
    }
    return best;
}

DirectionalLight* activeLight(World& world) {
    // The scene's own sun first; kept objects (also those flagged in this scene but not yet
    // moved by a load) only light a scene that has none.
    auto firstIn = [](Scene* s, bool wantKept, bool any) -> DirectionalLight* {
        if (!s) return nullptr;
        for (const auto& object : s->objects()) {
            for (const auto& c : object->components()) {
                auto* light = dynamic_cast<DirectionalLight*>(c.get());
                if (light && usable(*light) && drawable(*object) && (any || object->kept() == wantKept)) return light;
            }
        }
        return nullptr;
    };
    Scene* scene = world.activeScene();
    if (auto* l = firstIn(scene, false, false)) return l;
    if (auto* l = firstIn(scene, true, false)) return l;
    return firstIn(&world.keptObjects(), true, true);
}

}  // namespace engine
