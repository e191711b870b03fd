// world.h: one running game: its clocks, services, scenes and the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/device.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/input.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "platform/engine/render_list.h"
#include "platform/engine/scene.h"
#include "platform/engine/sequence.h"
#include "platform/engine/time.h"
#include "platform/store/settings_store.h"

namespace engine {

class Gui;

enum class LoadMode {
    Waiting,     // the scene is replaced at the end of this frame
    Background,  // the old scene keeps running; it is replaced a few frames later
};

// Points in the frame where a library or backend can hook its own step.
enum class Phase {
    AfterInput,  // after input is latched (the ad service delivers its events here)
    Tweens,      // the tweening library's step, on unscaled time
    Draw,        // after the GUI: the backend draws the frame
};

// Base for per-world services created on first use (see World::service).
class WorldService {
public:
    virtual ~WorldService() = default;
};

// The frame, in order (see docs/architecture.md):
//   1 input: queued input actions run, then input is latched; AfterInput hooks
//   2 time: unscaled delta from the backend; scaled delta = unscaled x time scale
//   3 start calls pending for enabled components (repeated until none are left)
//   4 trigger enters
//   5 frame steps: kept objects, then the scene's, in creation order
//   6 due scheduled calls (scaled time; due order, ties in scheduling order)
//   7 timed sequences whose wait is over (scaled time, at least one frame)
//   8 Tweens hooks (unscaled)
//   9 GUI calls, then Draw hooks
//  10 end of frame: removals, settings flush, a due scene load
class World {
public:
    explicit World(std::unique_ptr<SettingsStore> store = nullptr);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Ends the game as the destructor does (the scenes unload, the services go) and hands back
    // the store with whatever the unloading wrote, so the caller can make its last save and
    // learn whether it worked. Only destroying the world may follow.
    std::unique_ptr<SettingsStore> shutDown();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Device& device() { return device_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    AudioSystem& audio() { return audio_; }
    Physics& physics() { return physics_; }
    RenderList& renderList() { return renderList_; }
    // What the renderer draws with: the game sets it from the player's graphics setting.
    RenderQuality& renderQuality() { return renderQuality_; }
    const RenderQuality& renderQuality() const { return renderQuality_; }
    SettingsStore& settings() { return *settings_; }
    void setSettings(std::unique_ptr<SettingsStore> store);

    // Screen size in pixels, as the backend reports it; sizes below one pixel are raised to one.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height) {
        screenWidth_ = width < 1 ? 1 : width;
        screenHeight_ = height < 1 ? 1 : height;
    }
    void setGui(Gui* gui) { gui_ = gui; }

    // Engine errors (not the game's log): one line each, to the error sink (stderr by default).
    void reportError(std::string_view line);
    std::function<void(const std::string&)> errorSink;

    // Scenes.
    void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    bool hasScene(int buildIndex) const;
    std::optional<int> buildIndexOf(std::string_view name) const;
    // Asks for a load; a later request replaces one still pending. Unknown scenes are refused.
    bool loadScene(std::string_view name, LoadMode mode);
    bool loadScene(int buildIndex, LoadMode mode);
    // Replaces the scene now, outside a frame (start-up, tests).
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int buildIndex);
    bool loadPending() const { return pendingLoad_.has_value(); }
    // How far a pending load has come, 0 to 1 (a loading overlay's bar); nothing when none is.
    std::optional<float> loadProgress() const {
        if (!pendingLoad_) return std::nullopt;
        if (backgroundLoadFrames <= 0) return 1.0f;
        float left = static_cast<float>(pendingLoad_->framesLeft) / static_cast<float>(backgroundLoadFrames);
        return left < 0 ? 1.0f : (left > 1 ? 0.0f : 1.0f - left);
    }
    Scene* activeScene() { return scene_.get(); }
    // How many times a scene has replaced another (or the first was loaded): a change tells a
    // backend that what it draws now is a new scene.
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    Scene& keptObjects() { return *kept_; }
    // Frames a background load takes before the scene is replaced.
    int backgroundLoadFrames = 3;

    // Active objects (shown in the hierarchy) bearing `tag`, kept objects first.
    std::vector<GameObject*> findWithTag(std::string_view tag);
    // Objects by exact name in the active scene and among the kept objects.
    std::vector<GameObject*> findAll(std::string_view name);

    // The frame loop.
    void runFrame(double unscaledDelta);
    bool inFrame() const { return inFrame_; }
    // Runs `action` at the input step of the next frame, before it is latched.
    void atNextInputStep(std::function<void()> action) { inputActions_.push_back(std::move(action)); }
    void addHook(Phase phase, std::function<void(World&)> hook);

    // Per-world services, created on first use: the tweening library, current-instance slots.
    // Each class has a slot number of its own, the same in every world, so a look-up is an index
    // (the game asks for some every frame and per soldier).
    template <class T>
    T& service() {
        static const std::size_t slot = newServiceSlot();
        if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
        // Made before it is placed: a service may ask for others while it is made.
        return static_cast<T&>(placeService(slot, std::make_unique<T>(*this)));
    }

    std::uint64_t nextSerial() { return ++serialCounter_; }

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;

    struct ScheduledCall {
        double due;
        std::uint64_t order;
        WeakRef<Component> owner;
        std::string operation;
        bool cancelled = false;
    };
    struct RunningSequence {
        std::uint64_t id;
        WeakRef<Component> owner;
        const Component* ownerAddress;
        std::string name;
        Sequence::Handle handle;
        double resumeAt = 0;
        std::uint64_t suspendFrame = 0;
        bool running = false;
        bool stopped = false;
    };
    struct PendingLoad {
        int buildIndex;
        int framesLeft;
    };
    struct Registered {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    // Components tell the world about themselves.
    void queueStart(Component& c);
    void schedule(Component& c, std::string_view operation, double delay);
    void cancelScheduled(const Component& c, std::optional<std::string_view> operation);
    bool isScheduled(const Component& c, std::string_view operation) const;
    std::uint64_t startSequence(Component& c, std::string_view name, Sequence seq);
    void stopSequences(const Component& c, std::optional<std::string_view> name);
    void resume(RunningSequence& s);

    void runStarts();
    void runUpdates();
    void runScheduled();
    void runSequences();
    void runGui();
    void runHooks(Phase phase);
    void endOfFrame();
    void replaceScene(int buildIndex);
    const Registered* findRegistered(int buildIndex) const;
    const Registered* findRegistered(std::string_view name) const;
    template <class Call>
    void runListed(const std::vector<Scene::Listed>& list, Call&& call);

    Time time_;
    Input input_;
    Device device_;
    Log log_;
    Random random_;
    AudioSystem audio_;
    Physics physics_{*this};
    RenderList renderList_;
    RenderQuality renderQuality_;
    std::unique_ptr<SettingsStore> settings_;
    Gui* gui_ = nullptr;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;

    std::vector<Registered> registry_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> scene_;
    // The objects carrying a tag (shown or not), kept objects' first, in scene order, as last
    // found: good while no tag was written and neither scene gained or lost an object. A few
    // tags are asked every frame (the player's, the radar's), so a few are kept.
    struct Tagged {
        std::string tag;
        std::uint64_t tagWrites = 0, keptVersion = 0, sceneVersion = 0;
        std::vector<GameObject*> objects;
    };
    std::vector<Tagged> tagged_;
    std::optional<PendingLoad> pendingLoad_;

    std::vector<WeakRef<Component>> pendingStarts_;
    std::vector<ScheduledCall> scheduled_;
    std::uint64_t scheduleOrder_ = 0;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    std::uint64_t sequenceIds_ = 0;
    std::vector<std::function<void()>> inputActions_;
    std::map<Phase, std::vector<std::function<void(World&)>>> hooks_;
    static std::size_t newServiceSlot();
    WorldService& placeService(std::size_t slot, std::unique_ptr<WorldService> made);
    std::vector<std::unique_ptr<WorldService>> services_;  // by slot
    std::uint64_t serialCounter_ = 0;
    std::uint64_t sceneLoads_ = 0;
    bool inFrame_ = false;
};

// A "current instance" slot per class and world: the last one set wins; it reads as null once
// that instance is gone. Used for the game's `instance`, `TS`, `MS` and similar statics.
template <class T>
class CurrentInstance : public WorldService {
public:
    explicit CurrentInstance(World&) {}
    WeakRef<T> ref;
};
template <class T>
void setCurrent(World& w, T* instance) {
    w.service<CurrentInstance<T>>().ref = WeakRef<T>(instance);
}
template <class T>
T* current(World& w) {
    return w.service<CurrentInstance<T>>().ref.get();
}

}  // namespace engine
