// ragdoll_body.h: the stand-in for a ragdoll's rigid body: held by animation, or falling.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class MeshRenderer;
}

namespace squad {

// While kinematic the body follows its parent as animation would. Once it stops being
// kinematic it tips over about `axis` (its own space), turning about `pivot` (a point of its own
// space: the edge of the feet it rolls over, so it comes to rest lying rather than half in the
// ground), until it lies at `fallAngle` or one of its drawn parts meets whatever solid collider
// is under it (the ground, a block of cover behind it), and lies still there.
class RagdollBody : public engine::Behaviour<RagdollBody> {
public:
    static constexpr std::string_view kClassName = "RagdollBody";

    bool isKinematic = true;
    float fallSeconds = 0.6f;  // scaled seconds from upright to lying
    float fallAngle = 90.0f;   // degrees it tips
    engine::Vec3 axis{1, 0, 0};
    engine::Vec3 pivot{};
    // How far from the middle of the feet the edge lies that the body rolls over (fallAlong).
    float footEdge = 0.2f;

    // Falls the way `worldDirection` points on the ground plane (a shot's travel: shot from the
    // front, he falls on his back). A direction with no ground part keeps axis and pivot.
    void fallAlong(engine::Vec3 worldDirection);

    bool falling() const { return !isKinematic && !resting(); }
    bool resting() const { return !isKinematic && rested_; }
    float tippedDegrees() const { return tipped_; }

    void onUpdate() override;

private:
    void tipTo(float degrees);
    // How far the deepest drawn part has gone into what is under it (0: none).
    float sunk();

    float tipped_ = 0;
    bool fallStarted_ = false;
    bool rested_ = false;
    engine::Quat upright_{};
    engine::Vec3 uprightPosition_{};
};

// The lowest point, in the world, of a part as drawn: the bottom of its box, sphere, cylinder
// or capsule as it is turned now.
engine::Vec3 lowestPointOf(const engine::MeshRenderer& mesh);

}  // namespace squad
