// gun_selection_parts.cpp
#include "scenes/gun_selection_parts.h"

#include <utility>

namespace scenes::gun_selection {

using namespace kit;

engine::Text& coins(engine::Scene& scene, std::string name, engine::GameObject& parent) {
    engine::Text& figure = coinCounter(scene, std::move(name), &parent, {kEdgeMargin, kEdgeMargin}, kPlusSize.y);
    // The counter is the text's parent, so pinning that moves the whole counter. The inset leaves
    // room for the plus button: edge margin, button width and a gap of 16.
    pinUnderBanner(*figure.gameObject().parent(), 1, kCounterInset);
    return figure;
}

void buttonIcon(engine::Scene& scene, std::string name, engine::Button& button, std::string_view glyph, float x,
                engine::Color color) {
    // `x` is an offset from the button's centre: -112 on a button 300 wide puts the icon's middle
    // 38 from the left edge.
    icon(scene, std::move(name), &button.gameObject(), glyph, {x, 0}, 40, color);
}

engine::Image& picture(engine::GameObject& object, std::string sprite) {
    auto& image = object.addComponent<engine::Image>();
    image.sprite = engine::Texture{std::move(sprite), 64, 64};
    return image;
}

}  // namespace scenes::gun_selection
