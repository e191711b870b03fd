// shop_display_window.h: the world behind the menu's two views. The home view looks out over
// the current level's map under its own sun and sky, through a scrim that keeps the buttons
// readable; while the shop's gun stand is shown the scrim steps aside, the camera turns to the
// stand, the map goes and a studio light comes up, and the gun card turns to smoked glass, so
// the turning 3D gun is seen through it where the flat silhouette would be.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Camera;
class Component;
class DirectionalLight;
class GameObject;
class Image;
}  // namespace engine

namespace scenes {

// Where the menu's camera stands and what light and sky it sees.
struct MenuShot {
    engine::Vec3 cameraAt;
    engine::Quat cameraRotation;
    float fieldOfView = 55;
    engine::Color sky;
    engine::Vec3 sunDirection;
    engine::Color sun, ambient;
    float fogStart = 30, fogEnd = 80;
};

// Sits on the gun display itself, so it acts when the display is shown and hidden.
class ShopDisplayWindow : public engine::Behaviour<ShopDisplayWindow> {
public:
    static constexpr std::string_view kClassName = "ShopDisplayWindow";
    engine::GameObject* backdrop = nullptr;
    engine::Image* card = nullptr;
    float glassAlpha = 0.3f;
    // The flat pictures the 3D gun stands in for; drawn again when the stand goes.
    std::vector<engine::Image*> silhouettes;
    // The map behind the home view (it stands where the stand's studio is, so it goes while
    // the stand is shown), the camera and the light the two shots share, and the shots.
    engine::GameObject* map = nullptr;
    engine::Camera* camera = nullptr;
    engine::DirectionalLight* light = nullptr;
    MenuShot homeShot, standShot;
    // What moves only while the stand is shown (the soldier's breath and glances): the home
    // view's world holds still, so the window need not draw it again frame after frame.
    std::vector<engine::Component*> standMotion;

    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

    // The camera, light and sky of one shot.
    void frame(const MenuShot& shot) const;

private:
    void show(bool display);
    float cardAlpha_ = 1.0f;
};

}  // namespace scenes
