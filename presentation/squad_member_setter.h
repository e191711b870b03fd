// squad_member_setter.h: hands a squad captain its members when the scene creates it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/squad/formation_follower.h"
#include "platform/squad/squad_captain.h"

namespace presentation {

// Works on creation only: `captain` gets `squadMembers` as its list of squad members,
// replacing whatever list it had. No captain, no change.
class SquadMemberSetter : public engine::Behaviour<SquadMemberSetter> {
public:
    static constexpr std::string_view kClassName = "SquadMemberSetter";

    engine::WeakRef<squad::SquadCaptain> captain;
    std::vector<engine::WeakRef<squad::FormationFollower>> squadMembers;

    void onCreate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace presentation
