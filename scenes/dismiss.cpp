// dismiss.cpp
#include "scenes/dismiss.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"

namespace scenes {

// Hides its own object through Close, which listOperations registers by name for callers.
void Dismiss::Close() { gameObject().hide(); }

void Dismiss::listOperations(engine::Operations& ops) { ops.add("Close", &Dismiss::Close); }

}  // namespace scenes
