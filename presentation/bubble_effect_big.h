// bubble_effect_big.h: a slow, deep pulse that runs while the component is enabled.
#pragma once

#include <string_view>

#include "presentation/pulse.h"

namespace presentation {

inline constexpr PulseRules kBubbleEffectBigRules{0.88f, 1.1363636f, 0.6, true};

class bubbleEffectBig : public Pulse<bubbleEffectBig, kBubbleEffectBigRules> {
public:
    static constexpr std::string_view kClassName = "bubbleEffectBig";
};

extern template class Pulse<bubbleEffectBig, kBubbleEffectBigRules>;

}  // namespace presentation
