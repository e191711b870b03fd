// sight.cpp: soldier roots, aim points and lines of sight.
#include "platform/squad/sight.h"

#include <cmath>

#include "platform/engine/render_model.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/health.h"

namespace squad {

engine::GameObject& soldierRootOf(engine::GameObject& object) {
    for (engine::GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<Health>()) return *o;
    return object;
}

// The cast is there to share one walk up the parents; that walk changes nothing and the result
// goes back as const.
const engine::GameObject& soldierRootOf(const engine::GameObject& object) {
    return soldierRootOf(const_cast<engine::GameObject&>(object));
}

namespace {
// Searches depth first: the object's own components, then each child's whole subtree in order.
// Triggers, colliders marked for removal and those not taking part are passed over, so the answer
// can change while a soldier falls.
const engine::BoxCollider* firstSolidCollider(const engine::GameObject& o) {
    for (const auto& component : o.components())
        if (const auto* c = engine::componentAs<engine::BoxCollider>(component.get());
            c && !c->markedForRemoval() && !c->isTrigger && c->participates())
            return c;
    for (const engine::GameObject* ch : o.children())
        if (const engine::BoxCollider* c = firstSolidCollider(*ch)) return c;
    return nullptr;
}
}  // namespace

engine::Vec3 aimPointOf(const engine::GameObject& target) {
    if (const engine::BoxCollider* c = firstSolidCollider(target)) return c->worldBounds().center();
    return target.transform().position();
}

float reachOf(const engine::GameObject& target) {
    const engine::BoxCollider* c = firstSolidCollider(target);
    if (!c) return 0;
    const engine::Bounds b = c->worldBounds();
    // A box of 0.6 by 1.8 by 0.6 has a diagonal of about 1.99, so this gives about 1.0: a sphere
    // of that radius holds the box from whichever side it is shot at.
    return (b.max - b.min).length() * 0.5f;
}

bool clearLine(const engine::Physics& physics, engine::Vec3 from, engine::Vec3 to, const engine::GameObject* self,
               const engine::GameObject* target) {
    engine::Vec3 d = to - from;
    float length = d.length();
    // Points this close give no usable ray direction, so the line counts as clear.
    if (length < 1e-4f) return true;
    engine::RaycastHit hit;
    // The ray ends at `to`, so what stands behind it does not matter. The hit it reports decides:
    // on the target the line is clear, on anything else, or with no target given, it is blocked.
    if (!physics.raycast(from, d, length, hit, engine::kAllLayers, self)) return true;
    return target && engine::isWithin(hit.collider->gameObject(), *target);
}

bool withinView(const engine::GameObject& viewer, engine::Vec3 point, float aspect, float marginDegrees) {
    const auto* camera = viewer.getComponentInChildren<engine::Camera>();
    if (!camera) return true;
    constexpr float kDegrees = 57.29578f;
    const float halfHeight = std::tan(camera->fieldOfView * 0.5f / kDegrees);
    // The width is scaled as a tangent, not as an angle: 60 degrees of vertical view at 16:9 gives
    // tan(30) * 1.78 = 1.03, so about 45.7 degrees a side. An aspect of zero or less is taken as a
    // square view.
    const float halfWidth = std::atan(halfHeight * (aspect > 0 ? aspect : 1.0f)) * kDegrees;
    const engine::Transform& eye = camera->transform();
    engine::Vec3 to = point - eye.position();
    // Height is dropped because just the left and right edges of the view are tested.
    to.y = 0;
    // Straight above or below the eye: the view's edge is no help there, call it seen.
    if (to.lengthSquared() < 1e-6f) return true;
    return flatAngle(eye.forward(), to) <= halfWidth + marginDegrees;
}

}  // namespace squad
