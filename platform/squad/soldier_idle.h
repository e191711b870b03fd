// soldier_idle.h: a standing figure that is alive: he breathes and looks around now and then.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace squad {

// Turns the spine a little with each breath (the chest rising) and, every few seconds, turns
// the head to a new side and back, easing in and out. On unscaled time, so a menu behind a
// paused world still breathes.
class SoldierIdle : public engine::Behaviour<SoldierIdle> {
public:
    static constexpr std::string_view kClassName = "SoldierIdle";

    float breathSeconds = 4.0f;    // one breath in and out
    float breathDegrees = 2.5f;    // chest rise, as the spine's lean back
    float lookSeconds = 3.5f;      // between one glance and the next
    float lookDegrees = 35.0f;     // the widest glance to a side
    float lookTurnSeconds = 0.8f;  // to turn the head onto a glance

    engine::WeakRef<engine::GameObject> spine;
    engine::WeakRef<engine::GameObject> neck;

    float breath() const;  // -1 breathed out .. 1 in
    float lookDegreesNow() const { return look_; }

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Quat spineRest_{}, neckRest_{};
    double time_ = 0;
    float look_ = 0;
    float lookFrom_ = 0, lookTo_ = 0;
    double lookStarted_ = 0;
    int glance_ = 0;
};

}  // namespace squad
