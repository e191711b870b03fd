// test_world.h: a world with one empty scene loaded, to build the objects of a test into.
#pragma once

#include "tests/support/world_steps.h"

namespace presentation_test {

using TestWorld = test_support::EmptySceneWorld;

}  // namespace presentation_test
