// particle_pool.h: a fixed set of small shapes that fly, fall, grow or shrink and fade over a
// short life, for the debris, smoke and spent cases of shots. Made once; a launch takes a free
// slot, or the oldest one when all are in use, so a long firefight never grows the scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render_model.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace fps {

struct ParticleLaunch {
    engine::Vec3 at{};
    engine::Vec3 velocity{};  // metres per second
    engine::Vec3 spin{};      // degrees per second about each axis
    float life = 0.5f;        // seconds
    float gravity = 0;        // metres per second squared, downward; below 0 rises
    float drag = 0;           // share of the speed lost per second
    engine::MeshShape shape = engine::MeshShape::Sphere;
    engine::Color color = engine::Color::white();
    bool emissive = false;
    engine::Vec3 size{0.05f, 0.05f, 0.05f};     // at launch
    engine::Vec3 endSize{0.05f, 0.05f, 0.05f};  // at the end of its life
    float keepSize = 0;                         // share of the life it keeps its launch size before changing
    bool fadeOut = false;                       // the colour's alpha falls to nothing over the life
    bool alongFlight = false;                   // its Z follows the direction it flies (streaks)
    std::optional<float> floor;                 // the height it lands and rests on
};

// The slots of a pool of `pool` in use at `share` (0 to 1) of it: at least one while the share is
// above nothing, never more than the pool.
int sharedSlots(int pool, float share);

class ParticlePool {
public:
    void create(engine::Scene& scene, const std::string& name, int count);
    // Launches use only the first `slots` (clamped to the pool); live ones beyond go at once.
    void setInUse(int slots);
    int inUse() const { return inUse_; }
    void launch(const ParticleLaunch& launch, double now);
    // Moves every live particle on by `dt` and retires those whose life is over.
    void update(double now, float dt);

    int size() const { return static_cast<int>(slots_.size()); }
    int live() const;
    const std::vector<engine::GameObject*>& objects() const { return objects_; }

private:
    struct Slot {
        ParticleLaunch launch;
        engine::Vec3 at{};
        engine::Vec3 velocity{};
        engine::Vec3 angles{};
        double bornAt = -1;  // -1: free
        bool landed = false;
    };
    std::vector<Slot> slots_;
    std::vector<engine::GameObject*> objects_;
    int inUse_ = 0;
};

}  // namespace fps
