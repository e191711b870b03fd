// damage_feedback.cpp: both components look the player up by tag every frame, so they keep
// working across a revive or a rebuilt player.
#include "presentation/damage_feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/sound_mixer.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/weapons.h"

namespace presentation {

namespace {
// Turns two running counters, shots fired and hits taken, into short-lived HUD signals. Each
// update compares the player's counter with the last value seen; a difference stamps a time, and
// what is drawn follows from that stamp and the clock alone. So a signal already showing still
// runs out when no player is found.
engine::GameObject* player(engine::World& world) {
    auto found = world.findWithTag(fps::kPlayerTag);
    return found.empty() ? nullptr : found.front();
}
}  // namespace

void HitMarker::listSceneFields(engine::SceneFields& fields) const { fields.add("marker", marker); }

void HitMarker::onUpdate() {
    const double now = world().time().time;
    engine::GameObject* p = player(world());
    if (const fps::Weapons* guns = p ? p->getComponent<fps::Weapons>() : nullptr) {
        // The first count seen is only adopted, so shots fired before this component began
        // watching raise no marker.
        if (shotsSeen_ < 0) shotsSeen_ = guns->shotsFired();
        if (guns->shotsFired() != shotsSeen_) {
            shotsSeen_ = guns->shotsFired();
            if (guns->lastShot() && guns->lastShot()->damaged) hideAt_ = now + showTime;
        }
    }
    const bool show = now < hideAt_;
    if (marker->activeSelf() != show) marker->setActive(show);
}

HurtSide sideOfAngle(float clockwiseDegrees) {
    // The inner fmod keeps the sign of its input, so adding 360 and wrapping again brings
    // negatives into range: -90 becomes 270, which is Left.
    const float a = std::fmod(std::fmod(clockwiseDegrees, 360.0f) + 360.0f, 360.0f);
    if (a < 45 || a >= 315) return HurtSide::Front;
    if (a < 135) return HurtSide::Right;
    if (a < 225) return HurtSide::Back;
    return HurtSide::Left;
}

void DamageFlash::listSceneFields(engine::SceneFields& fields) const {
    fields.add("flash", flash);
    fields.addEach("hints", hints, hints.size());
}

void DamageFlash::onUpdate() {
    const double now = world().time().time;
    engine::GameObject* p = player(world());
    if (const auto* health = p ? p->getComponent<fps::PlayerDamageHandler>() : nullptr) {
        if (hitsSeen_ < 0) hitsSeen_ = health->hitsTaken();
        if (health->hitsTaken() != hitsSeen_) {
            hitsSeen_ = health->hitsTaken();
            hitAt_ = now;
            const fps::HitInfo& hit = health->lastHit();
            const fps::PlayerCamera* eye = p->getComponentInChildren<fps::PlayerCamera>();
            const engine::Transform& view = eye ? eye->transform() : p->transform();
            // From the shooter when known, else back along the shot's path.
            const engine::Vec3 from =
                hit.source ? hit.source->transform().position() : hit.point - hit.direction * 10.0f;
            side_ = sideOfAngle(engine::placeSound({view.position(), view.rotation()}, from).angle);
        }
    }
    // With the default fade of 0.6, a hit 0.3 seconds ago gives t = 0.5 and alpha 0.175. A fade
    // time of zero or less skips the division and shows no flash.
    const float t = fadeTime > 0 ? static_cast<float>((now - hitAt_) / fadeTime) : 1.0f;
    const float strength = std::clamp(1.0f - t, 0.0f, 1.0f);
    flash->color.a = peakAlpha * strength;
    flash->gameObject().setActive(strength > 0);
    // The hints must stay in HurtSide order, because the side's numeric value is the index: Back
    // is 2 and shows hints[2].
    for (std::size_t i = 0; i < hints.size(); ++i)
        hints[i]->setActive(strength > 0 && static_cast<std::size_t>(side_) == i);
}

}  // namespace presentation
