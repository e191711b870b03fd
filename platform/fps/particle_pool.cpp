// particle_pool.cpp: plain steps of motion, enough for a few dozen bits that live under a second.
#include "platform/fps/particle_pool.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace fps {

// Slot i always belongs to object i, so both vectors must grow together. The objects are created
// hidden, and the whole pool is in use until setInUse narrows it.
void ParticlePool::create(engine::Scene& scene, const std::string& name, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = scene.create(name);
        auto& mesh = o.addComponent<engine::MeshRenderer>();
        mesh.castsShadow = false;
        o.hide();
        objects_.push_back(&o);
        slots_.emplace_back();
    }
    inUse_ = size();
}

int ParticlePool::live() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.bornAt >= 0; }));
}

// Written as !(share > 0) so that a NaN share also gives 0. A pool of 5 at 0.1 comes to 0.5, which
// truncates to 0 and is raised to 1; the tiny addition keeps a product just under a whole number
// from losing a slot.
int sharedSlots(int pool, float share) {
    if (pool <= 0 || !(share > 0)) return 0;
    if (share >= 1) return pool;
    return std::clamp(static_cast<int>(static_cast<float>(pool) * share + 1e-4f), 1, pool);
}

void ParticlePool::setInUse(int slots) {
    inUse_ = std::clamp(slots, 0, size());
    for (std::size_t i = static_cast<std::size_t>(inUse_); i < slots_.size(); ++i) {
        if (slots_[i].bornAt < 0) continue;
        slots_[i].bornAt = -1;
        objects_[i]->hide();
    }
}

void ParticlePool::launch(const ParticleLaunch& launch, double now) {
    if (inUse_ <= 0) return;
    // The first free slot wins. With none free, the earliest birth is replaced: births at 3.0, 2.5
    // and 2.8 give slot 1.
    std::size_t pick = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(inUse_); ++i) {
        if (slots_[i].bornAt < 0) {
            pick = i;
            break;
        }
        if (slots_[i].bornAt < slots_[pick].bornAt) pick = i;
    }
    Slot& s = slots_[pick];
    s = {launch, launch.at, launch.velocity, {}, now, false};
    engine::GameObject& o = *objects_[pick];
    auto* mesh = o.getComponent<engine::MeshRenderer>();
    mesh->shape = launch.shape;
    mesh->material = {};
    mesh->material.color = launch.color;
    mesh->material.emissive = launch.emissive;
    mesh->size = launch.size;
    o.transform().setLocalPosition(launch.at);
    o.show();
}

void ParticlePool::update(double now, float dt) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.bornAt < 0) continue;
        engine::GameObject& o = *objects_[i];
        const ParticleLaunch& l = s.launch;
        // A life of zero or less counts as over, so such a particle goes at the next update.
        const float t = l.life > 0 ? static_cast<float>((now - s.bornAt) / l.life) : 1.0f;
        if (t >= 1) {
            s.bornAt = -1;
            o.hide();
            continue;
        }
        if (!s.landed) {
            s.velocity.y -= l.gravity * dt;
            // Floored at zero so that a long frame cannot reverse the flight: drag 4 over 0.3 s
            // would otherwise give a factor of -0.2.
            s.velocity = s.velocity * std::max(0.0f, 1 - l.drag * dt);
            s.at += s.velocity * dt;
            s.angles += l.spin * dt;
            const float half = l.size.y * 0.5f;
            if (l.floor && s.at.y - half < *l.floor) {
                // One small bounce, then it lies where it fell.
                s.at.y = *l.floor + half;
                // A fall at 3 m/s rebounds at 0.45, comes back slower than 1 and settles in the
                // branch below.
                if (s.velocity.y < -1.0f) {
                    s.velocity = {s.velocity.x * 0.4f, -s.velocity.y * 0.15f, s.velocity.z * 0.4f};
                } else {
                    // Stops the motion only; ageing, resizing and fading carry on.
                    s.landed = true;
                    s.angles = {90, s.angles.y, 0};  // on its side
                }
            }
        }
        o.transform().setLocalPosition(s.at);
        // A near-zero velocity has no usable direction, so the spin angles are used instead.
        if (l.alongFlight && s.velocity.lengthSquared() > 1e-6f)
            o.transform().setLocalRotation(engine::Quat::lookRotation(s.velocity));
        else
            o.transform().setLocalRotation(engine::Quat::euler(s.angles));
        auto* mesh = o.getComponent<engine::MeshRenderer>();
        // With keepSize 0.5, t = 0.75 is halfway to endSize. A keepSize of 1 or more skips the
        // division and holds the launch size.
        const float change = l.keepSize < 1 ? std::max(0.0f, (t - l.keepSize) / (1 - l.keepSize)) : 0.0f;
        mesh->size = engine::lerp(l.size, l.endSize, change);
        // Scaled from the launch alpha, not the current one, so the fade stays linear instead of
        // compounding each frame.
        if (l.fadeOut) mesh->material.color.a = l.color.a * (1 - t);
    }
}

}  // namespace fps
