// tweens.h: the tweening library: moves, scales and delayed calls on unscaled time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace tween {

enum class Ease { Linear, InOutSine, Spring };

// Ids count from 1 and are never reused; 0 is never issued, so "no tween yet" can be 0.
using TweenId = int;

// Everything here runs on unscaled time, so it keeps moving at time scale 0. One instance per
// world, reached with Tweens::of(world); it steps in the world's Tweens phase. Tweens on hidden
// objects run on like any other.
//
// Timing: a tween made at unscaled time T reads its start value when T + delay is reached and
// completes in the first step that reaches T + delay + duration. At completion the target gets
// exactly the final value, then the completion call runs; a tween that starts at the very moment
// another ends reads that final value. A tween made inside a completion call counts from the
// exact end of the tween that completed, so chains (shrink, then grow, then shrink...) keep
// their period instead of losing part of a frame each link. It is moved on to where it stands
// at the end of that step, but its own start and end wait for the next step, as scheduled
// calls do: a step plays at most one link of a chain, so a long frame costs no more than a
// short one. A chain that knows it repeats catches up with lateBy() (a ping-pong tween does
// by itself, by arithmetic).
//
// A tween whose target object is destroyed ends quietly (no completion call). A delayed call
// belongs to the component that made it and ends, uncalled, when that component or its object
// is destroyed (for example when its scene unloads), so it can never act on a scene that
// replaced its own. Disabling the component or hiding its object does not stop it; cancel by
// id for that. A ping-pong tween never completes: it runs until cancelled or its target goes.
//
// Cancelling, and starting new tweens, is safe from inside any completion or delayed call.
class Tweens : public engine::WorldService {
public:
    // Made by World::service on first use; it hooks itself into the world's Tweens phase.
    explicit Tweens(engine::World& world);
    ~Tweens() override;  // out of line: Tween is only complete in tweens.cpp
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    static Tweens& of(engine::World& world) { return world.service<Tweens>(); }

    // Fluent settings on a tween just made; they do nothing once the tween has ended.
    class Ref {
    public:
        Ref(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}
        Ref& ease(Ease e);
        Ref& pingPong();                            // there and back, forever; no effect on a delayed call
        Ref& delay(double seconds);                 // wait before moving; no effect once the tween has begun
        Ref& onComplete(std::function<void()> fn);  // a delayed call runs its own call first
        TweenId id() const { return id_; }
        operator TweenId() const { return id_; }  // NOLINT: ids are what callers keep

    private:
        Tweens* owner_;
        TweenId id_;
    };

    // The anchored position's X or Y of an interface object's rectangle. An object without a
    // rectangle gets an id but no tween: one error line is reported and nothing is ever called.
    Ref moveX(engine::GameObject& target, float to, double seconds);
    Ref moveY(engine::GameObject& target, float to, double seconds);
    // The whole anchored position (x, y, z); same rule for an object without a rectangle.
    Ref moveAnchored(engine::GameObject& target, engine::Vec3 to, double seconds);
    // The object's local scale.
    Ref scale(engine::GameObject& target, engine::Vec3 to, double seconds);
    // Calls `fn` after `seconds`, unless `owner` is gone by then. `owner` must sit on an object.
    Ref delayedCall(engine::Component& owner, double seconds, std::function<void()> fn);

    // Stops the tween with that id where it is; an id never issued or already finished stops
    // nothing. No completion call runs.
    void cancel(TweenId id);
    bool isRunning(TweenId id) const;
    // Inside a completion or delayed call: how far the moment it was due lies behind the end
    // of the step now running (a long frame leaves it far behind); 0 elsewhere.
    double lateBy() const;
    std::size_t runningCount() const;

    // Advances every tween by `seconds` of unscaled time (the Tweens phase calls this). Negative
    // or non-finite amounts count as 0; a call from inside a completion call does nothing.
    void step(double seconds);

private:
    struct Tween;
    enum class Property : std::uint8_t;

    Tween* find(TweenId id) const;
    Ref add(std::unique_ptr<Tween> t);
    Ref move(engine::GameObject& target, Property property, engine::Vec3 to, double seconds);
    // The unscaled time a tween made now counts from.
    double now() const;
    bool alive(const Tween& t) const;
    void begin(Tween& t);
    void finish(Tween& t, double at);
    void apply(Tween& t, double at);
    void removeEnded();

    engine::World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;  // in id order
    TweenId nextId_ = 0;
    double clock_ = 0;             // unscaled time of the last step
    double eventTime_ = 0;         // while stepping: the moment of the call being made
    double stepTarget_ = 0;        // while stepping: the unscaled time the step reaches
    std::uint64_t bornFrame_ = 0;  // the frame this instance was made in
    bool stepping_ = false;
    engine::Lifetime lifetime_;  // lets the world's hook outlive a stray instance safely
};

// The eases as plain functions of t, clamped to 0..1: exactly 0 at 0 and exactly 1 at 1.
// InOutSine is -(cos(pi t) - 1) / 2; Spring overshoots a little and settles on 1.
float evaluate(Ease e, float t);

}  // namespace tween
