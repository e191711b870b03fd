// health_tint.cpp
#include "scenes/health_tint.h"

#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui.h"

namespace scenes {

// Recolours the image on each update from where the slider's value lies in its range; without both
// components on this object it does nothing.
void HealthTint::onUpdate() {
    const auto* slider = gameObject().getComponent<engine::Slider>();
    auto* fill = gameObject().getComponent<engine::Image>();
    if (!slider || !fill) return;
    const float range = slider->maxValue() - slider->minValue();
    // An empty range counts as share 0, which avoids dividing by zero.
    const float share = range > 0 ? (slider->value() - slider->minValue()) / range : 0.0f;
    fill->color = share > low ? engine::palette::kSuccess : engine::palette::kDanger;
}

}  // namespace scenes
