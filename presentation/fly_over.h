// fly_over.h: a camera shot that glides along a few waypoints, always looking at one spot.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace presentation {

// Moves its object from waypoint to waypoint (eased at each one) and round again, on scaled
// time, so a paused game holds the shot. It only runs while its object is shown.
class FlyOver : public engine::Behaviour<FlyOver> {
public:
    static constexpr std::string_view kClassName = "FlyOver";

    std::vector<engine::Vec3> waypoints;  // local positions
    engine::Vec3 lookAt{};                // local point the object faces
    float secondsPerLeg = 8.0f;

    void onStart() override { place(); }
    void onUpdate() override;

private:
    void place();
    double elapsed_ = 0;
};

}  // namespace presentation
