// bubble_effect.h: a slow pulse that starts once and runs for the object's life.
#pragma once

#include <string_view>

#include "presentation/pulse.h"

namespace presentation {

inline constexpr PulseRules kBubbleEffectRules{0.9f, 1.1111112f, 0.6, false};

class bubbleEffect : public Pulse<bubbleEffect, kBubbleEffectRules> {
public:
    static constexpr std::string_view kClassName = "bubbleEffect";
};

extern template class Pulse<bubbleEffect, kBubbleEffectRules>;

}  // namespace presentation
