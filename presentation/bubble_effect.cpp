// bubble_effect.cpp: the pulse code for bubbleEffect is compiled once, here.
#include "presentation/bubble_effect.h"

namespace presentation {

template class Pulse<bubbleEffect, kBubbleEffectRules>;

}  // namespace presentation
