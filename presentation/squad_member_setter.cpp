// squad_member_setter.cpp: the hand-over, on creation.
#include "presentation/squad_member_setter.h"

#include "platform/engine/game_object.h"

namespace presentation {

// Passes the member list to the captain once, at creation; remapReferences repoints both captain
// and members, so a clone refers to cloned objects.
void SquadMemberSetter::onCreate() {
    if (squad::SquadCaptain* c = captain.get()) c->setSquadMembers(squadMembers);
}

void SquadMemberSetter::remapReferences(const engine::CloneMap& map) {
    captain = map.map(captain);
    for (auto& member : squadMembers) member = map.map(member);
}

}  // namespace presentation
