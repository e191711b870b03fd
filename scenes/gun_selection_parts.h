// gun_selection_parts.h: the pieces the views of scene "Gun Selection" share: the coin counter
// under the banner, a button's icon and a sprite picture.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/palette.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "scenes/scene_kit.h"

namespace scenes::gun_selection {

// The "+" beside the coin counter and the counter itself, together at the top-right under the
// banner; the screens' titles sit level with them.
inline constexpr engine::Vec2 kPlusSize{kit::kThumb, kit::kThumb};
inline constexpr float kCounterInset = kit::kEdgeMargin + kPlusSize.x + 16;
inline constexpr float kTopRowY = 375;

engine::Text& coins(engine::Scene& scene, std::string name, engine::GameObject& parent);

// A small icon on the left part of a button whose caption is centred.
void buttonIcon(engine::Scene& scene, std::string name, engine::Button& button, std::string_view glyph, float x,
                engine::Color color = engine::palette::kText);

engine::Image& picture(engine::GameObject& object, std::string sprite);

}  // namespace scenes::gun_selection
