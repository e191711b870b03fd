// scene_dump.h: the object tree as `print scene` shows it.
#pragma once

#include <ostream>

#include "platform/engine/world.h"

namespace runner {

// The active scene's objects, then the kept objects: one line per object, indented by depth,
// with its shown state, tag and components ("Text" with its text, disabled ones marked).
void dumpScene(engine::World& world, std::ostream& out);

}  // namespace runner
