// bubble_effect_big.cpp: the pulse code for bubbleEffectBig is compiled once, here.
#include "presentation/bubble_effect_big.h"

namespace presentation {

template class Pulse<bubbleEffectBig, kBubbleEffectBigRules>;

}  // namespace presentation
