// shot_effects.h: what each of the player's shots leaves behind and sounds like: a streak of
// light toward where it went, a scorch where it struck a wall or the ground, and its sounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace fps {

class Weapons;

// On the player's root, next to Weapons. The streaks and marks come from fixed pools made at
// start and reused oldest first, so a long firefight never grows the scene. Scaled time.
class ShotEffects : public engine::Behaviour<ShotEffects> {
public:
    static constexpr std::string_view kClassName = "ShotEffects";

    static constexpr int kTracerPool = 8;
    static constexpr int kMarkPool = 24;
    float tracerTime = 0.15f;  // seconds a streak takes to fade
    float markTime = 2.0f;     // seconds a mark takes to fade
    float missLength = 60.0f;  // metres a streak reaches when the shot hit nothing

    void onStart() override;
    void onUpdate() override;

    // The pooled objects, for tests: shown ones are in use.
    const std::vector<engine::GameObject*>& tracers() const { return tracers_; }
    const std::vector<engine::GameObject*>& marks() const { return marks_; }
    // The clip a gun's shot plays.
    static std::string shotClip(int gun);

private:
    struct Fading {
        double startedAt = -1;
        engine::Vec3 size{};
    };
    void placeTracer(engine::Vec3 from, engine::Vec3 to);
    void placeMark(engine::Vec3 point, engine::Vec3 normal);
    engine::Vec3 muzzle(engine::Vec3 fallback) const;
    static void fade(engine::GameObject& o, Fading& f, double now, float length);

    std::vector<engine::GameObject*> tracers_;
    std::vector<engine::GameObject*> marks_;
    std::vector<Fading> tracerFades_;
    std::vector<Fading> markFades_;
    std::size_t nextTracer_ = 0;
    std::size_t nextMark_ = 0;
    int shotsSeen_ = 0;
    int dryFiresSeen_ = 0;
    bool reloadSeen_ = false;
};

}  // namespace fps
