// game_object.cpp: hierarchy, show and hide, and the engine calls they cause.
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace engine {

// Keeps the tree of objects and turns each change in it into lifecycle calls on the components.
// Whether an object is shown depends on its own flag, its parents and templates, and the answer is
// cached and repeated in the components' gates. A change notes the old answer, drops the cached
// ones down the subtree, and then enables or disables from there only if the answer differs.
// Destroying marks the subtree and leaves the rest to the scene.
GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(this) {}

GameObject::~GameObject() {
    // Sequences first: their frames may point into the components.
    for (auto& c : components_) scene_->world().stopSequences(*c, std::nullopt);
    // Its colliders leave the physics world with their components; its move report goes now.
    if (transform_.reportedAt_ != Transform::kNotReported) scene_->world().physics().forgetMoved(transform_);
}

World& GameObject::world() const { return scene_->world(); }

RectTransform& GameObject::addRect() {
    if (!rect_) rect_.emplace();
    return *rect_;
}

void GameObject::workOutHierarchy() const {
    // The parent is asked even when this object is itself hidden. forgetHierarchy relies on that:
    // a known object never has an unknown parent.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    const bool parentTemplate = parent_ && parent_->isTemplate();
    underTemplate_ = template_ || parentTemplate;
    // Objects under a template never count as active: templates are copied, never run.
    hierarchy_ = active_ && !underTemplate_ && parentActive ? kShownInHierarchy : kHiddenInHierarchy;
    for (const auto& c : components_) passStateTo(*c);
}

void GameObject::forgetHierarchy() {
    // If this object is unknown, so is everything below it, and the walk can stop here.
    if (hierarchy_ == kHierarchyUnknown) return;
    hierarchy_ = kHierarchyUnknown;
    for (const auto& c : components_) passStateTo(*c);
    for (GameObject* ch : children_) ch->forgetHierarchy();
}

void GameObject::passStateTo(Component& c) const {
    c.setGate(Component::kGateOwnerShown, hierarchy_ == kShownInHierarchy);
    c.setGate(Component::kGateOwnerRemoving, removeMarked_);
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    // Has to be read before active_ changes, or there would be no old state to compare with.
    bool was = activeInHierarchy();
    active_ = on;
    forgetHierarchy();
    applyActiveChange(was);
}

void GameObject::applyActiveChange(bool wasActive) {
    bool now = activeInHierarchy();
    // Showing an object under a hidden parent changes nothing in effect, so no callbacks run.
    if (now != wasActive) propagate(now);
}

void GameObject::propagate(bool nowActive) {
    // A live object moved under a template stops running as a hidden one does; nothing of a
    // template itself ever started.
    if (!scene_->live() || (nowActive && isTemplate())) return;
    if (nowActive) {
        // Goes by index and reads the size each time because a callback may attach a component and
        // move the vector. One attached that way has already run its steps, which do nothing the
        // second time.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->removeMarked_) continue;
            c->runCreate();
            // onCreate may hide the object again.
            if (!activeInHierarchy()) return;
            c->runEnable();
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            c->runDisable();
            // A hidden object's timed sequences end.
            world().stopSequences(*c, std::nullopt);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i];
        // A child hidden by its own flag was not shown before either, so nothing changes for it.
        // The second test stops the walk when a callback has switched this object back in the
        // meantime.
        if (ch->active_ && activeInHierarchy() == nowActive) ch->propagate(nowActive);
    }
}

void GameObject::goLive() {
    if (activeInHierarchy()) propagate(true);
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && isWithin(*newParent, *this)) return;  // would make a cycle
    // World position and rotation must be taken while the old parent still applies.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    bool was = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    transform_.moved();
    world().physics().parentChanged();
    // Comes after the relinking, so that the next answer is worked out from the new parent.
    forgetHierarchy();
    // Without keepWorld the object keeps its local values and moves with its new parent. Only
    // position and rotation are written back, not scale.
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    applyActiveChange(was);
}

// Searches depth first and does not test this object itself. With children A and B, a match deep
// inside A is found before B, even if B has the name too.
GameObject* GameObject::findChild(std::string_view childName) const {
    for (GameObject* ch : children_) {
        if (ch->name == childName) return ch;
        if (GameObject* deeper = ch->findChild(childName)) return deeper;
    }
    return nullptr;
}

Component* GameObject::findComponent(std::string_view className) const {
    for (const auto& c : components_)
        if (c->className() == className && !c->markedForRemoval()) return c.get();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner comes first, since onAttach may already ask for the scene or the world. The
    // component joins components_ only after onAttach, so findComponent does not see it from
    // there.
    c->owner_ = this;
    passStateTo(*c);
    c->serial_ = world().nextSerial();
    c->calls_ = c->overriddenCalls();
    c->onAttach();
    components_.push_back(std::move(component));
    if (isTemplate() || !scene_->live() || !activeInHierarchy()) return;
    c->runCreate();
    // Asked again because onCreate may have hidden the object.
    if (activeInHierarchy()) c->runEnable();
}

void GameObject::destroy() {
    if (removeMarked_) return;
    std::vector<GameObject*> all;
    // The subtree is listed before anything is marked, so what onOutOfPlay does to the hierarchy
    // cannot disturb the loop.
    collectSubtree(all);
    for (GameObject* o : all) {
        o->removeMarked_ = true;
        for (const auto& c : o->components_) {
            o->passStateTo(*c);
            c->leavePlay();
        }
    }
    scene_->markDirty();
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* ch : children_) ch->collectSubtree(out);
}

void GameObject::keepAcrossLoads() {
    // kept() reads the flag of the root only, so the object has to become a root for its own flag
    // to count.
    if (parent_) setParent(nullptr, true);
    keptFlag_ = true;
}

bool GameObject::kept() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->keptFlag_;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

GameObject* CloneMap::map(GameObject* o) const {
    for (const auto& [from, to] : objects_)
        if (from == o) return to;
    // An object that was not copied maps to itself, so a reference out of the template still
    // points at the same object in the copy.
    return o;
}

Component* CloneMap::mapComponent(Component* c) const {
    for (const auto& [from, to] : components_)
        if (from == c) return to;
    return c;
}

}  // namespace engine
