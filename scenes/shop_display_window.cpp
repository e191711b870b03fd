// shop_display_window.cpp
#include "scenes/shop_display_window.h"

#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"

namespace scenes {

// Camera and light are each optional. The sky colour serves as both clear colour and fog colour,
// so distant ground fades into the sky.
void ShopDisplayWindow::frame(const MenuShot& shot) const {
    if (camera) {
        camera->transform().setPosition(shot.cameraAt);
        camera->transform().setRotation(shot.cameraRotation);
        camera->fieldOfView = shot.fieldOfView;
        camera->clearColor = shot.sky;
    }
    if (light) {
        light->direction = shot.sunDirection;
        light->color = shot.sun;
        light->ambient = shot.ambient;
        light->fogColor = shot.sky;
        light->fogStart = shot.fogStart;
        light->fogEnd = shot.fogEnd;
    }
}

// Runs from onEnable and onDisable, switching everything between the two views in one go.
void ShopDisplayWindow::show(bool display) {
    if (backdrop) backdrop->setActive(!display);
    if (map) map->setActive(!display);
    frame(display ? standShot : homeShot);
    for (engine::Component* motion : standMotion)
        if (motion) motion->setEnabled(display);
    if (card) {
        // Saves the card's own alpha before the glass value replaces it. Shows and hides must
        // alternate: a second show in a row would save the glass alpha instead.
        if (display) cardAlpha_ = card->color.a;
        card->color.a = display ? glassAlpha : cardAlpha_;
    }
    for (engine::Image* picture : silhouettes)
        if (picture) picture->setEnabled(!display);
}

}  // namespace scenes
