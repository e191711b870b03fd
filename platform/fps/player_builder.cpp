// player_builder.cpp: the player's parts, wired the way the kit expects to find them.
#include "platform/fps/player_builder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/weapons.h"

namespace fps {

engine::GameObject& buildPlayer(engine::Scene& scene, std::string name, int gunIndex) {
    engine::GameObject& player = scene.create(std::move(name));
    player.tag = kPlayerTag;

    // Input runs before the body moves, so this frame's controls move it this frame.
    auto& body = player.addComponent<engine::BoxCollider>();
    player.addComponent<PlayerDamageHandler>();
    player.addComponent<MobileInputHandler>();
    player.addComponent<PlayerEventHandler>();
    auto& controller = player.addComponent<PlayerController>();
    auto& weapons = player.addComponent<Weapons>();
    player.addComponent<ShotEffects>();
    body.setSize({controller.radius * 2, controller.height, controller.radius * 2});
    body.setCenter({0, controller.height / 2, 0});
    weapons.give(clampGunIndex(gunIndex));

    engine::GameObject& eye = scene.create(kCameraName, &player);
    eye.transform().setLocalPosition({0, controller.eyeHeight, 0});
    auto& aim = eye.addComponent<PlayerCamera>();
    // Drawn above plain scene cameras and below a cut-scene's, which takes over while shown.
    auto& view = eye.addComponent<engine::Camera>();
    view.depth = kPlayerCameraDepth;
    view.fieldOfView = aim.fieldOfView;
    buildGunInView(scene, eye);
    return player;
}

}  // namespace fps
