// render_model.cpp: which camera and which light the backend draws with this frame.
#include "platform/engine/render_model.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace engine {

Camera* activeCamera(World& world) {
    Camera* best = nullptr;
    world.renderList().forEach<Camera>([&](Camera& cam, GameObject&) {
        // Ties go to the camera made last, so a newly shown intro shot takes over.
        if (!best || cam.depth > best->depth || (cam.depth == best->depth && cam.serial() > best->serial()))
            best = &cam;
    });
    return best;
}

DirectionalLight* activeLight(World& world) {
    // The scene's own sun first; kept objects (also those flagged in this scene but not yet
    // moved by a load) only light a scene that has none. The list has the kept objects' first.
    DirectionalLight* own = nullptr;
    DirectionalLight* flaggedKept = nullptr;
    DirectionalLight* kept = nullptr;
    const Scene* scene = world.activeScene();
    world.renderList().forEach<DirectionalLight>([&](DirectionalLight& light, GameObject& object) {
        DirectionalLight*& slot = &object.scene() != scene ? kept : object.kept() ? flaggedKept : own;
        if (!slot) slot = &light;
    });
    return own ? own : flaggedKept ? flaggedKept : kept;
}

}  // namespace engine
