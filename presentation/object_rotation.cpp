// object_rotation.cpp: a prop that spins about its own axes.
#include "presentation/object_rotation.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace presentation {

namespace {
// The float's bits, so two frame lengths compare exactly (a NaN equals itself).
std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void ObjectRotation::onUpdate() {
    const float degrees = speed * static_cast<float>(world().time().deltaTime);
    // Frames of one length turn by one step: its sine and cosine are kept until it changes.
    if (!sameStep_ || bitsOf(degrees) != bitsOf(step_)) {
        step_ = degrees;
        sameStep_ = true;
        turns_[0] = engine::Quat::axisAngle({1, 0, 0}, degrees);
        turns_[1] = engine::Quat::axisAngle({0, 1, 0}, degrees);
        turns_[2] = engine::Quat::axisAngle({0, 0, 1}, degrees);
    }
    engine::Transform& t = transform();
    if (x) t.rotateLocalBy(turns_[0]);
    if (y) t.rotateLocalBy(turns_[1]);
    if (z) t.rotateLocalBy(turns_[2]);
}

}  // namespace presentation
