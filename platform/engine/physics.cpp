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

namespace {
bool onLayers(const GameObject& o, std::uint32_t layerMask) {
    return o.layer >= 0 && o.layer <= 31 && (layerMask & (1u << o.layer));
}
}  // namespace

inline const Bounds& BoxCollider::keptBounds(std::uint64_t pass) const {
    const Transform& t = gameObject().transform();  // inline, where transform() is a call
    const std::uint64_t version = t.worldVersionIn(pass);
    if (boxKept_ && version == boxVersion_) return box_;
    return remakeBounds(t, version, pass);
}

const Bounds& BoxCollider::remakeBounds(const Transform& t, std::uint64_t version, std::uint64_t pass) const {
    // The box around the turned box: its centre mapped, its half extents spread over the axes.
    const Affine& a = t.localToWorldIn(pass);
    Vec3 c = a.apply(center_);
    Vec3 h = size_ * 0.5f;
    float e[3];
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(a.m[r][0]) * h.x + std::fabs(a.m[r][1]) * h.y + std::fabs(a.m[r][2]) * h.z;
    box_ = {{c.x - e[0], c.y - e[1], c.z - e[2]}, {c.x + e[0], c.y + e[1], c.z + e[2]}};
    boxVersion_ = version;
    boxKept_ = true;
    return box_;
}

const Bounds& BoxCollider::boundsIn(std::uint64_t pass) const { return keptBounds(pass); }

void BoxCollider::setCenter(Vec3 c) {
    if (sameBits(c, center_)) return;
    center_ = c;
    resized();
}

void BoxCollider::setSize(Vec3 s) {
    if (sameBits(s, size_)) return;
    size_ = s;
    resized();
}

void BoxCollider::resized() {
    boxKept_ = false;
    if (attached()) world().physics().markStale(*this);
}

void BoxCollider::onAttach() { world().physics().add(this); }

BoxCollider::~BoxCollider() {
    if (attached()) world().physics().remove(this);
}

void Physics::add(BoxCollider* collider) {
    ++layout_;
    collider->slot_ = colliders_.size();
    colliders_.push_back(collider);
    markStale(*collider);
}

void Physics::remove(BoxCollider* collider) {
    ++layout_;
    const std::size_t slot = collider->slot_;
    if (slot < colliders_.size() && colliders_[slot] == collider) {
        const auto at = static_cast<std::ptrdiff_t>(slot);
        colliders_.erase(colliders_.begin() + at);
        for (std::size_t i = slot; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
        gridStale_ = true;  // every later slot moved down one
    }
    if (collider->stale_) std::replace(stale_.begin(), stale_.end(), collider, static_cast<BoxCollider*>(nullptr));
}

void Physics::noteMoved(Transform& moved) {
    moved.reportedAt_ = static_cast<std::uint32_t>(moved_.size());
    moved_.push_back(&moved);
}

void Physics::forgetMoved(Transform& moved) {
    if (moved.reportedAt_ < moved_.size() && moved_[moved.reportedAt_] == &moved) moved_[moved.reportedAt_] = nullptr;
    moved.reportedAt_ = Transform::kNotReported;
}

void Physics::markStale(BoxCollider& collider) const {
    if (collider.stale_) return;
    collider.stale_ = true;
    stale_.push_back(&collider);
}

bool Physics::markSubtree(const GameObject& object) const {
    // A subtree seen with no collider stays so until a collider joins or leaves or an object
    // changes parent: a spinning pickup's model is then passed over at once.
    if (object.noCollidersSince_ == layout_) return false;
    bool any = false;
    for (const auto& c : object.components())
        if (auto* box = componentAs<BoxCollider>(c.get())) {
            markStale(*box);
            any = true;
        }
    for (const GameObject* child : object.children()) any = markSubtree(*child) || any;
    if (!any) object.noCollidersSince_ = layout_;
    return any;
}

void Physics::refresh() const {
    if (!moved_.empty()) {
        for (Transform* t : moved_) {
            if (!t) continue;
            t->reportedAt_ = Transform::kNotReported;
            markSubtree(t->gameObject());
        }
        moved_.clear();
    }
    // Laid again once the world has many more colliders than it was laid over (a level built
    // after the first query), so the cells fit the level.
    if (colliders_.size() > 2 * gridLaidFor_ + 8) gridStale_ = true;
    if (stale_.empty() && !gridStale_) return;
    const std::uint64_t pass = Transform::newPass();
    for (BoxCollider* c : stale_) {
        if (!c) continue;
        c->stale_ = false;
        const Bounds& box = c->keptBounds(pass);
        if (!gridStale_) grid_.place(c->slot_, box);
    }
    stale_.clear();
    if (gridStale_) {
        // Every other box is as it was worked out last, since nothing moved it.
        std::vector<Bounds> boxes;
        boxes.reserve(colliders_.size());
        for (const BoxCollider* c : colliders_) boxes.push_back(c->box_);
        grid_.rebuild(boxes);
        gridStale_ = false;
        gridLaidFor_ = colliders_.size();
    }
}

bool BoxCollider::participates() const {
    // isActiveAndEnabled() spelt out, so the queries' loops need no call for it.
    const GameObject& o = gameObject();
    return enabled() && o.activeInHierarchy() && !o.isTemplate() && !markedForRemoval() && !o.markedForRemoval();
}

std::vector<BoxCollider*> Physics::colliders(bool includeTriggers) const {
    std::vector<BoxCollider*> out;
    for (BoxCollider* c : colliders_)
        if (c->participates() && (includeTriggers || !c->isTrigger)) out.push_back(c);
    return out;
}

namespace {
constexpr float kHuge = std::numeric_limits<float>::infinity();

// Written so that a NaN anywhere answers false: such a box goes on to the full test, as before.
bool clearlyApart(const Bounds& a, const Bounds& b) {
    return a.min.x > b.max.x || a.max.x < b.min.x || a.min.y > b.max.y || a.max.y < b.min.y || a.min.z > b.max.z ||
           a.max.z < b.min.z;
}

// A ray worked out once for all the boxes it is tested against.
struct Ray {
    float orig[3];
    float inv[3];   // 1 / direction, per axis
    bool along[3];  // the direction has no part on this axis
    Ray(Vec3 o, Vec3 d) : orig{o.x, o.y, o.z} {
        const float dir[3] = {d.x, d.y, d.z};
        for (int axis = 0; axis < 3; ++axis) {
            along[axis] = std::fabs(dir[axis]) < 1e-9f;
            inv[axis] = along[axis] ? 0.0f : 1.0f / dir[axis];
        }
    }
};

// The slab test: where the ray enters the box (0 if it starts inside), or false if it misses.
// The axis the ray enters through is kept as a number and turned into a normal only for a hit
// that counts.
bool rayBox(const Ray& r, const Bounds& b, float& tHit, int& enterAxis, float& enterSign) {
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    int axisIn = -1;
    float signIn = 0;
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (r.along[axis]) {
            if (r.orig[axis] < lo[axis] || r.orig[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - r.orig[axis]) * r.inv[axis], t1 = (hi[axis] - r.orig[axis]) * r.inv[axis];
        float sign = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tmin) {
            tmin = t0;
            axisIn = axis;
            signIn = sign;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    tHit = tmin;
    enterAxis = axisIn;
    enterSign = signIn;
    return true;
}

Vec3 axisNormal(int axis, float sign) {
    Vec3 n{};
    if (axis >= 0) (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    return n;
}
}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                      const GameObject* ignoreRoot) const {
    Vec3 d = direction.normalized();
    if (d.lengthSquared() == 0 || !(maxDistance > 0)) return false;
    refresh();
    bool found = false;
    float best = maxDistance;
    const Ray ray(origin, d);
    // The box around the whole ray, a little wider than rounding could ever put a hit: a box
    // outside it cannot be hit within maxDistance, and that takes a few compares to see.
    Bounds reach{{-kHuge, -kHuge, -kHuge}, {kHuge, kHuge, kHuge}};
    const Vec3 end = origin + d * maxDistance;
    if (std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z)) {
        const float pad =
            1e-3f * (1.0f + maxDistance + std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z));
        reach = {{std::min(origin.x, end.x) - pad, std::min(origin.y, end.y) - pad, std::min(origin.z, end.z) - pad},
                 {std::max(origin.x, end.x) + pad, std::max(origin.y, end.y) + pad, std::max(origin.z, end.z) + pad}};
    }
    grid_.near(reach, nearBy_);
    for (std::uint32_t slot : nearBy_) {
        BoxCollider* c = colliders_[slot];
        if (c->isTrigger || clearlyApart(c->box_, reach)) continue;
        const GameObject& o = c->gameObject();
        if (!onLayers(o, layerMask) || !c->participates()) continue;
        float t, sign;
        int axis;
        // The shooter's own boxes are left out once the ray is known to reach them.
        if (rayBox(ray, c->box_, t, axis, sign) && t <= best && !(ignoreRoot && isWithin(o, *ignoreRoot))) {
            best = t;
            hit = {c, origin + d * t, axisNormal(axis, sign), t};
            found = true;
        }
    }
    return found;
}

std::vector<BoxCollider*> Physics::overlapBox(const Bounds& box, std::uint32_t layerMask, bool includeTriggers) const {
    refresh();
    std::vector<BoxCollider*> out;
    grid_.near(box, nearBy_);
    for (std::uint32_t slot : nearBy_) {
        BoxCollider* c = colliders_[slot];
        if (!c->box_.overlaps(box)) continue;
        if ((c->isTrigger && !includeTriggers) || !onLayers(c->gameObject(), layerMask) || !c->participates()) continue;
        out.push_back(c);
    }
    return out;
}

bool Physics::sweptBefore(const BoxCollider& a, const BoxCollider& b) {
    return a.box_.min.x < b.box_.min.x || (a.box_.min.x == b.box_.min.x && a.slot_ < b.slot_);
}

void Physics::deliverTriggerEnters() {
    refresh();
    // Only pairs with a trigger count, so each trigger taking part meets the boxes near it. A
    // pair of triggers is taken from the one that comes first along X.
    overlappingNow_.clear();
    std::vector<std::pair<BoxCollider*, BoxCollider*>> found;  // new pairs, the first along X first
    for (BoxCollider* t : colliders_) {
        if (!t->isTrigger || !t->participates()) continue;
        grid_.near(t->box_, nearBy_, false);  // what is found is put in order below
        for (std::uint32_t slot : nearBy_) {
            BoxCollider* o = colliders_[slot];
            if (o == t || (o->isTrigger && sweptBefore(*o, *t))) continue;
            if (&o->gameObject() == &t->gameObject() || !t->box_.overlaps(o->box_) || !o->participates()) continue;
            const std::uint64_t st = t->serial(), so = o->serial();
            const Pair key{std::min(st, so), std::max(st, so)};
            overlappingNow_.push_back(key);
            if (!std::binary_search(overlapping_.begin(), overlapping_.end(), key))
                found.emplace_back(sweptBefore(*t, *o) ? std::pair{t, o} : std::pair{o, t});
        }
    }
    // Told in the order of a sweep along X that compares each box with every later one.
    std::sort(found.begin(), found.end(), [](const auto& p, const auto& q) {
        if (p.first != q.first) return sweptBefore(*p.first, *q.first);
        return sweptBefore(*p.second, *q.second);
    });
    std::vector<std::pair<WeakRef<BoxCollider>, WeakRef<BoxCollider>>> enters(found.begin(), found.end());
    std::sort(overlappingNow_.begin(), overlappingNow_.end());
    overlappingNow_.erase(std::unique(overlappingNow_.begin(), overlappingNow_.end()), overlappingNow_.end());
    std::swap(overlapping_, overlappingNow_);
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
