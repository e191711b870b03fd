// object_rotation.cpp: a prop that spins about its own axes.
#include "presentation/object_rotation.h"

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace presentation {

void ObjectRotation::onUpdate() {
    const float degrees = speed * static_cast<float>(world().time().deltaTime);
    engine::Transform& t = transform();
    if (x) t.rotateLocal({1, 0, 0}, degrees);
    if (y) t.rotateLocal({0, 1, 0}, degrees);
    if (z) t.rotateLocal({0, 0, 1}, degrees);
}

}  // namespace presentation
