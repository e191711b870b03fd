// formation_follower.h: a squad member that keeps its slot near the captain.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace squad {

class SquadCaptain;

// Sits on a member soldier's root. The captain that lists it calls keepSlot() every frame while
// it leads; the member then walks toward its slot and, once there, faces the captain's way.
// A member that is dead, fighting or searching stays out of formation.
class FormationFollower : public engine::Behaviour<FormationFollower> {
public:
    static constexpr std::string_view kClassName = "FormationFollower";

    engine::Vec3 slotOffset{0, 0, -2.5f};  // in the captain's space
    float moveSpeed = 3.5f;
    float arriveDistance = 0.3f;

    // Where the slot is now.
    engine::Vec3 slotPosition(const SquadCaptain& captain) const;
    // True when a captain led it in this frame or the one before (so its own AI, whichever
    // runs first in the frame, leaves the walking to the formation).
    bool following() const;
    bool available() const;  // alive, not engaged, enabled on an active object

    void keepSlot(const SquadCaptain& captain);

private:
    std::uint64_t ledInFrame_ = 0;
};

}  // namespace squad
