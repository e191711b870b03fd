// bubble_fast.cpp: the pulse code for BubbleFast is compiled once, here.
#include "presentation/bubble_fast.h"

namespace presentation {

template class Pulse<BubbleFast, kBubbleFastRules>;

}  // namespace presentation
