// shot_effects.cpp: the pools and the per-shot bookkeeping. Every effect is a shape whose size
// shrinks to nothing over its time; at the end the object is hidden and waits to be reused.
#include "platform/fps/shot_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/fps/gun_motion.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace {

// Turns changes in the counters of Weapons into sounds, streaks and marks. onStart() fills two
// pools with hidden objects and takes the current counts as already seen; onUpdate() compares them
// each frame, draws the last shot when the count moved, then ages both pools. Each pool runs side
// by side with a list of fades under the same index, and a next index walks round it. The clips
// here are looked up by gun index, so their order matters.
constexpr const char* kShotClips[kGunCount] = {"shot_pistol",        "shot_magnum",      "shot_smg",
                                               "shot_assault_rifle", "shot_machine_gun", "shot_sniper_rifle"};
constexpr float kTracerWidth = 0.018f;
constexpr float kMarkSize = 0.16f;
// Above the surface, so the mark is not lost inside the wall it sits on.
constexpr float kMarkLift = 0.01f;

engine::GameObject& pooled(engine::Scene& scene, std::string name, engine::Color color, bool emissive) {
    engine::GameObject& o = scene.create(std::move(name));
    auto& mesh = o.addComponent<engine::MeshRenderer>();
    mesh.material.color = color;
    mesh.material.emissive = emissive;
    mesh.castsShadow = false;
    o.hide();
    return o;
}

}  // namespace

std::string ShotEffects::shotClip(int gun) { return kShotClips[clampGunIndex(gun)]; }

void ShotEffects::onStart() {
    engine::Scene& scene = gameObject().scene();
    for (int i = 0; i < kTracerPool; ++i)
        tracers_.push_back(&pooled(scene, "shotTracer", engine::palette::rgb(255, 232, 160), true));
    for (int i = 0; i < kMarkPool; ++i) {
        engine::GameObject& mark = pooled(scene, "shotMark", engine::palette::rgb(40, 36, 32), false);
        mark.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Box;
        marks_.push_back(&mark);
    }
    // One default entry per object, whose negative start marks it as idle.
    tracerFades_.assign(tracers_.size(), {});
    markFades_.assign(marks_.size(), {});
    if (const Weapons* weapons = gameObject().getComponent<Weapons>()) {
        shotsSeen_ = weapons->shotsFired();
        dryFiresSeen_ = weapons->dryFires();
    }
}

engine::Vec3 ShotEffects::muzzle(engine::Vec3 fallback) const {
    // The shown gun's flash sits at its muzzle; a streak from the eye would be a dot on screen.
    if (const GunMotion* view = gameObject().getComponentInChildren<GunMotion>())
        for (engine::GameObject* model : view->gameObject().children())
            if (model->activeInHierarchy())
                if (engine::GameObject* flash = model->findChild(kMuzzleFlashName))
                    return flash->transform().position();
    return fallback;
}

void ShotEffects::placeTracer(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 along = to - from;
    const float length = along.length();
    // A streak this short has hardly a direction, and at zero length the division below would
    // fail; the empty test also guards the modulo.
    if (length < 0.05f || tracers_.empty()) return;
    const std::size_t i = nextTracer_;
    // With 8 streaks the slots run 0 to 7 and back to 0; a ninth shot inside the fade time takes
    // over the oldest and restarts its fade.
    nextTracer_ = (nextTracer_ + 1) % tracers_.size();
    engine::GameObject& t = *tracers_[i];
    t.transform().setLocalPosition(from + along * 0.5f);
    t.transform().setLocalRotation(engine::Quat::lookRotation(along / length));
    tracerFades_[i] = {world().time().time, {kTracerWidth, kTracerWidth, length}};
    t.getComponent<engine::MeshRenderer>()->size = tracerFades_[i].size;
    t.show();
}

void ShotEffects::placeMark(engine::Vec3 point, engine::Vec3 normal) {
    if (marks_.empty()) return;
    const engine::Vec3 n = normal.lengthSquared() > 1e-6f ? normal.normalized() : engine::Vec3{0, 1, 0};
    const std::size_t i = nextMark_;
    nextMark_ = (nextMark_ + 1) % marks_.size();
    engine::GameObject& m = *marks_[i];
    m.transform().setLocalPosition(point + n * kMarkLift);
    // Flat against the surface: the thin axis (Z) along the normal.
    const engine::Vec3 up = std::abs(n.y) > 0.9f ? engine::Vec3{0, 0, 1} : engine::Vec3{0, 1, 0};
    // On floors and ceilings the normal runs along Y, and an up hint parallel to it would leave
    // the roll undefined, so Z takes its place.
    m.transform().setLocalRotation(engine::Quat::lookRotation(n, up));
    markFades_[i] = {world().time().time, {kMarkSize, kMarkSize, 0.004f}};
    m.getComponent<engine::MeshRenderer>()->size = markFades_[i].size;
    m.show();
}

void ShotEffects::fade(engine::GameObject& o, Fading& f, double now, float length) {
    if (f.startedAt < 0) return;
    // A time of zero or less ends the effect at once instead of dividing by it.
    const float t = length > 0 ? static_cast<float>((now - f.startedAt) / length) : 1.0f;
    if (t >= 1) {
        f.startedAt = -1;
        o.hide();
        return;
    }
    // A tracer thins, a mark shrinks; both keep their length along the shot.
    const float left = 1 - t;
    // Scaled from the stored size, not the current one, so the shrinking is linear: halfway
    // through, a 0.018 wide streak is 0.009 wide.
    o.getComponent<engine::MeshRenderer>()->size = {f.size.x * left, f.size.y * left, f.size.z};
}

void ShotEffects::onUpdate() {
    Weapons* weapons = gameObject().getComponent<Weapons>();
    const double now = world().time().time;
    engine::AudioSystem& audio = world().audio();
    if (weapons) {
        // However many shots fell since the last update, one is shown, the latest.
        if (weapons->shotsFired() != shotsSeen_) {
            shotsSeen_ = weapons->shotsFired();
            if (const auto& shot = weapons->lastShot()) {
                audio.playOneShot(shotClip(shot->gun), 1.0f);
                // A miss ends at the shorter of missLength and the gun's range: 60 and 40 give 40
                // metres.
                const engine::Vec3 end =
                    shot->hit ? shot->point
                              : shot->origin + shot->direction * std::min(missLength, gunSpec(shot->gun).range);
                placeTracer(muzzle(shot->origin), end);
                // No mark on a target that took damage: marks stay where they are put and would
                // hang in the air once it moved.
                if (shot->damaged) {
                    audio.playOneShotAt("soldier_hit", 0.8f, shot->point);
                } else if (shot->hit) {
                    audio.playOneShotAt("bullet_impact", 0.7f, shot->point);
                    placeMark(shot->point, shot->normal);
                }
            }
        }
        if (weapons->dryFires() != dryFiresSeen_) {
            dryFiresSeen_ = weapons->dryFires();
            audio.playOneShot("empty_click", 0.8f);
        }
        // Plays on the change from idle to reloading, not on every frame of it.
        if (weapons->reloading() && !reloadSeen_) audio.playOneShot("reload", 0.9f);
        reloadSeen_ = weapons->reloading();
    }
    // Outside the weapons test, so effects still run out if Weapons is gone. One placed this frame
    // has age zero and keeps its full size.
    for (std::size_t i = 0; i < tracers_.size(); ++i) fade(*tracers_[i], tracerFades_[i], now, tracerTime);
    for (std::size_t i = 0; i < marks_.size(); ++i) fade(*marks_[i], markFades_[i], now, markTime);
}

}  // namespace fps
