// bubble_fast.h: a quick, small pulse that runs while the component is enabled.
#pragma once

#include <string_view>

#include "presentation/pulse.h"

namespace presentation {

inline constexpr PulseRules kBubbleFastRules{0.98f, 1.0204082f, 0.2, true};

class BubbleFast : public Pulse<BubbleFast, kBubbleFastRules> {
public:
    static constexpr std::string_view kClassName = "BubbleFast";
};

extern template class Pulse<BubbleFast, kBubbleFastRules>;

}  // namespace presentation
