// graphics_pin.h: a graphics setting fixed for one run (a benchmark's, a screenshot's), set by
// whoever starts the run before its first frame. While it is set the game neither chooses the
// setting from frame times nor lowers it, and the player's saved choice is neither read nor
// overwritten by it.
#pragma once

#include <optional>

#include "platform/engine/graphics_quality.h"
#include "platform/engine/world.h"

namespace engine {

class GraphicsPin : public WorldService {
public:
    explicit GraphicsPin(World&) {}

    std::optional<GraphicsQuality> quality;
};

}  // namespace engine
