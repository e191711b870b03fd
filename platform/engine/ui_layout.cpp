// ui_layout.cpp: anchors, pivots and local scales down the interface tree, into screen pixels.
#include "platform/engine/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/input_control.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

// How an object's own layout space maps onto the canvas (reference units, Y up): the local
// scales of the object and its ancestors, each about its own pivot, folded into one scale and
// one offset. Rotation is not honoured on the interface.
struct Frame {
    Vec2 scale{1, 1};
    Vec2 offset{};
    Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

// A rectangle in some layout space, reference units, Y up.
struct RefRect {
    Vec2 min{};
    Vec2 size{};
};

// The parent a child is placed in: its rectangle in its own layout space and that space's map.
struct Placement {
    RefRect rect;
    Frame frame;
};

// A NaN or infinite value in a scene would poison every rectangle under it; read it as 0.
float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

float placeAxis(float parentMin, float parentSize, float anchorMin, float anchorMax, float pivot, float size,
                float offset, float& outSize) {
    const float spanStart = parentMin + parentSize * finite(anchorMin);
    const float spanLength = parentSize * (finite(anchorMax) - finite(anchorMin));
    outSize = spanLength + finite(size);
    const float p = finite(pivot);
    const float pivotPoint = spanStart + spanLength * p + finite(offset);
    return pivotPoint - outSize * p;
}

// Places `object` in `parent`: its own rectangle and the frame its children are placed in.
Placement place(const Placement& parent, const GameObject& object, const RectTransform& r) {
    Placement out;
    out.rect.min.x = placeAxis(parent.rect.min.x, parent.rect.size.x, r.anchorMin.x, r.anchorMax.x, r.pivot.x, r.size.x,
                               r.anchoredPosition.x, out.rect.size.x);
    out.rect.min.y = placeAxis(parent.rect.min.y, parent.rect.size.y, r.anchorMin.y, r.anchorMax.y, r.pivot.y, r.size.y,
                               r.anchoredPosition.y, out.rect.size.y);
    const Vec2 pivot{out.rect.min.x + out.rect.size.x * finite(r.pivot.x),
                     out.rect.min.y + out.rect.size.y * finite(r.pivot.y)};
    const Vec3 ls = object.transform().localScale();
    const Vec2 local{finite(ls.x), finite(ls.y)};
    // p -> parent.frame(pivot + (p - pivot) * local)
    out.frame.scale = {parent.frame.scale.x * local.x, parent.frame.scale.y * local.y};
    out.frame.offset = {parent.frame.scale.x * pivot.x * (1 - local.x) + parent.frame.offset.x,
                        parent.frame.scale.y * pivot.y * (1 - local.y) + parent.frame.offset.y};
    return out;
}

Placement canvasPlacement(const CanvasScale& canvas) { return {{{0, 0}, canvas.size}, {}}; }

Rect screenRect(const Placement& p, const CanvasScale& canvas, float screenHeight) {
    const Vec2 a = p.frame.apply(p.rect.min);
    const Vec2 b = p.frame.apply(p.rect.min + p.rect.size);
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    const float s = canvas.scale;
    return {left * s, screenHeight - top * s, (right - left) * s, (top - bottom) * s};
}

bool shown(const GameObject& o) { return o.activeSelf() && !o.markedForRemoval(); }

struct Walker {
    const CanvasScale& canvas;
    float screenHeight;
    std::vector<UiNode>& out;

    // `parent` is the placement of the nearest interface ancestor, or null for a root.
    void walk(GameObject& o, const Placement* parent, int depth) {
        if (!shown(o)) return;
        if (const RectTransform* r = o.rect()) {
            const Placement root = canvasPlacement(canvas);
            const Placement mine = place(parent ? *parent : root, o, *r);
            const int mineDepth = parent ? depth : 0;
            out.push_back({&o,
                           screenRect(mine, canvas, screenHeight),
                           {mine.frame.scale.x * canvas.scale, mine.frame.scale.y * canvas.scale},
                           mineDepth});
            for (GameObject* c : o.children()) walk(*c, &mine, mineDepth + 1);
        } else {
            // Not an interface object: interface children under it start a tree of their own.
            for (GameObject* c : o.children()) walk(*c, nullptr, 0);
        }
    }
};

template <class T>
T* ownOrAncestor(GameObject* o) {
    for (; o; o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

bool takesClicks(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->markedForRemoval() || !c->enabled()) continue;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const InputControl*>(c.get())) return true;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    }
    return false;
}

}  // namespace

CanvasScale canvasScaleFor(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    CanvasScale c;
    c.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    c.size = {w / c.scale, h / c.scale};
    return c;
}

UiLayout UiLayout::compute(World& world) { return compute(world, world.screenWidth(), world.screenHeight()); }

UiLayout UiLayout::compute(World& world, int screenWidth, int screenHeight) {
    UiLayout layout;
    layout.canvas_ = canvasScaleFor(screenWidth, screenHeight);
    const float h = static_cast<float>(std::max(screenHeight, 1));
    Scene* scenes[] = {&world.keptObjects(), world.activeScene()};
    std::size_t total = 0;
    for (Scene* s : scenes)
        if (s) total += s->objectCount();
    layout.nodes_.reserve(total);
    Walker walker{layout.canvas_, h, layout.nodes_};
    for (Scene* s : scenes) {
        if (!s) continue;
        for (const auto& o : s->objects())
            if (!o->parent()) walker.walk(*o, nullptr, 0);
    }
    return layout;
}

const UiNode* UiLayout::find(const GameObject& object) const {
    for (const UiNode& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

UiHit UiLayout::hitTest(Vec2 screenPoint) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->rect.contains(screenPoint) || !takesClicks(*it->object)) continue;
        return {it->object, ownOrAncestor<Button>(it->object), ownOrAncestor<InputControl>(it->object)};
    }
    return {};
}

bool UiLayout::hidesWorld() const {
    const float w = canvas_.size.x * canvas_.scale, h = canvas_.size.y * canvas_.scale;
    for (const UiNode& n : nodes_) {
        const Rect& r = n.rect;
        if (r.x > 0.5f || r.y > 0.5f || r.x + r.width < w - 0.5f || r.y + r.height < h - 0.5f) continue;
        const Image* image = n.object->getComponent<Image>();
        // Only a plain rectangle is surely opaque everywhere: no sprite (its picture may have
        // holes), no rounded corners on screen, no partial fill.
        if (!image || !image->isActiveAndEnabled() || image->sprite.valid()) continue;
        if (image->fillMethod != FillMethod::None && image->fillAmount() < 1) continue;
        if (image->cornerRadius > 0) {
            const float rx = image->cornerRadius * n.scale.x * canvas_.scale;
            const float ry = image->cornerRadius * n.scale.y * canvas_.scale;
            if (r.x > -rx || r.y > -ry || r.x + r.width < w + rx || r.y + r.height < h + ry) continue;
        }
        bool opaque = image->color.a >= 0.999f;
        // A mesh effect (a gradient) decides the colours, alpha included.
        for (const UIVertex& v : const_cast<Image*>(image)->rebuildMesh()) opaque = opaque && v.color.a == 255;
        if (opaque) return true;
    }
    return false;
}

std::optional<Rect> screenRectOf(World& world, const GameObject& object) {
    if (!object.rect() || !object.activeInHierarchy() || object.isTemplate()) return std::nullopt;
    // The interface ancestors up to the root of this tree, placed from the root down, as the
    // whole walk would place them.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o && o->rect(); o = o->parent()) {
        if (o->markedForRemoval()) return std::nullopt;
        chain.push_back(o);
    }
    const CanvasScale canvas = canvasScaleFor(world.screenWidth(), world.screenHeight());
    Placement p = canvasPlacement(canvas);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = place(p, **it, *(*it)->rect());
    return screenRect(p, canvas, static_cast<float>(world.screenHeight()));
}

std::optional<Vec2> layoutSizeOf(World& world, const GameObject& object) {
    if (!object.rect()) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o && o->rect(); o = o->parent()) chain.push_back(o);
    const CanvasScale canvas = canvasScaleFor(world.screenWidth(), world.screenHeight());
    Placement p = canvasPlacement(canvas);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = place(p, **it, *(*it)->rect());
    return p.rect.size;
}

}  // namespace engine
