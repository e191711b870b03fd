// world.cpp: the frame loop, scheduled calls, timed sequences and scene loads.
#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <utility>

#include "platform/engine/gui.h"
#include "platform/engine/scoped_flag.h"
#include "platform/store/memory_settings_store.h"

namespace engine {

World::World(std::unique_ptr<SettingsStore> store)
    : settings_(store ? std::move(store) : std::make_unique<MemorySettingsStore>()) {
    kept_ = std::make_unique<Scene>(*this, "KeptObjects", -1);
    kept_->live_ = true;
    kept_->keptObjects_ = true;
}

World::~World() { shutDown(); }

std::unique_ptr<SettingsStore> World::shutDown() {
    // Scenes go first so their components can still reach the world while they unload.
    scene_.reset();
    kept_.reset();
    for (auto& s : sequences_)
        if (s->handle) s->handle.destroy();
    sequences_.clear();
    // Taken out first, so a service that asks for another as it goes gets a new one, not a dead one.
    for (auto gone = std::move(services_); !gone.empty();) gone.pop_back();
    services_.clear();
    return std::exchange(settings_, std::make_unique<MemorySettingsStore>());
}

std::size_t World::newServiceSlot() {
    static std::atomic<std::size_t> slots{0};
    return slots.fetch_add(1, std::memory_order_relaxed);
}

WorldService& World::placeService(std::size_t slot, std::unique_ptr<WorldService> made) {
    if (slot >= services_.size()) services_.resize(slot + 1);
    if (!services_[slot]) services_[slot] = std::move(made);  // a service made while this one was
    return *services_[slot];
}

void World::setSettings(std::unique_ptr<SettingsStore> store) {
    if (store) settings_ = std::move(store);
}

void World::reportError(std::string_view line) {
    if (errorSink)
        errorSink(std::string(line));
    else
        std::cerr << line << '\n';
}

void World::addHook(Phase phase, std::function<void(World&)> hook) { hooks_[phase].push_back(std::move(hook)); }

void World::runHooks(Phase phase) {
    // By index: a hook may add hooks (a library created on first use registers its own).
    auto& list = hooks_[phase];
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto hook = list[i];
        hook(*this);
    }
}

// ---- scenes ----------------------------------------------------------------

void World::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    registry_.erase(std::remove_if(registry_.begin(), registry_.end(),
                                   [&](const Registered& r) { return r.name == name || r.buildIndex == buildIndex; }),
                    registry_.end());
    registry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const World::Registered* World::findRegistered(int buildIndex) const {
    for (const auto& r : registry_)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}

const World::Registered* World::findRegistered(std::string_view name) const {
    for (const auto& r : registry_)
        if (r.name == name) return &r;
    return nullptr;
}

bool World::hasScene(std::string_view name) const { return findRegistered(name) != nullptr; }
bool World::hasScene(int buildIndex) const { return findRegistered(buildIndex) != nullptr; }

std::optional<int> World::buildIndexOf(std::string_view name) const {
    if (const Registered* r = findRegistered(name)) return r->buildIndex;
    return std::nullopt;
}

bool World::loadScene(std::string_view name, LoadMode mode) {
    const Registered* r = findRegistered(name);
    if (!r) {
        reportError("scene load refused: no scene named \"" + std::string(name) + "\" is registered");
        return false;
    }
    return loadScene(r->buildIndex, mode);
}

bool World::loadScene(int buildIndex, LoadMode mode) {
    if (!findRegistered(buildIndex)) {
        reportError("scene load refused: no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    // A waiting load is carried out at the end of this frame; a background one after a few
    // more frames of the old scene.
    int frames = mode == LoadMode::Waiting ? 0 : std::max(0, backgroundLoadFrames - 1);
    pendingLoad_ = PendingLoad{buildIndex, frames};
    return true;
}

bool World::loadSceneNow(std::string_view name) {
    const Registered* r = findRegistered(name);
    if (!r) {
        reportError("scene load refused: no scene named \"" + std::string(name) + "\" is registered");
        return false;
    }
    return loadSceneNow(r->buildIndex);
}

bool World::loadSceneNow(int buildIndex) {
    if (!findRegistered(buildIndex)) {
        reportError("scene load refused: no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    if (inFrame_) return loadScene(buildIndex, LoadMode::Waiting);
    replaceScene(buildIndex);
    return true;
}

void World::replaceScene(int buildIndex) {
    const Registered* r = findRegistered(buildIndex);
    if (!r) return;
    SceneBuilder builder = r->builder;  // the registry may change while the scene builds
    std::string name = r->name;
    settings_->flush();
    if (scene_) {
        // Kept roots move to the kept objects before the old scene unloads.
        std::vector<GameObject*> keep;
        for (auto& o : scene_->objects_)
            if (!o->parent_ && o->keptFlag_ && !o->removeMarked_) keep.push_back(o.get());
        for (GameObject* root : keep) {
            std::vector<GameObject*> subtree;
            root->collectSubtree(subtree);
            for (GameObject* o : subtree) kept_->takeOver(scene_->release(o));
        }
        scene_.reset();
    }
    scene_ = std::make_unique<Scene>(*this, name, buildIndex);
    if (builder) builder(*scene_);
    scene_->goLive();
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) {
    const std::uint64_t writes = Tag::writes();
    const std::uint64_t keptVersion = kept_ ? kept_->objectsVersion_ : 0;
    const std::uint64_t sceneVersion = scene_ ? scene_->objectsVersion_ : 0;
    auto entry = std::find_if(tagged_.begin(), tagged_.end(), [&](const Tagged& t) { return t.tag == tag; });
    if (entry == tagged_.end()) {
        constexpr std::size_t kTagsKept = 8;
        if (tagged_.size() == kTagsKept) tagged_.erase(tagged_.begin());  // the oldest asked
        entry = tagged_.insert(tagged_.end(), Tagged{std::string(tag), 0, 0, 0, {}});
    }
    if (entry->tagWrites != writes || entry->keptVersion != keptVersion || entry->sceneVersion != sceneVersion) {
        entry->objects.clear();
        for (Scene* s : {kept_.get(), scene_.get()})
            if (s)
                for (auto& o : s->objects_)
                    if (o->tag == tag) entry->objects.push_back(o.get());
        entry->tagWrites = writes;
        entry->keptVersion = keptVersion;
        entry->sceneVersion = sceneVersion;
    }
    // Shown or hidden is asked every time: showing and hiding are not tag writes.
    std::vector<GameObject*> out;
    for (GameObject* o : entry->objects)
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::findAll(std::string_view name) {
    std::vector<GameObject*> out;
    if (scene_) out = scene_->findAll(name);
    for (GameObject* o : kept_->findAll(name)) out.push_back(o);
    return out;
}

// ---- the frame -------------------------------------------------------------

void World::runFrame(double unscaledDelta) {
    unscaledDelta = acceptedFrameTime(unscaledDelta);
    // Cleared however the frame ends, also when a component throws out of it.
    ScopedFlag frameFlag(inFrame_);

    // 1 input
    auto actions = std::move(inputActions_);
    inputActions_.clear();
    for (auto& a : actions) a();
    input_.latch();
    runHooks(Phase::AfterInput);

    // 2 time
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale();
    time_.unscaledTime += unscaledDelta;
    time_.time += time_.deltaTime;

    runStarts();                      // 3
    physics_.deliverTriggerEnters();  // 4
    runUpdates();                     // 5
    runScheduled();                   // 6
    runSequences();                   // 7
    runHooks(Phase::Tweens);          // 8
    runGui();                         // 9
    runHooks(Phase::Draw);
    endOfFrame();  // 10
}

void World::queueStart(Component& c) {
    if (!c.started()) pendingStarts_.emplace_back(&c);
}

void World::runStarts() {
    // Components enabled by a start call start in the same step.
    for (int pass = 0; pass < 64 && !pendingStarts_.empty(); ++pass) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || !c->created_ || !c->enabled_ || c->removeMarked_) continue;
            GameObject& o = c->gameObject();
            if (o.removeMarked_ || o.template_ || !o.activeInHierarchy()) continue;
            o.scene_->enlist(*c);
            c->runStart();
        }
    }
}

// One phase's started components, kept objects first, in the order of their objects and then of
// their own, as a walk over every object would meet them. An object being removed is passed over
// from its first listed component on (the walk checked an object once, when it came to it); each
// component must still be enabled, not being removed and on an object active in the hierarchy
// when its turn comes. An object that is not active when the walk comes to it cannot become so
// before its last component, since none of them runs. Nothing joins a list during the frame step
// or the GUI step (components join when they start) and nothing leaves it before the end of the
// frame, so its length is read once.
//
// The component's gate answers all of it in one compare when it is open. An object's removal is
// never taken back, so an open gate also means that the object was not being removed when the
// walk came to it, whichever of its components came first. Anything else (an object not known
// to be shown, or removed by one of its own components earlier in the step) asks the object, as
// the walk did.
template <class Call>
void World::runListed(const std::vector<Scene::Listed>& list, Call&& call) {
    const GameObject* object = nullptr;
    bool objectLive = false;
    auto step = [&](const Scene::Listed& l) {
        const std::uint8_t gate = l.component->gate_;
        if (gate == Component::kGateOpen) [[likely]] {
            object = l.owner;
            objectLive = true;
            call(*l.component);
            return;
        }
        if (l.owner != object) {
            object = l.owner;
            objectLive = !(gate & Component::kGateOwnerRemoving);
        }
        constexpr std::uint8_t kOwn = Component::kGateEnabled | Component::kGateRemoving;
        if (objectLive && (gate & kOwn) == Component::kGateEnabled && l.owner->activeInHierarchy()) call(*l.component);
    };
    // Components are spread over the heap, and reaching them is most of the step's cost: ask for
    // the one a few entries on while this one runs.
    constexpr std::ptrdiff_t kAhead = 8;
    const Scene::Listed* l = list.data();
    const Scene::Listed* const end = l + list.size();
    for (; end - l > kAhead; ++l) {
        __builtin_prefetch(l[kAhead].component);
        step(*l);
    }
    for (; l != end; ++l) step(*l);
}

// An empty list (the kept objects' often) costs a check, not a call.
void World::runUpdates() {
    for (Scene* s : {kept_.get(), scene_.get()})
        if (s && !s->steppers_.empty()) runListed(s->steppers_, [](Component& c) { c.onUpdate(); });
}

void World::runGui() {
    if (!gui_) return;
    auto draw = [this](Component& c) {
        gui_->resetState();
        c.onGui(*gui_);
    };
    for (Scene* s : {kept_.get(), scene_.get()})
        if (s && !s->drawers_.empty()) runListed(s->drawers_, draw);
}

void World::endOfFrame() {
    for (int pass = 0; pass < 16; ++pass) {
        bool any = kept_->removeMarked();
        if (scene_) any = scene_->removeMarked() || any;
        if (!any) break;
    }
    settings_->flush();
    if (pendingLoad_) {
        if (pendingLoad_->framesLeft <= 0) {
            int index = pendingLoad_->buildIndex;
            pendingLoad_.reset();
            replaceScene(index);
        } else {
            --pendingLoad_->framesLeft;
        }
    }
}

// ---- scheduled calls ---------------------------------------------------------

void World::schedule(Component& c, std::string_view operation, double delay) {
    if (!(delay >= 0)) delay = 0;
    scheduled_.push_back({time_.time + delay, scheduleOrder_++, &c, std::string(operation)});
}

void World::cancelScheduled(const Component& c, std::optional<std::string_view> operation) {
    for (auto& s : scheduled_)
        if (s.owner.address() == &c && (!operation || s.operation == *operation)) s.cancelled = true;
}

bool World::isScheduled(const Component& c, std::string_view operation) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const ScheduledCall& s) {
        return !s.cancelled && s.owner.get() == &c && s.operation == operation;
    });
}

void World::runScheduled() {
    // Only calls scheduled before this step began can run in it, so a call that schedules
    // itself without delay runs once a frame, not forever.
    std::uint64_t limit = scheduleOrder_;
    double now = time_.time + kTimeEpsilon;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        const auto& s = scheduled_[i];
        if (!s.cancelled && s.order < limit && s.due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const auto& x = scheduled_[a];
        const auto& y = scheduled_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (std::size_t i : due) {
        if (scheduled_[i].cancelled) continue;
        scheduled_[i].cancelled = true;  // consumed
        Component* c = scheduled_[i].owner.get();
        std::string op = scheduled_[i].operation;
        if (!c || c->removeMarked_) continue;
        if (!c->callOperation(op))
            reportError("scheduled call dropped: " + std::string(c->className()) + " on \"" + c->gameObject().path() +
                        "\" has no operation " + op);
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](const ScheduledCall& s) { return s.cancelled || s.owner.expired(); }),
                     scheduled_.end());
}

// ---- timed sequences --------------------------------------------------------

std::uint64_t World::startSequence(Component& c, std::string_view name, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return 0;
    if (!c.owner_ || !c.owner_->activeInHierarchy() || c.owner_->template_) {
        h.destroy();
        return 0;
    }
    auto entry = std::make_unique<RunningSequence>();
    entry->id = ++sequenceIds_;
    entry->owner = &c;
    entry->ownerAddress = &c;
    entry->name = std::string(name);
    entry->handle = h;
    RunningSequence& s = *entry;
    sequences_.push_back(std::move(entry));
    resume(s);  // the first step runs inside this call
    return s.id;
}

void World::resume(RunningSequence& s) {
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& promise = s.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            reportError("timed sequence " + s.name + " failed: " + e.what());
        } catch (...) {
            reportError("timed sequence " + s.name + " failed");
        }
        s.stopped = true;
    }
    if (s.stopped || s.handle.done()) {
        s.handle.destroy();
        s.handle = {};
        return;
    }
    s.resumeAt = time_.time + std::max(0.0, promise.waitSeconds);
    s.suspendFrame = time_.frameCount;
}

void World::stopSequences(const Component& c, std::optional<std::string_view> name) {
    for (auto& s : sequences_) {
        if (!s->handle || s->ownerAddress != &c || (name && s->name != *name)) continue;
        s->stopped = true;
        if (!s->running) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

void World::runSequences() {
    double now = time_.time + kTimeEpsilon;
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningSequence& s = *sequences_[i];
        if (!s.handle || s.stopped || s.suspendFrame >= time_.frameCount || s.resumeAt > now) continue;
        if (s.owner.expired()) {
            s.handle.destroy();
            s.handle = {};
            continue;
        }
        resume(s);
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->handle; }),
                     sequences_.end());
}

}  // namespace engine
