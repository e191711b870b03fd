// formation_follower.cpp: walking to the slot.
#include "platform/squad/formation_follower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/health.h"
#include "platform/squad/movement.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/squad_captain.h"

namespace squad {

// Walks a squad member to a place fixed relative to its captain and notes the frame in which it
// was led. The soldier's own AI reads that note through following() and skips its patrol walk, so
// the two do not pull the body different ways. When the member is unavailable keepSlot() leaves
// the note alone and it lapses.
engine::Vec3 FormationFollower::slotPosition(const SquadCaptain& captain) const {
    const engine::Transform& c = captain.transform();
    return c.position() + c.rotation() * slotOffset;
}

bool FormationFollower::following() const {
    std::uint64_t now = world().time().frameCount;
    // Led in frame 10, this holds in frames 10 and 11 and fails from 12 on; 0 means never led.
    return ledInFrame_ != 0 && ledInFrame_ + 1 >= now;
}

bool FormationFollower::available() const {
    if (!isActiveAndEnabled()) return false;
    if (const Health* h = gameObject().getComponent<Health>(); h && !h->alive()) return false;
    if (const SoldierAI* ai = gameObject().getComponent<SoldierAI>(); ai && ai->engaged()) return false;
    return true;
}

void FormationFollower::keepSlot(const SquadCaptain& captain) {
    if (!available() || &captain.gameObject() == &gameObject()) return;
    ledInFrame_ = world().time().frameCount;
    float step = moveSpeed * static_cast<float>(world().time().deltaTime);
    if (stepToward(gameObject(), slotPosition(captain), step, arriveDistance, true))
        transform().setRotation(engine::Quat::euler(0, yawOf(captain.transform().forward()), 0));
}

}  // namespace squad
