// aim_rotation.h: turns a soldier to face what it aims at, at a limited turn rate.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace squad {

// Sits on the soldier's root and turns it about the vertical axis only, on scaled time. It
// holds still while the squad AI is switched off.
class AimRotation : public engine::Behaviour<AimRotation> {
public:
    static constexpr std::string_view kClassName = "AimRotation";

    float turnSpeed = 360.0f;  // degrees per second

    void aimAt(engine::Vec3 worldPoint) { aim_ = worldPoint; }
    void stopAiming() { aim_.reset(); }
    const std::optional<engine::Vec3>& aimPoint() const { return aim_; }
    // The root's heading points at `worldPoint` within `toleranceDegrees` (on the ground plane).
    bool facing(engine::Vec3 worldPoint, float toleranceDegrees) const;

    void onUpdate() override;

private:
    std::optional<engine::Vec3> aim_;
};

}  // namespace squad
