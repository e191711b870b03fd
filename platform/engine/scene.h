// scene.h: a scene owns its objects, in creation order, and the templates it copies from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Unloading: every live object gets onDisable and onDestroy, then all are freed.
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World& world() const { return *world_; }
    // True for the world's kept objects (the objects that survive scene loads).
    bool holdsKeptObjects() const { return keptObjects_; }
    // A scene is live once its builder has finished; objects created earlier get their
    // onCreate calls together, in creation order, when it goes live.
    bool live() const { return live_; }

    GameObject& create(std::string objectName, GameObject* parent = nullptr);
    // An interface object: it has a screen rectangle.
    GameObject& createUi(std::string objectName, GameObject* parent = nullptr);
    // A template: never updated, never found by tag or name; only copied with instantiate.
    // Children of a template are made with create(name, templateObject) and are part of it.
    GameObject& createTemplate(std::string objectName);
    // Copies `original` (a template or any object) with its children and components. The copy
    // is named "<name>(Clone)", placed at `position`/`rotation` (world), and comes alive at once.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

    // Objects by exact name, shown or hidden (templates excluded).
    std::vector<GameObject*> findAll(std::string_view objectName) const;
    GameObject* find(std::string_view objectName) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    friend class GameObject;
    friend class Component;

    // Frame lists hold started components by their object's place in the scene, then their own.
    // The entry carries the owner too, so the frame step reaches the object, when it must, without
    // going through the component.
    struct Listed {
        Component* component;
        GameObject* owner;
    };
    static bool listedBefore(const Listed& a, const Listed& b) {
        const Component* x = a.component;
        const Component* y = b.component;
        return x->listedOrder_ != y->listedOrder_ ? x->listedOrder_ < y->listedOrder_ : x->serial_ < y->serial_;
    }
    // Started components that take the frame step / the GUI call, in frame order.
    void enlist(Component& c);
    void unlist(Component& c);
    // Takes an object of another scene (a kept root's subtree) to the end of this one.
    void takeOver(std::unique_ptr<GameObject> object);

    GameObject& adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject* object);
    void goLive();
    // Checks every component's declared scene fields; one line per field not set, and a
    // component with a required one missing is withheld.
    void checkFields();
    // End of frame: removes objects and components marked for removal. Returns true if any.
    bool removeMarked();
    void markDirty() { removalPending_ = true; }
    GameObject& copyTree(const GameObject& from, GameObject* parent, CloneMap& map, bool isRoot);

    World* world_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool keptObjects_ = false;
    bool removalPending_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // A new number, from one count for every scene, whenever objects_ gains or loses an object,
    // so a kept answer about the objects (a look-up by tag) knows that it is stale.
    std::uint64_t objectsVersion_ = nextObjectsVersion();
    static std::uint64_t nextObjectsVersion();
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::uint64_t orderCounter_ = 0;
    std::vector<Listed> steppers_;
    std::vector<Listed> drawers_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
