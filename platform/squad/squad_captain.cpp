// squad_captain.cpp: leading the squad's members.
#include "platform/squad/squad_captain.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/squad/formation_follower.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/squad_settings.h"

namespace squad {

// Each frame the captain checks whether it may lead and, if so, has every member that still exists
// keep its slot. The slots are offsets that arrangeWedge stores on the members, so the list must
// be filled before that call, and members added later need it again. A captain without Health or
// SoldierAI passes those two checks.
bool SquadCaptain::leading() const {
    if (!isActiveAndEnabled() || !aiEnabled(world())) return false;
    if (const Health* h = gameObject().getComponent<Health>(); h && !h->alive()) return false;
    if (const SoldierAI* ai = gameObject().getComponent<SoldierAI>(); ai && ai->engaged()) return false;
    return true;
}

// Integer halving gives both members of a pair one rank: with spacing 2.5, index 2 yields {-5, 0,
// -5} and index 3 yields {5, 0, -5}.
engine::Vec3 SquadCaptain::wedgeSlot(std::size_t index, float spacing) {
    const std::size_t pair = index / 2;  // members stand in pairs, one each side
    const float rank = static_cast<float>(pair + 1);
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    return {side * spacing * rank, 0, -spacing * rank};
}

void SquadCaptain::arrangeWedge(float spacing) {
    // A member that is gone still uses up its index, so the others keep their places.
    for (std::size_t i = 0; i < squadMembers.size(); ++i)
        if (FormationFollower* m = squadMembers[i].get()) m->slotOffset = wedgeSlot(i, spacing);
}

void SquadCaptain::onUpdate() {
    if (!leading()) return;
    for (auto& member : squadMembers)
        if (FormationFollower* m = member.get()) m->keepSlot(*this);
}

void SquadCaptain::remapReferences(const engine::CloneMap& map) {
    for (auto& member : squadMembers) member = map.map(member);
}

}  // namespace squad
