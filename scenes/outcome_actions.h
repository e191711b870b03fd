// outcome_actions.h: on the results screen the main action depends on how the mission ended:
// after a win it is Next, after a death or the clock running out it is Restart. This view gives
// the action of the outcome on show the primary look (and Enter), the others the secondary one.
// An outcome may name several actions, best first: the first one that can be pressed is its
// main one (after the last level is won Next is off, so Restart is).
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/ui.h"

namespace scenes {

class OutcomeActions : public engine::Behaviour<OutcomeActions> {
public:
    static constexpr std::string_view kClassName = "OutcomeActions";

    struct Rule {
        engine::WeakRef<engine::GameObject> outcome;  // the outcome's panel
        engine::WeakRef<engine::Button> action;       // its main action
    };
    std::vector<Rule> rules;  // in order of preference within an outcome

    void onUpdate() override;
};

}  // namespace scenes
