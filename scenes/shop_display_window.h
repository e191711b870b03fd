// shop_display_window.h: while the shop's gun stand is shown, the menu's opaque backdrop steps
// aside and the gun card turns to smoked glass, so the turning 3D gun is seen through it where
// the flat silhouette would be. The home view keeps the backdrop: a plain opaque screen hides
// the world, and the menu stays as cheap to draw as an interface alone.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace scenes {

// Sits on the gun display itself, so it acts when the display is shown and hidden.
class ShopDisplayWindow : public engine::Behaviour<ShopDisplayWindow> {
public:
    static constexpr std::string_view kClassName = "ShopDisplayWindow";
    engine::GameObject* backdrop = nullptr;
    engine::Image* card = nullptr;
    float glassAlpha = 0.3f;
    // The flat pictures the 3D gun stands in for; drawn again when the stand goes.
    std::vector<engine::Image*> silhouettes;

    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

private:
    void show(bool display);
    float cardAlpha_ = 1.0f;
};

}  // namespace scenes
