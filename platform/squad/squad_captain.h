// squad_captain.h: a soldier that leads a squad; its members keep their formation slots.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace squad {

class FormationFollower;

// Sits on the captain soldier's root. While it leads (it lives, it is neither fighting nor
// searching, and the squad AI is on), every frame each member still listed walks toward its
// slot. Members are held weakly: a member that is gone is skipped.
class SquadCaptain : public engine::Behaviour<SquadCaptain> {
public:
    static constexpr std::string_view kClassName = "SquadCaptain";

    std::vector<engine::WeakRef<FormationFollower>> squadMembers;

    // Replaces the whole list.
    void setSquadMembers(std::vector<engine::WeakRef<FormationFollower>> members) { squadMembers = std::move(members); }
    bool leading() const;

    // Slot `index` of a wedge behind the captain, in the captain's space: pairs left and right,
    // each pair one `spacing` further back and out.
    static engine::Vec3 wedgeSlot(std::size_t index, float spacing);
    // Gives the listed members wedge slots in list order.
    void arrangeWedge(float spacing = 2.5f);

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace squad
