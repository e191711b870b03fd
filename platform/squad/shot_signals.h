// shot_signals.h: what a soldier shows the player of its fire, so no hit comes unannounced: a
// glowing aim line from the muzzle toward the player while it takes aim, and a tracer along
// each shot to where it went.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace squad {

class SoldierAI;
class SoldierGun;

// Sits on the soldier's root. Its two lines are thin glowing boxes made with the template and
// hidden until needed, so showing them costs no allocation: the aim line stands while the AI
// warns (SoldierAI::warning()), from the muzzle to `aimLineShortOf` metres before the player's
// last known aim point; a tracer shows for `tracerSeconds` after each shot, from the muzzle to
// what the shot struck (or its full range). On scaled time: a paused world holds them.
// It has no frame step of its own: the soldier's pose, which runs every frame anyway, calls
// step(), so each soldier pays for one frame call, not two.
class ShotSignals : public engine::Behaviour<ShotSignals> {
public:
    static constexpr std::string_view kClassName = "ShotSignals";

    float tracerSeconds = 0.1f;
    float tracerWidth = 0.03f;
    float aimLineWidth = 0.015f;
    float aimLineShortOf = 1.5f;

    engine::WeakRef<SoldierAI> ai;
    engine::WeakRef<SoldierGun> gun;
    engine::WeakRef<engine::GameObject> muzzle;
    engine::WeakRef<engine::GameObject> aimLine;
    engine::WeakRef<engine::GameObject> tracer;

    bool aimLineShown() const;
    bool tracerShown() const;

    void onStart() override;
    void step();
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Vec3 muzzlePosition() const;

    double tracerUntil_ = -1;
    bool tracerUp_ = false;
    bool lineUp_ = false;
    int shotsSeen_ = 0;
    engine::Vec3 tracerTo_{};
};

// Names of the two lines the template builds under the root.
namespace signals {
inline constexpr std::string_view kAimLine = "shotAimLine";
inline constexpr std::string_view kTracer = "shotTracer";
}  // namespace signals

// Places `line` (a box along its local Z) from `from` to `to` with the given width; false, and
// nothing moved, for a line too short to see.
bool placeLine(engine::GameObject& line, engine::Vec3 from, engine::Vec3 to, float width);

}  // namespace squad
