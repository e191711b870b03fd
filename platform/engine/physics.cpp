// physics.cpp: world boxes, the trigger step and ray casts.
#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

bool isWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

Bounds BoxCollider::worldBounds() const {
    // The box around the turned box: its centre mapped, its half extents spread over the axes.
    Affine a = transform().localToWorld();
    Vec3 c = a.apply(center);
    Vec3 h = size * 0.5f;
    float e[3];
    for (int r = 0; r < 3; ++r) e[r] = std::fabs(a.m[r][0]) * h.x + std::fabs(a.m[r][1]) * h.y + std::fabs(a.m[r][2]) * h.z;
    return {{c.x - e[0], c.y - e[1], c.z - e[2]}, {c.x + e[0], c.y + e[1], c.z + e[2]}};
}

BoxCollider::~BoxCollider() {
    if (attached()) world().physics().remove(this);
}

void Physics::remove(const BoxCollider* collider) {
    all_.erase(std::remove(all_.begin(), all_.end(), collider), all_.end());
}

bool BoxCollider::participates() const {
    return isActiveAndEnabled() && !markedForRemoval() && !gameObject().markedForRemoval();
}

std::vector<BoxCollider*> Physics::colliders(bool includeTriggers) const {
    std::vector<BoxCollider*> out;
    for (BoxCollider* c : all_)
        if (c->participates() && (includeTriggers || !c->isTrigger)) out.push_back(c);
    return out;
}

static bool rayBox(Vec3 o, Vec3 d, const Bounds& b, float& tHit, Vec3& normal) {
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    Vec3 n{};
    const float orig[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(dir[axis]) < 1e-9f) {
            if (orig[axis] < lo[axis] || orig[axis] > hi[axis]) return false;
            continue;
        }
        float inv = 1.0f / dir[axis];
        float t0 = (lo[axis] - orig[axis]) * inv, t1 = (hi[axis] - orig[axis]) * inv;
        float sign = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tmin) {
            tmin = t0;
            n = {};
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    tHit = tmin;
    normal = n;
    return true;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                      const GameObject* ignoreRoot) const {
    Vec3 d = direction.normalized();
    if (d.lengthSquared() == 0 || !(maxDistance > 0)) return false;
    bool found = false;
    float best = maxDistance;
    for (BoxCollider* c : colliders(false)) {
        const GameObject& o = c->gameObject();
        if (o.layer < 0 || o.layer > 31 || !(layerMask & (1u << o.layer))) continue;
        if (ignoreRoot && isWithin(o, *ignoreRoot)) continue;
        float t;
        Vec3 n;
        if (rayBox(origin, d, c->worldBounds(), t, n) && t <= best) {
            best = t;
            hit = {c, origin + d * t, n, t};
            found = true;
        }
    }
    return found;
}

std::vector<BoxCollider*> Physics::overlapBox(const Bounds& box, std::uint32_t layerMask, bool includeTriggers) const {
    std::vector<BoxCollider*> out;
    for (BoxCollider* c : colliders(includeTriggers)) {
        int layer = c->gameObject().layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        if (c->worldBounds().overlaps(box)) out.push_back(c);
    }
    return out;
}

void Physics::deliverTriggerEnters() {
    struct Entry {
        BoxCollider* c;
        Bounds b;
    };
    std::vector<Entry> all;
    for (BoxCollider* c : colliders(true)) all.push_back({c, c->worldBounds()});
    // Sweep along X: only boxes whose X ranges overlap are compared.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.b.min.x < b.b.min.x; });
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<WeakRef<BoxCollider>, WeakRef<BoxCollider>>> enters;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size() && all[j].b.min.x <= all[i].b.max.x; ++j) {
            BoxCollider* a = all[i].c;
            BoxCollider* b = all[j].c;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!all[i].b.overlaps(all[j].b)) continue;
            std::uint64_t sa = a->serial(), sb = b->serial();
            std::pair<std::uint64_t, std::uint64_t> key{std::min(sa, sb), std::max(sa, sb)};
            now.insert(key);
            if (!overlapping_.count(key)) enters.emplace_back(a, b);
        }
    }
    overlapping_ = std::move(now);
    auto tell = [](BoxCollider* self, BoxCollider* other) {
        GameObject& o = self->gameObject();
        std::size_t n = o.components().size();
        for (std::size_t k = 0; k < n && k < o.components().size(); ++k) {
            Component* comp = o.components()[k].get();
            if (comp->takes(kTriggerCall) && comp->isActiveAndEnabled() && !comp->markedForRemoval())
                comp->onTriggerEnter(*other);
        }
    };
    for (auto& [wa, wb] : enters) {
        if (BoxCollider* a = wa.get(); a && wb.get()) tell(a, wb.get());
        if (BoxCollider* b = wb.get(); b && wa.get()) tell(b, wa.get());
    }
}

}  // namespace engine
