// shot_effects.h: what each of the player's shots leaves behind and sounds like: a streak of
// light toward where it went, a flash of light on the surroundings, smoke at the muzzle, a spent
// case thrown from the gun, and where it struck, a mark with dust, sparks or splinters by what
// the surface is made of, or a small puff on a soldier.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/fps/particle_pool.h"

namespace engine {
class DirectionalLight;
class GameObject;
}  // namespace engine

namespace fps {

class Weapons;
struct Shot;

// What a shot's impact throws up.
enum class ImpactEffect { None, SandDust, ConcreteDust, Sparks, Splinters, HitPuff };
ImpactEffect impactEffectOf(const Shot& shot);

// On the player's root, next to Weapons. Every effect comes from a fixed pool made at start and
// reused oldest first, so a long firefight never grows the scene. Scaled time.
class ShotEffects : public engine::Behaviour<ShotEffects> {
public:
    static constexpr std::string_view kClassName = "ShotEffects";

    // The budgets: objects made at start, never more.
    static constexpr int kTracerPool = 8;
    static constexpr int kMarkPool = 24;
    static constexpr int kDebrisPool = 64;  // dust, sparks, splinters and hit puffs
    static constexpr int kSmokePool = 12;
    static constexpr int kCasingPool = 16;  // a second of the fastest gun's cases
    float tracerTime = 0.15f;               // seconds a streak takes to fade
    float markTime = 2.0f;                  // seconds a mark takes to fade
    float missLength = 60.0f;               // metres a streak reaches when the shot hit nothing
    float casingLife = 1.2f;                // seconds a spent case is seen, the last of them lying where it fell
    // Added to the scene's ambient light for the one frame a shot is fired in.
    engine::Color flashLight{0.22f, 0.16f, 0.07f, 1};

    void onStart() override;
    void onUpdate() override;

    // The tracers and marks in use at the graphics setting's effect share (the pools' own counts
    // are in debris(), smoke() and casings()).
    int tracersInUse() const { return tracersInUse_; }
    int marksInUse() const { return marksInUse_; }

    // The pooled objects, for tests: shown ones are in use.
    const std::vector<engine::GameObject*>& tracers() const { return tracers_; }
    const std::vector<engine::GameObject*>& marks() const { return marks_; }
    const ParticlePool& debris() const { return debris_; }
    const ParticlePool& smoke() const { return smoke_; }
    const ParticlePool& casings() const { return casings_; }
    ImpactEffect lastImpact() const { return lastImpact_; }
    // The clip a gun's shot plays.
    static std::string shotClip(int gun);

private:
    struct Fading {
        double startedAt = -1;
        engine::Vec3 size{};
    };
    void placeTracer(engine::Vec3 from, engine::Vec3 to);
    void placeMark(engine::Vec3 point, engine::Vec3 normal);
    void throwDebris(const Shot& shot, ImpactEffect effect, double now);
    void throwCasing(int gun, double now);
    void lightUp();
    void restoreLight();
    // Only the world's effect share of each pool takes new effects; the rest go dark.
    void followShare();
    engine::GameObject* heldModel() const;
    engine::Vec3 muzzle(engine::Vec3 fallback) const;
    static void fade(engine::GameObject& o, Fading& f, double now, float length);

    std::vector<engine::GameObject*> tracers_;
    std::vector<engine::GameObject*> marks_;
    std::vector<Fading> tracerFades_;
    std::vector<Fading> markFades_;
    ParticlePool debris_;
    ParticlePool smoke_;
    ParticlePool casings_;
    std::size_t nextTracer_ = 0;
    std::size_t nextMark_ = 0;
    float share_ = -1;  // the effect share the pools were last cut to
    int tracersInUse_ = 0;
    int marksInUse_ = 0;
    int shotsSeen_ = 0;
    int dryFiresSeen_ = 0;
    bool reloadSeen_ = false;
    ImpactEffect lastImpact_ = ImpactEffect::None;
    // Its own draws, so the looks of the effects never shift the world's random run.
    engine::Random scatter_{23};
    // The light brightened for the shot's frame and what its ambient was before.
    engine::DirectionalLight* litLight_ = nullptr;
    engine::Color litAmbient_{};
    engine::Color ambientBefore_{};
};

}  // namespace fps
