// soldier_idle.cpp: breath and glances on a standing figure.
#include "platform/squad/soldier_idle.h"

#include <cmath>

#include "platform/engine/world.h"

namespace squad {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// The sides he glances to, in turn: a fixed round rather than chance, so he never stares one
// way twice and a recorded menu looks the same every time.
constexpr float kGlances[] = {0.8f, 0.0f, -0.6f, -1.0f, 0.2f, 0.0f, 1.0f, -0.3f};
}  // namespace

float SoldierIdle::breath() const {
    return static_cast<float>(std::sin(kTwoPi * time_ / std::max(0.5, static_cast<double>(breathSeconds))));
}

void SoldierIdle::onStart() {
    if (engine::GameObject* s = spine.get()) spineRest_ = s->transform().localRotation();
    if (engine::GameObject* n = neck.get()) neckRest_ = n->transform().localRotation();
}

void SoldierIdle::onUpdate() {
    time_ += world().time().unscaledDeltaTime;
    if (time_ - lookStarted_ >= lookSeconds) {
        lookStarted_ = time_;
        lookFrom_ = look_;
        lookTo_ = lookDegrees * kGlances[static_cast<std::size_t>(glance_++) % std::size(kGlances)];
    }
    const float s = engine::clamp01(static_cast<float>((time_ - lookStarted_) / std::max(0.05f, lookTurnSeconds)));
    look_ = lookFrom_ + (lookTo_ - lookFrom_) * s * s * (3 - 2 * s);
    // Breathing in lifts the chest: the spine leans back a little and the head stays level.
    const float lean = -breathDegrees * 0.5f * (breath() + 1.0f);
    if (engine::GameObject* sp = spine.get())
        sp->transform().setLocalRotation(engine::Quat::euler(lean, 0, 0) * spineRest_);
    if (engine::GameObject* n = neck.get())
        n->transform().setLocalRotation(engine::Quat::euler(-lean, look_, 0) * neckRest_);
}

void SoldierIdle::remapReferences(const engine::CloneMap& map) {
    spine = map.map(spine);
    neck = map.map(neck);
}

}  // namespace squad
