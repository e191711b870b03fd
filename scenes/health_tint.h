// health_tint.h: the health bar's colour follows the health it shows.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace scenes {

// On a slider with an image (its fill): the fill is the success green above `low` of the
// slider's range and the danger red at or below it.
class HealthTint : public engine::Behaviour<HealthTint> {
public:
    static constexpr std::string_view kClassName = "HealthTint";

    float low = 0.3f;

    void onUpdate() override;
};

}  // namespace scenes
