// scene.cpp: creating, copying, finding and removing a scene's objects.
#include "platform/engine/scene.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"

namespace engine {

// Owns a scene's objects and templates and carries them from creation to removal. New objects, and
// copies built by instantiate, pass through adopt, which hands out serials and places, while
// takeOver receives an object that already has a serial. Objects are appended with a growing
// sceneOrder_, and enlist and unlist keep the components that take frame or GUI calls sorted in
// two lists. live_ decides whether instantiate starts a copy at once or leaves it for goLive.
// Removal is deferred: objects are marked first and go when removeMarked runs.
Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Unload: the live objects hear they are going, then everything is freed.
    if (live_) {
        // Two passes, so each component is disabled before the first one is destroyed, and all the
        // objects still exist during both.
        for (auto& o : objects_)
            for (auto& c : o->components_) c->runDisable();
        for (auto& o : objects_)
            for (auto& c : o->components_) c->runDestroy();
    }
    for (auto* list : {&steppers_, &drawers_}) {
        // The back pointers are cleared while the components still exist; after this none refers
        // to a list of this scene.
        for (const Listed& l : *list) l.component->listedIn_ = nullptr;
        list->clear();
    }
    objects_.clear();
    templates_.clear();
}

GameObject& Scene::create(std::string objectName, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject& ref = adopt(std::move(obj));
    if (parent) ref.setParent(parent, false);
    return ref;
}

GameObject& Scene::createUi(std::string objectName, GameObject* parent) {
    GameObject& o = create(std::move(objectName), parent);
    o.addRect();
    return o;
}

// A template lives in templates_ and not in objects_, so find, checkFields, goLive and
// removeMarked don't meet it. It gets a serial but no sceneOrder_.
GameObject& Scene::createTemplate(std::string objectName) {
    auto obj = std::make_unique<GameObject>(*this, std::move(objectName));
    obj->template_ = true;
    obj->forgetHierarchy();
    obj->creationIndex_ = world_->nextSerial();
    templates_.push_back(std::move(obj));
    return *templates_.back();
}

std::uint64_t Scene::nextObjectsVersion() {
    // One counter serves all scenes, so a version is not repeated between two of them; the first
    // handed out is 1. Only uniqueness matters, hence the relaxed order.
    static std::atomic<std::uint64_t> versions{0};
    return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->creationIndex_ = world_->nextSerial();
    object->sceneOrder_ = ++orderCounter_;
    objects_.push_back(std::move(object));
    objectsVersion_ = nextObjectsVersion();
    return *objects_.back();
}

// The object keeps its creationIndex_ and only its place is new. scene_ and sceneOrder_ are
// written first because the relisting below reads them.
void Scene::takeOver(std::unique_ptr<GameObject> object) {
    GameObject& o = *object;
    o.scene_ = this;
    o.sceneOrder_ = ++orderCounter_;
    objects_.push_back(std::move(object));
    objectsVersion_ = nextObjectsVersion();
    for (auto& c : o.components_) {
        if (!c->listedIn_) continue;
        // unlist must come first: enlist returns at once while listedIn_ is set, and it overwrites
        // listedOrder_, which until then holds the old place.
        c->listedIn_->unlist(*c);
        enlist(*c);
    }
    // What is in play leaves its old place in draw order for the new one (no engine call).
    for (auto& c : o.components_) {
        if (!c->inPlay_) continue;
        c->leavePlay();
        c->enterPlay();
    }
}

void Scene::enlist(Component& c) {
    // This keeps out duplicates, and components that override neither call. One that overrides
    // both goes into both lists.
    if (c.listedIn_ || !(c.calls_ & (kFrameStepCall | kGuiCall))) return;
    c.listedIn_ = this;
    c.listedOrder_ = c.owner_->sceneOrder_;
    // Mostly the newest object's, so mostly at the end.
    auto insert = [&](std::vector<Listed>& list) {
        const Listed entry{&c, c.owner_};
        list.insert(std::upper_bound(list.begin(), list.end(), entry, listedBefore), entry);
    };
    if (c.calls_ & kFrameStepCall) insert(steppers_);
    if (c.calls_ & kGuiCall) insert(drawers_);
}

void Scene::unlist(Component& c) {
    for (auto* list : {&steppers_, &drawers_}) {
        const Listed entry{&c, c.owner_};
        auto it = std::lower_bound(list->begin(), list->end(), entry, listedBefore);
        // The search gives only a position, so the component is compared too; one that sits in a
        // single list leaves the other untouched.
        if (it != list->end() && it->component == &c) list->erase(it);
    }
    c.listedIn_ = nullptr;
}

// Hands ownership to the caller, or null if the object is not in this scene. Its components stay
// in the call lists until takeOver moves them.
std::unique_ptr<GameObject> Scene::release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    objectsVersion_ = nextObjectsVersion();
    return out;
}

// Copies depth-first, so a parent precedes its children in objects_. Only the root's name changes:
// "Crate" becomes "Crate(Clone)". Each object and component copied is entered in the map for
// instantiate to remap.
GameObject& Scene::copyTree(const GameObject& from, GameObject* parent, CloneMap& map, bool isRoot) {
    auto obj = std::make_unique<GameObject>(*this, isRoot ? from.name + "(Clone)" : from.name);
    GameObject& to = adopt(std::move(obj));
    to.tag = from.tag;
    to.layer = from.layer;
    to.active_ = from.active_;
    to.transform_.setLocalPosition(from.transform_.localPosition());
    to.transform_.setLocalRotation(from.transform_.localRotation());
    to.transform_.setLocalScale(from.transform_.localScale());
    to.rect_ = from.rect_;
    if (parent) {
        to.parent_ = parent;
        parent->children_.push_back(&to);
    }
    // parent_ and active_ were written directly above, so what was remembered about the hierarchy
    // is dropped before the components take their state from it.
    to.forgetHierarchy();
    map.add(const_cast<GameObject*>(&from), &to);
    for (const auto& c : from.components_) {
        if (c->removeMarked_) continue;
        std::unique_ptr<Component> copy = c->clone();
        copy->owner_ = &to;
        to.passStateTo(*copy);
        copy->serial_ = world_->nextSerial();
        copy->calls_ = copy->overriddenCalls();
        // Runs after the owner and serial are set, since a component may use its object here, as a
        // box collider does to join the physics world.
        copy->onAttach();
        map.add(c.get(), copy.get());
        to.components_.push_back(std::move(copy));
    }
    for (const GameObject* ch : from.children_) copyTree(*ch, &to, map, false);
    return to;
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    CloneMap map;
    // Built unparented and hidden from the engine calls until every reference is remapped.
    bool wasLive = live_;
    live_ = false;
    GameObject& root = copyTree(original, nullptr, map, true);
    std::vector<GameObject*> all;
    root.collectSubtree(all);
    // A separate pass after the whole tree is copied, as a component may refer to an object copied
    // later than itself.
    for (GameObject* o : all)
        for (auto& c : o->components_) c->remapReferences(map);
    if (parent) root.setParent(parent, false);
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    live_ = wasLive;
    // In a scene that is not live yet, the copy waits in objects_ for Scene::goLive.
    if (live_) root.goLive();
    return root;
}

std::vector<GameObject*> Scene::findAll(std::string_view objectName) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->name == objectName && !o->removeMarked_ && !o->isTemplate()) out.push_back(o.get());
    return out;
}

// Gives the earliest match in objects_ order, or null. Inactive objects count; those marked for
// removal do not.
GameObject* Scene::find(std::string_view objectName) const {
    for (const auto& o : objects_)
        if (o->name == objectName && !o->removeMarked_ && !o->isTemplate()) return o.get();
    return nullptr;
}

void Scene::checkFields() {
    for (const auto& o : objects_)
        for (const auto& c : o->components_) {
            SceneFields fields;
            c->listSceneFields(fields);
            bool broken = false;
            for (const auto& f : fields.entries()) {
                // The loop goes on after a missing field, so one run reports them all, and the
                // component is withheld once afterwards.
                if (f.set || f.need == Need::Optional) continue;
                world_->reportError(missingFieldLine(name_, o->name, f.name));
                broken = true;
            }
            if (broken) c->withhold();
        }
}

void Scene::goLive() {
    // Before any onCreate, so no controller's first call meets a field its scene left unset.
    checkFields();
    live_ = true;
    // Roots in creation order; each root brings its subtree to life depth-first.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Indexed, with the size read again each round, because calls made while going live may
        // append objects and move the vector's storage.
        GameObject* o = objects_[i].get();
        if (!o->parent_) o->goLive();
    }
}

bool Scene::removeMarked() {
    if (!removalPending_) return false;
    removalPending_ = false;
    std::vector<GameObject*> dying;
    for (auto& o : objects_)
        if (o->removeMarked_) dying.push_back(o.get());

    // Components removed on their own first.
    for (auto& o : objects_) {
        // Components of dying objects are left to the passes below, which would otherwise disable
        // and destroy them a second time.
        if (o->removeMarked_) continue;
        auto& comps = o->components_;
        for (auto& c : comps) {
            if (!c->removeMarked_) continue;
            c->runDisable();
            c->runDestroy();
            world_->stopSequences(*c, std::nullopt);
        }
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->removeMarked_; }),
                    comps.end());
    }

    for (GameObject* o : dying)
        for (auto& c : o->components_) c->runDisable();
    for (GameObject* o : dying)
        for (auto& c : o->components_) {
            c->runDestroy();
            world_->stopSequences(*c, std::nullopt);
        }
    for (GameObject* o : dying) {
        GameObject* p = o->parent_;
        // Only a surviving parent needs its child list mended. If A and its child B are both
        // marked, A is taken from its parent's list, and B's entry goes with A.
        if (p && !p->removeMarked_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->removeMarked_; }),
                   objects_.end());
    objectsVersion_ = nextObjectsVersion();
    return true;
}

}  // namespace engine
