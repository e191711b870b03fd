// component.cpp: a component's link to its object and the engine services it asks for.
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace engine {

// Moves a component through its lifecycle by flags. Create, enable, disable and start each change
// their flag before the callback runs, so a callback that comes back to the same step finds it
// done. Scheduled calls and sequences are handed to the world with this component as their key.
// scene() and world() go through owner_, so a component must be attached before it uses them.
Component::~Component() {
    if (listedIn_) listedIn_->unlist(*this);
}

Scene& Component::scene() const { return owner_->scene(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isTemplate();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || withheld_) return;
    enabled_ = on;
    setGate(kGateEnabled, on);
    if (!owner_ || !owner_->scene().live() || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
    // An earlier component's onCreate may enable this one before the object's own loop reaches it,
    // so creation is made sure of first; the loop then finds both steps done.
    if (on) {
        runCreate();
        runEnable();
    } else {
        runDisable();
    }
}

void Component::withhold() {
    withheld_ = true;
    enabled_ = false;
    setGate(kGateEnabled, false);
}

void Component::runCreate() {
    if (created_ || withheld_) return;
    created_ = true;
    onCreate();
}

void Component::runEnable() {
    if (!enabled_ || enableCalled_) return;
    enableCalled_ = true;
    // A component being removed still gets onEnable here, but no longer joins the lists of what is
    // in play.
    if (!removeMarked_ && !owner_->removeMarked_) enterPlay();
    onEnable();
    world().queueStart(*this);
}

void Component::runDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    leavePlay();
    onDisable();
}

void Component::enterPlay() {
    if (inPlay_) return;
    inPlay_ = true;
    onInPlay();
}

void Component::leavePlay() {
    if (!inPlay_) return;
    inPlay_ = false;
    onOutOfPlay();
}

void Component::runDestroy() {
    if (created_) onDestroy();
}

void Component::runStart() {
    if (started_) return;
    started_ = true;
    onStart();
}

bool Component::hasOperation(std::string_view name) {
    Operations ops(this);
    listOperations(ops);
    return ops.find(name) != nullptr;
}

// False for a withheld component, an unknown name or an entry that callEntry turns down.
// hasOperation does not look at withheld_, so it can say true where this says false.
bool Component::callOperation(std::string_view name, std::optional<int> arg) {
    if (withheld_) return false;
    Operations ops(this);
    listOperations(ops);
    const Operations::Entry* e = ops.find(name);
    return e && callEntry(*e, arg);
}

void Component::invoke(std::string_view operation, double delaySeconds) {
    world().schedule(*this, operation, delaySeconds);
}
void Component::cancelInvoke(std::string_view operation) { world().cancelScheduled(*this, operation); }
void Component::cancelAllInvokes() { world().cancelScheduled(*this, std::nullopt); }
bool Component::isInvoking(std::string_view operation) const { return world().isScheduled(*this, operation); }

std::uint64_t Component::startSequence(std::string_view name, Sequence sequence) {
    return world().startSequence(*this, name, std::move(sequence));
}
void Component::stopSequences(std::string_view name) { world().stopSequences(*this, name); }
void Component::stopAllSequences() { world().stopSequences(*this, std::nullopt); }

void Component::destroy() {
    if (removeMarked_ || !owner_) return;
    // enableCalled_ stays as it is, so a later runDisable still gives the matching onDisable.
    removeMarked_ = true;
    setGate(kGateRemoving, true);
    leavePlay();
    owner_->scene().markDirty();
}

}  // namespace engine
