// object_rotation.h: a prop that spins about its own axes.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace presentation {

class ObjectRotation : public engine::Behaviour<ObjectRotation> {
public:
    static constexpr std::string_view kClassName = "ObjectRotation";

    float speed = 0;  // degrees per second of scaled time
    bool x = false;
    bool y = false;
    bool z = false;

    // One turn per chosen local axis, X then Y then Z: the order changes the result.
    void onUpdate() override;

private:
    float step_ = 0;  // degrees of the kept turns
    bool sameStep_ = false;
    engine::Quat turns_[3];
};

}  // namespace presentation
