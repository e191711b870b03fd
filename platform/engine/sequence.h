// sequence.h: timed sequences, the engine's coroutines (`co_await wait(seconds)`).
#pragma once

#include <exception>
#include <utility>
#include "platform/engine/coroutine_support.h"

#include "platform/engine/time.h"

namespace engine {

// A routine that waits a number of scaled seconds between its steps. Start one with
// Component::startSequence: its first step runs inside that call; every later step runs in
// the timed-sequence step of a later frame, once the wait is over. A wait lasts at least one
// frame and stands still at time scale 0. Hiding or destroying the object stops it.
//
// Member coroutines capture `this`, which is safe: the engine destroys a component's
// sequences before the component. Do not take arguments by reference.
class Sequence {
public:
    struct promise_type {
        double waitSeconds = 0;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence{co::coroutine_handle<promise_type>::from_promise(*this)}; }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// `co_await wait(s)`: resume in the first later frame in which s scaled seconds have passed.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};
inline Wait wait(double seconds) { return Wait{seconds}; }
// The next frame, whatever the time scale.
inline Wait nextFrame() { return Wait{0}; }
// `co_await waitUntil(world().time(), start + 6)`: resume in the first later frame whose scaled
// time has reached `at`. A routine with a timetable waits this way, so its steps keep to the
// times given instead of each wait's frame of slack adding up.
inline Wait waitUntil(const Time& clock, double at) { return Wait{at - clock.time}; }

}  // namespace engine
