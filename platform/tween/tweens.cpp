// tweens.cpp: the tween list and its step, which plays the starts and ends due in a step in
// time order so that a chain made from completion calls keeps exact time.
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scoped_flag.h"
#include "platform/engine/time.h"

namespace tween {

namespace {

using engine::kTimeEpsilon;

double sanitizeSeconds(double s) { return std::isfinite(s) && s > 0 ? s : 0.0; }

}  // namespace

enum class Tweens::Property : std::uint8_t { None, X, Y, Anchored, Scale };

struct Tweens::Tween {
    TweenId id = 0;
    Property property = Property::None;
    engine::WeakRef<engine::GameObject> target;  // moves and scales
    engine::WeakRef<engine::Component> owner;    // delayed calls
    engine::Vec3 from{};
    engine::Vec3 to{};
    double createdAt = 0;
    double startAt = 0;
    double duration = 0;
    Ease ease = Ease::Linear;
    bool pingPong = false;
    bool started = false;
    bool ended = false;
    bool madeInStep = false;       // made by a call inside the step now running
    std::function<void()> action;  // a delayed call's own call
    std::function<void()> onComplete;

    double endAt() const { return startAt + duration; }

    // The one place that knows which numbers of the object each kind of tween drives. An X or
    // Y move carries its value in the x of `from` and `to`.
    static bool needsRect(Property p) { return p == Property::X || p == Property::Y || p == Property::Anchored; }

    engine::Vec3 read(engine::GameObject& o) const {
        const engine::RectTransform* r = o.rect();
        switch (property) {
            case Property::X:
                return {r ? r->anchoredPosition.x : 0.0f, 0, 0};
            case Property::Y:
                return {r ? r->anchoredPosition.y : 0.0f, 0, 0};
            case Property::Anchored:
                return r ? r->anchoredPosition : engine::Vec3{};
            case Property::Scale:
                return o.transform().localScale();
            case Property::None:
                break;
        }
        return {};
    }

    void write(engine::GameObject& o, engine::Vec3 v) const {
        engine::RectTransform* r = o.rect();
        switch (property) {
            case Property::X:
                if (r) r->anchoredPosition.x = v.x;
                break;
            case Property::Y:
                if (r) r->anchoredPosition.y = v.x;
                break;
            case Property::Anchored:
                if (r) r->anchoredPosition = v;
                break;
            case Property::Scale:
                o.transform().setLocalScale(v);
                break;
            case Property::None:
                break;
        }
    }
};

// ---- setup -------------------------------------------------------------------

Tweens::Tweens(engine::World& world)
    : world_(world), clock_(world.time().unscaledTime), bornFrame_(world.time().frameCount) {
    std::weak_ptr<char> alive = lifetime_.watch();
    world.addHook(engine::Phase::Tweens, [this, alive](engine::World& w) {
        if (alive.expired()) return;
        // Made earlier in this very frame, the clock already holds this frame's time.
        step(w.time().frameCount == bornFrame_ ? 0.0 : w.time().unscaledDeltaTime);
    });
}

Tweens::~Tweens() = default;

double Tweens::now() const {
    // Between steps the world's clock is ahead of ours by the frame in progress; a tween made
    // in a frame's updates counts from that frame's time, not the previous step's.
    return stepping_ ? eventTime_ : std::max(clock_, world_.time().unscaledTime);
}

Tweens::Ref Tweens::add(std::unique_ptr<Tween> t) {
    t->id = ++nextId_;
    t->createdAt = now();
    t->startAt = t->createdAt;
    t->madeInStep = stepping_;
    TweenId id = t->id;
    tweens_.push_back(std::move(t));
    return Ref(this, id);
}

Tweens::Ref Tweens::move(engine::GameObject& target, Property property, engine::Vec3 to, double seconds) {
    if (Tween::needsRect(property) && !target.rect()) {
        world_.reportError("tween not started: \"" + target.path() + "\" has no screen rectangle to move");
        return Ref(this, ++nextId_);  // a real id that simply never runs
    }
    auto t = std::make_unique<Tween>();
    t->property = property;
    t->target = &target;
    t->to = to;
    t->duration = sanitizeSeconds(seconds);
    return add(std::move(t));
}

Tweens::Ref Tweens::moveX(engine::GameObject& target, float to, double seconds) {
    return move(target, Property::X, {to, 0, 0}, seconds);
}

Tweens::Ref Tweens::moveY(engine::GameObject& target, float to, double seconds) {
    return move(target, Property::Y, {to, 0, 0}, seconds);
}

Tweens::Ref Tweens::moveAnchored(engine::GameObject& target, engine::Vec3 to, double seconds) {
    return move(target, Property::Anchored, to, seconds);
}

Tweens::Ref Tweens::scale(engine::GameObject& target, engine::Vec3 to, double seconds) {
    return move(target, Property::Scale, to, seconds);
}

Tweens::Ref Tweens::delayedCall(engine::Component& owner, double seconds, std::function<void()> fn) {
    auto t = std::make_unique<Tween>();
    t->owner = &owner;
    t->duration = sanitizeSeconds(seconds);
    t->action = std::move(fn);
    return add(std::move(t));
}

// ---- the fluent settings -----------------------------------------------------

Tweens::Ref& Tweens::Ref::ease(Ease e) {
    if (Tween* t = owner_ ? owner_->find(id_) : nullptr) t->ease = e;
    return *this;
}

Tweens::Ref& Tweens::Ref::pingPong() {
    if (Tween* t = owner_ ? owner_->find(id_) : nullptr; t && t->property != Property::None) t->pingPong = true;
    return *this;
}

Tweens::Ref& Tweens::Ref::delay(double seconds) {
    if (Tween* t = owner_ ? owner_->find(id_) : nullptr; t && !t->started)
        t->startAt = t->createdAt + sanitizeSeconds(seconds);
    return *this;
}

Tweens::Ref& Tweens::Ref::onComplete(std::function<void()> fn) {
    if (Tween* t = owner_ ? owner_->find(id_) : nullptr) t->onComplete = std::move(fn);
    return *this;
}

// ---- queries and cancel ------------------------------------------------------

bool Tweens::alive(const Tween& t) const {
    if (t.ended) return false;
    if (t.property == Property::None) {
        const engine::Component* c = t.owner.get();
        return c && !c->markedForRemoval() && !c->gameObject().markedForRemoval();
    }
    const engine::GameObject* o = t.target.get();
    return o && !o->markedForRemoval();
}

Tweens::Tween* Tweens::find(TweenId id) const {
    if (id <= 0) return nullptr;
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<Tween>& t, TweenId want) { return t->id < want; });
    if (it == tweens_.end() || (*it)->id != id || !alive(**it)) return nullptr;
    return it->get();
}

double Tweens::lateBy() const { return stepping_ ? std::max(0.0, stepTarget_ - eventTime_) : 0.0; }

bool Tweens::isRunning(TweenId id) const { return find(id) != nullptr; }

std::size_t Tweens::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [this](const std::unique_ptr<Tween>& t) { return alive(*t); }));
}

void Tweens::cancel(TweenId id) {
    Tween* t = find(id);
    if (!t) return;
    t->ended = true;
    // Inside a step the list is being walked; the step tidies up when it is done.
    if (!stepping_) removeEnded();
}

void Tweens::removeEnded() {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return t->ended; }),
        tweens_.end());
}

// ---- the step ----------------------------------------------------------------

void Tweens::begin(Tween& t) {
    t.started = true;
    if (engine::GameObject* o = t.target.get()) t.from = t.read(*o);
}

void Tweens::finish(Tween& t, double at) {
    t.ended = true;
    if (engine::GameObject* o = t.target.get()) t.write(*o, t.to);
    // The calls are moved out first: they may start tweens, which can grow the list.
    std::function<void()> action = std::move(t.action);
    std::function<void()> done = std::move(t.onComplete);
    eventTime_ = at;
    if (action) action();
    if (done) done();
}

void Tweens::apply(Tween& t, double at) {
    engine::GameObject* o = t.target.get();
    if (!o) return;
    double p = 1;
    if (t.duration > 0) {
        double elapsed = std::max(0.0, at - t.startAt);
        if (t.pingPong) {
            double phase = std::fmod(elapsed, 2 * t.duration);
            p = (phase <= t.duration ? phase : 2 * t.duration - phase) / t.duration;
        } else {
            p = std::min(1.0, elapsed / t.duration);
        }
    }
    float e = evaluate(t.ease, static_cast<float>(p));
    t.write(*o, t.from + (t.to - t.from) * e);
}

void Tweens::step(double seconds) {
    if (stepping_) return;
    // Restored however a completion call leaves the step.
    engine::ScopedFlag scope(stepping_);
    const double target = clock_ + sanitizeSeconds(seconds);
    const double reach = target + kTimeEpsilon;
    stepTarget_ = target;

    // Play every start and end that falls within this step, earliest first. Calls made at an
    // end may add tweens that count from that end; they join the same walk.
    for (;;) {
        Tween* next = nullptr;
        double nextAt = 0;
        bool nextIsEnd = false;
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            Tween& t = *tweens_[i];
            if (t.ended) continue;
            if (!alive(t)) {
                t.ended = true;  // target or owner gone: quietly
                continue;
            }
            // Made by a call in this step: its start and end wait for the next step, so a
            // chain of links can never make a step run one link after another.
            if (t.madeInStep) continue;
            double at;
            bool isEnd;
            if (!t.started) {
                at = t.startAt;
                isEnd = false;
            } else if (!t.pingPong) {
                at = t.endAt();
                isEnd = true;
            } else {
                continue;
            }
            if (at > reach) continue;
            // Ties: ends before starts, so a tween starting where another ends reads its final
            // value; then in id order.
            bool better = !next || at < nextAt || (at == nextAt && isEnd && !nextIsEnd);
            if (better) {
                next = &t;
                nextAt = at;
                nextIsEnd = isEnd;
            }
        }
        if (!next) break;
        if (nextIsEnd)
            finish(*next, nextAt);
        else
            begin(*next);
    }

    clock_ = target;
    // Every tween shows where it stands at the end of the step; one made in the step moves
    // from the moment it counts from, though it completes only in the next step.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (!alive(t)) continue;
        if (t.madeInStep && !t.started && t.startAt <= reach) begin(t);
        if (t.started) apply(t, target);
        t.madeInStep = false;
    }
    removeEnded();
}

}  // namespace tween
