// component.h: the base of everything that sits on a scene object and gets the engine's calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/lifetime.h"
#include "platform/engine/operations.h"
#include "platform/engine/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class World;
class BoxCollider;
class Gui;
class CloneMap;
class SceneFields;

// The per-frame engine calls a class takes, so the frame steps, GUI and trigger calls go only to
// components that do something with them.
enum EngineCall : std::uint8_t {
    kFrameStepCall = 1,  // onUpdate
    kGuiCall = 2,        // onGui
    kTriggerCall = 4,    // onTriggerEnter
    kEveryCall = kFrameStepCall | kGuiCall | kTriggerCall,
};

// The engine calls, in the words the game uses:
//   onCreate   once, when the object is first active in a live scene (or when the component is
//              added to such an object), even if the component itself is disabled;
//   onStart    once, in the start step of the first frame in which the component is enabled;
//   onUpdate   every frame while enabled and started;
//   onEnable / onDisable  when the component becomes enabled-and-active or stops being so;
//   onTriggerEnter        when another collider starts to overlap a trigger volume on this object;
//   onGui      when the GUI is drawn;
//   onDestroy  when the object or the component is removed (end of frame, or scene unload).
class Component {
public:
    Component() = default;
    // Copies carry the fields of a template; identity (owner, started, lifetime) is new.
    Component(const Component& other)
        : enabled_(other.enabled_), withheld_(other.withheld_), gate_(other.enabled_ ? kGateEnabled : 0) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual std::string_view className() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onTriggerEnter(BoxCollider& /*other*/) {}
    virtual void onGui(Gui& /*gui*/) {}
    virtual void onDestroy() {}

    // A copied component points at objects of the template; remap them to the copy's.
    virtual void remapReferences(const CloneMap& /*map*/) {}

    // Which per-frame calls this class overrides; every one unless a Behaviour says otherwise.
    virtual std::uint8_t overriddenCalls() const { return kEveryCall; }
    // Whether this component is a `kind` (kindOf<T>() of a class with its own Behaviour): the
    // component look-ups' quick answer, where a failed dynamic_cast walks the class tree.
    virtual bool isKind(const void* /*kind*/) const { return false; }
    template <class T>
    static const void* kindOf() {
        static const char kind = 0;
        return &kind;
    }

    // Public operations by name (button operations, scheduled calls, runner `call`).
    virtual void listOperations(Operations& /*ops*/) {}
    bool hasOperation(std::string_view name);
    bool callOperation(std::string_view name, std::optional<int> arg = std::nullopt);

    // The scene content this class's fields hold (scene_fields.h), checked when the scene goes
    // live. A component with a required field not set is withheld: it is never created, started,
    // enabled or stepped, and its operations are not called.
    virtual void listSceneFields(SceneFields& /*fields*/) const {}
    bool withheld() const { return withheld_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool takes(EngineCall call) const { return (calls_ & call) != 0; }

    GameObject& gameObject() const { return *owner_; }
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;  // inline, in game_object.h
    Scene& scene() const;
    World& world() const;

    // Scheduled calls of this component's own operations, in scaled seconds.
    void invoke(std::string_view operation, double delaySeconds);
    void cancelInvoke(std::string_view operation);
    void cancelAllInvokes();
    bool isInvoking(std::string_view operation) const;

    // Timed sequences. `name` lets a component stop its sequences of one kind.
    // Returns 0 (and runs nothing) when the object is not active in the hierarchy.
    std::uint64_t startSequence(std::string_view name, Sequence sequence);
    void stopSequences(std::string_view name);
    void stopAllSequences();

    // Removes this component at the end of the frame.
    void destroy();
    bool markedForRemoval() const { return removeMarked_; }

    const Lifetime& lifetime() const { return lifetime_; }
    std::uint64_t serial() const { return serial_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    // The lifecycle has one owner: these transitions. The object, the scene and the world move a
    // component on only through them, so each callback runs once per step of the state machine
    // created -> enabled <-> disabled -> destroyed, with started once on the way.
    void runCreate();   // onCreate, the first time only
    void runEnable();   // onEnable, if enabled and not enabled already; queues the start
    void runDisable();  // onDisable, if onEnable ran and onDisable has not since
    void runDestroy();  // onDestroy, if it was ever created
    void runStart();    // onStart, once: the world's start step
    // Called once the component belongs to its object, before anything else (a collider joins
    // the physics world here).
    virtual void onAttach() {}
    // In play: enabled, on an object shown in the hierarchy of a live scene, and neither it nor
    // its object being removed. The engine's own lists of what is in play (the render list) are
    // joined here, before onEnable, and left before onDisable or at once on a destroy.
    void enterPlay();
    void leavePlay();
    virtual void onInPlay() {}
    virtual void onOutOfPlay() {}

    GameObject* owner_ = nullptr;
    Lifetime lifetime_;
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool removeMarked_ = false;
    bool withheld_ = false;
    void withhold();
    bool inPlay_ = false;
    // What the frame step asks of a component and its object, in one byte written with every
    // flag it repeats, so a step reads neither the flags nor the object: enabled_, removeMarked_,
    // and the owner's removeMarked_ and "known to be shown in the hierarchy" (unknown counts as
    // not shown, and the step then asks the object itself).
    enum : std::uint8_t { kGateEnabled = 1, kGateRemoving = 2, kGateOwnerShown = 4, kGateOwnerRemoving = 8 };
    static constexpr std::uint8_t kGateOpen = kGateEnabled | kGateOwnerShown;
    void setGate(std::uint8_t bit, bool on) {
        gate_ = on ? static_cast<std::uint8_t>(gate_ | bit) : static_cast<std::uint8_t>(gate_ & ~bit);
    }
    std::uint8_t gate_ = kGateEnabled;
    std::uint8_t calls_ = kEveryCall;
    // The scene whose frame lists hold this started component, and its place there.
    Scene* listedIn_ = nullptr;
    std::uint64_t listedOrder_ = 0;
};

// The calls class D overrides: a call whose member pointer is still Component's is not taken.
template <class D>
constexpr std::uint8_t overriddenCallsOf() {
    std::uint8_t calls = 0;
    if constexpr (!std::is_same_v<decltype(&D::onUpdate), void (Component::*)()>) calls |= kFrameStepCall;
    if constexpr (!std::is_same_v<decltype(&D::onGui), void (Component::*)(Gui&)>) calls |= kGuiCall;
    if constexpr (!std::is_same_v<decltype(&D::onTriggerEnter), void (Component::*)(BoxCollider&)>)
        calls |= kTriggerCall;
    return calls;
}

// Base for concrete components: gives the class name and the copy used by templates.
//   class Typing : public engine::Behaviour<Typing> { static constexpr std::string_view kClassName = "Typing"; ... };
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::string_view className() const override { return Derived::kClassName; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    using BehaviourBase = Base;
    bool isKind(const void* kind) const override { return kind == Component::kindOf<Derived>() || Base::isKind(kind); }
    std::uint8_t overriddenCalls() const override {
        // A class derived from Derived without a Behaviour of its own may override more.
        return typeid(*this) == typeid(Derived) ? overriddenCallsOf<Derived>() : std::uint8_t{kEveryCall};
    }
};

// `c` as a T, or null. Classes with their own Behaviour answer by their kind; others (plain
// bases such as a Graphic, or interfaces) by dynamic_cast.
template <class T>
T* componentAs(Component* c) {
    if constexpr (requires { typename T::BehaviourBase; }) {
        if constexpr (std::is_base_of_v<Behaviour<T, typename T::BehaviourBase>, T>)
            return c->isKind(Component::kindOf<T>()) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
