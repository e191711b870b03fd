// surface.h: what a solid block is made of, so a shot that strikes it throws the right debris:
// dust off sand and concrete, sparks off metal, splinters off wood.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

namespace fps {

enum class SurfaceKind { Sand, Concrete, Metal, Wood };

// On a block's object, or on a parent to cover all the blocks under it.
class Surface : public engine::Behaviour<Surface> {
public:
    static constexpr std::string_view kClassName = "Surface";
    SurfaceKind kind = SurfaceKind::Sand;
};

// The kind given on `object` or its nearest parent that has one; untagged ground and blocks
// read as sand, the commonest thing a shot strikes.
SurfaceKind surfaceOf(const engine::GameObject* object);

}  // namespace fps
