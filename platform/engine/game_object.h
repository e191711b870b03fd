// game_object.h: a scene object: name, tag, layer, hierarchy, transform and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/tag.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;
class World;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Tag tag;  // "Untagged" until set
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // Interface objects have a screen rectangle; others return nullptr.
    RectTransform* rect() { return rect_ ? &*rect_ : nullptr; }
    const RectTransform* rect() const { return rect_ ? &*rect_ : nullptr; }
    RectTransform& addRect();

    // show / hide
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        if (hierarchy_ == kShownInHierarchy) return true;
        if (hierarchy_ == kHierarchyUnknown) workOutHierarchy();
        return hierarchy_ == kShownInHierarchy;
    }
    void setActive(bool on);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    std::size_t childCount() const { return children_.size(); }
    // Re-parents the object; by default it keeps its world position and rotation.
    void setParent(GameObject* newParent, bool keepWorld = true);
    // Depth-first search of the descendants by name (not this object itself).
    GameObject* findChild(std::string_view childName) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->markedForRemoval()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->markedForRemoval()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones included.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (T* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    Component* findComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void attach(std::unique_ptr<Component> component);

    Scene& scene() const { return *scene_; }
    World& world() const;

    // Removes the object and its descendants at the end of the frame.
    void destroy();
    bool markedForRemoval() const { return removeMarked_; }
    // Keeps the object (made a root) across scene loads.
    void keepAcrossLoads();
    bool kept() const;

    // True for a template and everything under it.
    bool isTemplate() const {
        if (hierarchy_ == kHierarchyUnknown) workOutHierarchy();
        return underTemplate_;
    }
    std::uint64_t creationIndex() const { return creationIndex_; }
    const Lifetime& lifetime() const { return lifetime_; }

    // "a/b/c" from the root, for messages and dumps.
    std::string path() const;

private:
    friend class Scene;
    friend class World;
    friend class Component;

    void applyActiveChange(bool wasActive);
    void goLive();                   // onCreate + onEnable for this subtree if active
    void propagate(bool nowActive);  // called on every object whose hierarchy state changed
    void collectSubtree(std::vector<GameObject*>& out);
    // The kept hierarchy state: worked out from the parent's when asked, forgotten for the whole
    // subtree on show, hide and a change of parent. An object whose state is known has a parent
    // whose state is known, so forgetting stops at the first object that knows nothing.
    void workOutHierarchy() const;
    void forgetHierarchy();
    // Sets a component's copy of this object's removal and known-shown state (its gate).
    void passStateTo(Component& c) const;

    Scene* scene_;
    Transform transform_;
    std::optional<RectTransform> rect_;
    bool active_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
    std::uint64_t creationIndex_ = 0;
    bool removeMarked_ = false;
    bool template_ = false;
    bool keptFlag_ = false;
    // One byte for "known" and "active", so the frame's question is one compare.
    enum : std::uint8_t { kHierarchyUnknown, kHiddenInHierarchy, kShownInHierarchy };
    mutable std::uint8_t hierarchy_ = kHierarchyUnknown;
    mutable bool underTemplate_ = false;
    // Place in its scene's object list, for the frame order of the scene's listed components.
    std::uint64_t sceneOrder_ = 0;
    // The physics world's layout count when this subtree was last seen to hold no collider.
    friend class Physics;
    mutable std::uint64_t noCollidersSince_ = 0;
    friend class RenderList;
};

// Here, where the object is complete: game code asks for it everywhere.
inline Transform& Component::transform() const { return owner_->transform(); }

// Maps template objects and components to their copies while a template is copied.
class CloneMap {
public:
    GameObject* map(GameObject* o) const;
    Component* mapComponent(Component* c) const;
    template <class T>
    T* map(T* c) const requires std::is_base_of_v<Component, T> {
        return static_cast<T*>(mapComponent(c));
    }
    template <class T>
    WeakRef<T> map(const WeakRef<T>& r) const {
        return WeakRef<T>(map(r.get()));
    }

    void add(GameObject* from, GameObject* to) { objects_.push_back({from, to}); }
    void add(Component* from, Component* to) { components_.push_back({from, to}); }

private:
    std::vector<std::pair<GameObject*, GameObject*>> objects_;
    std::vector<std::pair<Component*, Component*>> components_;
};

}  // namespace engine
