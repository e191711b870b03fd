// ragdoll_body.h: the stand-in for a ragdoll's rigid body: held by animation, or falling.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace squad {

// While kinematic the body follows its parent as animation would. Once it stops being
// kinematic it tips over about `axis` (its own space), turning about `pivot` (a point of its own
// space: the edge of the heels it rolls over, so it comes to rest on its back rather than
// half in the ground), and lies still.
class RagdollBody : public engine::Behaviour<RagdollBody> {
public:
    static constexpr std::string_view kClassName = "RagdollBody";

    bool isKinematic = true;
    float fallSeconds = 0.6f;  // scaled seconds from upright to lying
    float fallAngle = 90.0f;   // degrees it tips
    engine::Vec3 axis{1, 0, 0};
    engine::Vec3 pivot{};

    bool falling() const { return !isKinematic && !resting(); }
    bool resting() const { return !isKinematic && tipped_ >= fallAngle; }
    float tippedDegrees() const { return tipped_; }

    void onUpdate() override;

private:
    float tipped_ = 0;
    bool fallStarted_ = false;
    engine::Quat upright_{};
    engine::Vec3 uprightPosition_{};
};

}  // namespace squad
