// lifetime.h: weak handles to engine objects that may be gone by the time they are used.
#pragma once

#include <memory>

namespace engine {

// Every GameObject and Component carries a token that dies with it. A WeakRef checks the
// token before handing out the pointer, so a tween callback, an ad listener or a
// "current instance" slot never dereferences an object of a scene that was unloaded.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    // A copy is a new life: a copied template object must not keep the original's handles alive.
    Lifetime(const Lifetime&) : Lifetime() {}
    // Assigning keeps this object's own life, from itself too.
    Lifetime& operator=(const Lifetime&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    std::weak_ptr<char> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) token_ = p->lifetime().watch();
    }
    template <class U>
    WeakRef(const WeakRef<U>& other) : WeakRef(other.get()) {}  // NOLINT

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    void reset() { *this = WeakRef(); }
    // The pointer as it was taken, for identity comparisons only; never dereference it.
    const T* address() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
