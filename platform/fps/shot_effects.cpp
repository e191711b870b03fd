// shot_effects.cpp: the pools and the per-shot bookkeeping. A streak or a mark is a shape whose
// size shrinks to nothing over its time; debris, smoke and cases are particles; at the end each
// object is hidden and waits to be reused.
#include "platform/fps/shot_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_motion.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/surface.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace {

using engine::Vec3;
using engine::palette::rgb;

// Indexed by gun number, so the order has to match the gun table. An entry left out would be a
// null pointer, which shotClip() would then turn into a std::string.
constexpr const char* kShotClips[kGunCount] = {"shot_pistol",        "shot_magnum",      "shot_smg",
                                               "shot_assault_rifle", "shot_machine_gun", "shot_sniper_rifle"};
constexpr float kTracerWidth = 0.018f;
constexpr float kMarkSize = 0.16f;
// Above the surface, so the mark is not lost inside the wall it sits on.
constexpr float kMarkLift = 0.01f;
// Positive gravity pulls a particle down; the dust and the muzzle smoke use small negative values
// instead, so they drift up.
constexpr float kGravity = 9.8f;

// Makes one pool object, hidden until a shot needs it. The shape stays at the renderer's default,
// so a caller that wants another one sets it afterwards, as onStart() does for the marks.
engine::GameObject& pooled(engine::Scene& scene, std::string name, engine::Color color, bool emissive) {
    engine::GameObject& o = scene.create(std::move(name));
    auto& mesh = o.addComponent<engine::MeshRenderer>();
    mesh.material.color = color;
    mesh.material.emissive = emissive;
    mesh.castsShadow = false;
    o.hide();
    return o;
}

// Any direction, evenly enough for a handful of bits: each axis between -1 and 1.
Vec3 scatter(engine::Random& r) { return {r.value() * 2 - 1, r.value() * 2 - 1, r.value() * 2 - 1}; }

}  // namespace

// The order of the tests matters: a shot that did damage gives the hit puff whatever its target is
// made of, and the surface is looked up only for hits that did none.
ImpactEffect impactEffectOf(const Shot& shot) {
    if (!shot.hit) return ImpactEffect::None;
    if (shot.damaged) return ImpactEffect::HitPuff;
    switch (surfaceOf(shot.target.get())) {
        case SurfaceKind::Concrete:
            return ImpactEffect::ConcreteDust;
        case SurfaceKind::Metal:
            return ImpactEffect::Sparks;
        case SurfaceKind::Wood:
            return ImpactEffect::Splinters;
        case SurfaceKind::Sand:
            break;
    }
    // Sand and a surface kind without a case of its own both end here, so a kind added later
    // throws sand dust until it gets a case.
    return ImpactEffect::SandDust;
}

std::string ShotEffects::shotClip(int gun) { return kShotClips[clampGunIndex(gun)]; }

// Builds the pools first, then the fade records, then applies the effect share, which needs both:
// followShare() takes its slot counts from the pool sizes and clears the records of the slots it
// leaves out.
void ShotEffects::onStart() {
    engine::Scene& scene = gameObject().scene();
    for (int i = 0; i < kTracerPool; ++i) tracers_.push_back(&pooled(scene, "shotTracer", rgb(255, 232, 160), true));
    for (int i = 0; i < kMarkPool; ++i) {
        engine::GameObject& mark = pooled(scene, "shotMark", rgb(40, 36, 32), false);
        mark.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Box;
        marks_.push_back(&mark);
    }
    debris_.create(scene, "shotDebris", kDebrisPool);
    smoke_.create(scene, "shotSmoke", kSmokePool);
    casings_.create(scene, "shotCasing", kCasingPool);
    // Record i belongs to object i, so these lists must stay as long as the object lists. A
    // default record has startedAt -1, which marks the slot as idle.
    tracerFades_.assign(tracers_.size(), {});
    markFades_.assign(marks_.size(), {});
    followShare();
    // Start from the weapons' present counts, or shots and dry fires made before this component
    // started would set off effects on the first update.
    if (const Weapons* weapons = gameObject().getComponent<Weapons>()) {
        shotsSeen_ = weapons->shotsFired();
        dryFiresSeen_ = weapons->dryFires();
    }
}

// The first active child under the GunMotion object counts as the gun in hand. The result is null
// when there is no such object or when its models are all hidden, so callers have to check it.
engine::GameObject* ShotEffects::heldModel() const {
    if (const GunMotion* view = gameObject().getComponentInChildren<GunMotion>())
        for (engine::GameObject* model : view->gameObject().children())
            if (model->activeInHierarchy()) return model;
    return nullptr;
}

engine::Vec3 ShotEffects::muzzle(engine::Vec3 fallback) const {
    // The shown gun's flash sits at its muzzle; a streak from the eye would be a dot on screen.
    if (engine::GameObject* model = heldModel())
        if (engine::GameObject* flash = model->findChild(kMuzzleFlashName)) return flash->transform().position();
    return fallback;
}

// Stretches one object between the two points: centred halfway, its Z axis turned along the line
// and its Z size set to the distance. From (0,0,0) to (0,0,10) the centre is (0,0,5) and the Z
// size 10.
void ShotEffects::placeTracer(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 along = to - from;
    const float length = along.length();
    // A streak under 5 cm is skipped, which also keeps the division by length below away from
    // zero. The second test keeps the modulo from dividing by zero when the share leaves no slots.
    if (length < 0.05f || tracersInUse_ <= 0) return;
    // Slots are taken in turn, so the one reused is the oldest. The modulo is taken here as well
    // because the share may have dropped since the index was stored: a stored 7 with 4 slots in
    // use gives slot 3, and the next is 0.
    const std::size_t i = nextTracer_ % static_cast<std::size_t>(tracersInUse_);
    nextTracer_ = (i + 1) % static_cast<std::size_t>(tracersInUse_);
    engine::GameObject& t = *tracers_[i];
    t.transform().setLocalPosition(from + along * 0.5f);
    t.transform().setLocalRotation(engine::Quat::lookRotation(along / length));
    // Overwriting the record restarts the fade even if the slot was still showing. It keeps the
    // full size because fade() works from that, not from the already shrunken mesh.
    tracerFades_[i] = {world().time().time, {kTracerWidth, kTracerWidth, length}};
    t.getComponent<engine::MeshRenderer>()->size = tracerFades_[i].size;
    t.show();
}

void ShotEffects::placeMark(engine::Vec3 point, engine::Vec3 normal) {
    if (marksInUse_ <= 0) return;
    // A normal too short to normalize is replaced by straight up, so the mark still gets a valid
    // direction.
    const engine::Vec3 n = normal.lengthSquared() > 1e-6f ? normal.normalized() : engine::Vec3{0, 1, 0};
    const std::size_t i = nextMark_ % static_cast<std::size_t>(marksInUse_);
    nextMark_ = (i + 1) % static_cast<std::size_t>(marksInUse_);
    engine::GameObject& m = *marks_[i];
    m.transform().setLocalPosition(point + n * kMarkLift);
    // Flat against the surface: the thin axis (Z) along the normal.
    const engine::Vec3 up = std::abs(n.y) > 0.9f ? engine::Vec3{0, 0, 1} : engine::Vec3{0, 1, 0};
    // The up vector must not run along the normal, or the rotation is undefined. On a floor n is
    // (0,1,0), so Z serves as up; on a wall Y does.
    m.transform().setLocalRotation(engine::Quat::lookRotation(n, up));
    markFades_[i] = {world().time().time, {kMarkSize, kMarkSize, 0.004f}};
    m.getComponent<engine::MeshRenderer>()->size = markFades_[i].size;
    m.show();
}

// Launches the particles for one impact, all starting about 4 cm off the surface. Metal is the
// costliest case with 8 sparks and a puff, so seven such hits fill 63 of the 64 debris slots at
// full share.
void ShotEffects::throwDebris(const Shot& shot, ImpactEffect effect, double now) {
    engine::Random& r = scatter_;
    const Vec3 n = shot.normal.lengthSquared() > 1e-6f ? shot.normal.normalized() : Vec3{0, 1, 0};
    const Vec3 from = shot.point + n * 0.04f;
    // `grow` multiplies the size over the puff's life: 0.08 with a grow of 3 ends at 0.24. Life
    // varies by a fifth either way, so 0.5 s becomes 0.4 to 0.6 s.
    auto puff = [&](engine::Color c, float size, float grow, float speed, float life) {
        ParticleLaunch p;
        p.at = from + scatter(r) * (size * 0.3f);
        p.velocity = n * speed + scatter(r) * (speed * 0.6f) - shot.direction * 0.2f;
        p.life = life * (0.8f + 0.4f * r.value());
        p.gravity = -0.3f;  // warm dust lifts a little as it spreads
        p.drag = 3;
        p.color = c;
        p.size = Vec3{1, 1, 1} * size;
        p.endSize = Vec3{1, 1, 1} * (size * grow);
        p.fadeOut = true;
        debris_.launch(p, now);
    };
    // Solid bits leave mainly along the normal, at 0.6 to 1.2 times `speed` before the sideways
    // scatter. `streak` is for sparks: they line up with their flight, slow down sooner and shrink
    // to 0.3 of their size instead of half.
    auto bits = [&](int count, engine::Color c, bool glowing, Vec3 size, float speed, float life, bool streak) {
        for (int k = 0; k < count; ++k) {
            ParticleLaunch p;
            p.at = from;
            p.velocity = (n * (0.6f + 0.6f * r.value()) + scatter(r) * 0.7f) * speed;
            p.spin = scatter(r) * 720;
            p.life = life * (0.7f + 0.6f * r.value());
            p.gravity = kGravity;
            p.drag = streak ? 1.5f : 0.5f;
            p.shape = engine::MeshShape::Box;
            p.color = c;
            p.emissive = glowing;
            p.size = size;
            p.endSize = streak ? Vec3{size.x * 0.3f, size.y * 0.3f, size.z * 0.3f} : size * 0.5f;
            p.keepSize = streak ? 0 : 0.5f;
            p.alongFlight = streak;
            debris_.launch(p, now);
        }
    };
    switch (effect) {
        case ImpactEffect::SandDust:
        case ImpactEffect::ConcreteDust: {
            const bool sand = effect == ImpactEffect::SandDust;
            const engine::Color dust = sand ? rgb(204, 184, 144, 0.6f) : rgb(180, 176, 168, 0.6f);
            for (int k = 0; k < 4; ++k) puff(dust, 0.08f, 3.0f, 1.0f, 0.5f);
            bits(3, sand ? rgb(150, 128, 92) : rgb(128, 124, 118), false, {0.035f, 0.035f, 0.035f}, 2.5f, 0.45f, false);
            break;
        }
        case ImpactEffect::Sparks:
            bits(8, rgb(255, 214, 130), true, {0.012f, 0.012f, 0.14f}, 4.0f, 0.25f, true);
            puff(rgb(120, 120, 124, 0.6f), 0.06f, 3, 0.6f, 0.4f);
            break;
        case ImpactEffect::Splinters:
            bits(7, rgb(196, 146, 92), false, {0.02f, 0.02f, 0.09f}, 2.8f, 0.6f, false);  // fresh wood is pale
            puff(rgb(190, 160, 120, 0.6f), 0.07f, 3, 0.7f, 0.5f);
            break;
        case ImpactEffect::HitPuff:
            for (int k = 0; k < 3; ++k) puff(rgb(112, 40, 34, 0.8f), 0.07f, 3, 0.7f, 0.35f);
            break;
        case ImpactEffect::None:
            break;
    }
}

// Throws one case from the held model's eject port, so it needs the model that is showing now;
// `gun` only picks the length of the case.
void ShotEffects::throwCasing(int gun, double now) {
    engine::GameObject* model = heldModel();
    engine::GameObject* port = model ? model->findChild(kEjectPortName) : nullptr;
    if (!port) return;  // the revolver keeps its cases; a hidden gun throws none
    const engine::Transform& at = port->transform();
    // The launch velocity is written in the port's own axes and turned by this into world space,
    // so cases leave to the gun's right whichever way the player faces.
    const engine::Quat turn = at.rotation();
    engine::Random& r = scatter_;
    ParticleLaunch p;
    p.at = at.position();
    // Out to the right, up and a little back, as an ejector flicks it.
    p.velocity = turn * Vec3{1.6f + 0.4f * r.value(), 1.3f + 0.4f * r.value(), -0.3f + 0.3f * r.value()};
    p.spin = Vec3{900, 300, 600} * (0.8f + 0.4f * r.value());
    p.life = casingLife;
    p.gravity = kGravity;
    p.shape = engine::MeshShape::Cylinder;
    p.color = gunMaterial(GunFinish::Brass).color;
    // Pistol and SMG cases are short; the rifles' are long.
    const float length = gun == 0 || gun == 2 ? 0.018f : 0.032f;
    p.size = {0.008f, length, 0.008f};
    p.endSize = {0, 0, 0};
    p.keepSize = 0.8f;
    // The floor height is measured once, straight below the port at launch, and not along the
    // case's path. With nothing hit within 4 m, p.floor keeps its default.
    engine::RaycastHit ground;
    if (world().physics().raycast(p.at, {0, -1, 0}, 4, ground, engine::kAllLayers, &gameObject()))
        p.floor = ground.point.y;
    casings_.launch(p, now);
}

void ShotEffects::lightUp() {
    // The renderer has one light, so the flash lights the surroundings by lifting the scene's
    // ambient for the shot's frame, warm like the flash.
    restoreLight();
    engine::DirectionalLight* light = engine::activeLight(world());
    if (!light) return;
    ambientBefore_ = light->ambient;
    // Each channel stops at 1: a red of 0.9 plus 0.22 gives 1.0. Alpha is left as it was.
    light->ambient = {std::min(1.0f, ambientBefore_.r + flashLight.r), std::min(1.0f, ambientBefore_.g + flashLight.g),
                      std::min(1.0f, ambientBefore_.b + flashLight.b), ambientBefore_.a};
    litLight_ = light;
    // Kept after the clamping, so restoreLight() can compare for exact equality and tell whether
    // something else has changed the ambient.
    litAmbient_ = light->ambient;
}

void ShotEffects::restoreLight() {
    // Only the very light that was brightened, and only if nothing else has set it since.
    if (litLight_ && engine::activeLight(world()) == litLight_ && litLight_->ambient == litAmbient_)
        litLight_->ambient = ambientBefore_;
    // Cleared even when nothing was restored, so a value set elsewhere stays and a second call
    // does nothing.
    litLight_ = nullptr;
}

// Shrinks one object by its age and frees its slot at the end. With a tracer time of 0.15 s, at
// 0.05 s a third has passed, so the width goes from 0.018 to 0.012. A length of zero or less ends
// the effect at once.
void ShotEffects::fade(engine::GameObject& o, Fading& f, double now, float length) {
    if (f.startedAt < 0) return;
    const float t = length > 0 ? static_cast<float>((now - f.startedAt) / length) : 1.0f;
    if (t >= 1) {
        f.startedAt = -1;
        o.hide();
        return;
    }
    // A tracer thins, a mark shrinks; both keep their length along the shot.
    const float left = 1 - t;
    o.getComponent<engine::MeshRenderer>()->size = {f.size.x * left, f.size.y * left, f.size.z};
}

// Runs every update but does its work only when the share changes. share_ starts at -1, so the
// first call from onStart() goes through for an ordinary share.
void ShotEffects::followShare() {
    const float share = world().renderQuality().effectShare;
    if (share == share_) return;
    share_ = share;
    tracersInUse_ = sharedSlots(static_cast<int>(tracers_.size()), share);
    marksInUse_ = sharedSlots(static_cast<int>(marks_.size()), share);
    // Hides the slots beyond the new count and marks them idle, since they would otherwise finish
    // their fade on screen. If the share rises again they come back empty.
    auto darken = [](std::vector<engine::GameObject*>& objects, std::vector<Fading>& fades, int inUse) {
        for (std::size_t i = static_cast<std::size_t>(inUse); i < objects.size(); ++i) {
            fades[i].startedAt = -1;
            objects[i]->hide();
        }
    };
    darken(tracers_, tracerFades_, tracersInUse_);
    darken(marks_, markFades_, marksInUse_);
    for (ParticlePool* pool : {&debris_, &smoke_, &casings_}) pool->setInUse(sharedSlots(pool->size(), share));
}

// Finds new shots, dry fires and reloads by comparing the weapons' state with what was seen last
// time. The light is restored before a new shot is looked for, so a flash lasts from one update to
// the next. Fading and particles run last, and also without a Weapons component.
void ShotEffects::onUpdate() {
    followShare();
    Weapons* weapons = gameObject().getComponent<Weapons>();
    const double now = world().time().time;
    const float dt = static_cast<float>(world().time().deltaTime);
    engine::AudioSystem& audio = world().audio();
    restoreLight();
    if (weapons) {
        // Only a change in the count matters, not its size: going from 5 to 7 plays one set of
        // effects, taken from lastShot().
        if (weapons->shotsFired() != shotsSeen_) {
            shotsSeen_ = weapons->shotsFired();
            if (const auto& shot = weapons->lastShot()) {
                audio.playOneShot(shotClip(shot->gun), 1.0f);
                // A miss has no end point, so the streak stops at missLength or the gun's range,
                // whichever is shorter: with 60 m set, a range of 40 gives 40 and a range of 200
                // gives 60.
                const engine::Vec3 end =
                    shot->hit ? shot->point
                              : shot->origin + shot->direction * std::min(missLength, gunSpec(shot->gun).range);
                const engine::Vec3 from = muzzle(shot->origin);
                placeTracer(from, end);
                lightUp();
                ParticleLaunch wisp;
                engine::Random& r = scatter_;
                wisp.at = from + shot->direction * 0.05f;
                wisp.velocity = shot->direction * 0.5f + Vec3{0, 0.2f, 0} + scatter(r) * 0.08f;
                wisp.life = 0.9f;
                wisp.gravity = -0.25f;
                wisp.drag = 2.5f;
                wisp.color = rgb(210, 210, 206, 0.3f);
                wisp.size = {0.03f, 0.03f, 0.03f};
                wisp.endSize = {0.2f, 0.2f, 0.2f};
                wisp.fadeOut = true;
                smoke_.launch(wisp, now);
                throwCasing(shot->gun, now);
                lastImpact_ = impactEffectOf(*shot);
                throwDebris(*shot, lastImpact_, now);
                // Damage is tested first, so a target that was hurt gets the hit sound and no
                // mark; marks go only on hits that did no damage.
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
        // Plays only on the change from not reloading to reloading; without reloadSeen_ the clip
        // would start again every frame of the reload.
        if (weapons->reloading() && !reloadSeen_) audio.playOneShot("reload", 0.9f);
        reloadSeen_ = weapons->reloading();
    }
    // Runs after the new effects are placed, with the same `now`, so a fresh streak or mark has
    // age zero and keeps its full size for this frame.
    for (std::size_t i = 0; i < tracers_.size(); ++i) fade(*tracers_[i], tracerFades_[i], now, tracerTime);
    for (std::size_t i = 0; i < marks_.size(); ++i) fade(*marks_[i], markFades_[i], now, markTime);
    debris_.update(now, dt);
    smoke_.update(now, dt);
    casings_.update(now, dt);
}

}  // namespace fps
