// ragdoll_body.cpp: the fall, on scaled time so a paused world holds the body mid-air.
#include "platform/squad/ragdoll_body.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace squad {

void RagdollBody::onUpdate() {
    if (isKinematic || resting()) return;
    engine::Transform& t = transform();
    if (!fallStarted_) {
        fallStarted_ = true;
        upright_ = t.localRotation();
        uprightPosition_ = t.localPosition();
    }
    if (fallSeconds > 0)
        tipped_ = std::min(fallAngle, tipped_ + fallAngle / fallSeconds * static_cast<float>(world().time().deltaTime));
    else
        tipped_ = fallAngle;
    t.setLocalRotation((upright_ * engine::Quat::axisAngle(axis, tipped_)).normalized());
    // The pivot stays where it stood while the rest turns about it.
    t.setLocalPosition(uprightPosition_ + upright_ * pivot - t.localRotation() * pivot);
}

}  // namespace squad
