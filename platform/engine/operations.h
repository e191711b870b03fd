// operations.h: the named operations a component offers to buttons, scheduled calls and scripts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A component lists its public operations by name; scene buttons, scheduled calls and the
// scenario runner all reach them through this one table, so they cannot disagree.
class Operations {
public:
    struct Entry {
        std::string name;
        std::function<void()> plain;       // an operation without arguments
        std::function<void(int)> withInt;  // an operation that takes one int
    };

    Operations() = default;
    // The table of `owner`'s operations: members of its class can then be bound by name alone.
    explicit Operations(Component* owner) : owner_(owner) {}

    void add(std::string name, std::function<void()> fn) { entries_.push_back({std::move(name), std::move(fn), {}}); }
    void addInt(std::string name, std::function<void(int)> fn) {
        entries_.push_back({std::move(name), {}, std::move(fn)});
    }
    // Binds a member of the owner's class (or of a class it derives from): add("Jump", &Player::Jump).
    template <class T>
    void add(std::string name, void (T::*member)()) {
        if (T* self = ownerAs<T>()) add(std::move(name), [self, member] { (self->*member)(); });
    }
    template <class T>
    void addInt(std::string name, void (T::*member)(int)) {
        if (T* self = ownerAs<T>()) addInt(std::move(name), [self, member](int value) { (self->*member)(value); });
    }

    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    template <class T>
    T* ownerAs() const {
        static_assert(std::is_base_of_v<Component, T>, "only a component's own members can be bound");
        // A table that is not the owner's (or an owner of another class) binds no members.
        return dynamic_cast<T*>(owner_);
    }

    Component* owner_ = nullptr;
    std::vector<Entry> entries_;
};

// How a call reaches an operation: `arg` is given for operations bound with an int.
// Returns false when there is no such operation or the argument does not fit it.
inline bool callEntry(const Operations::Entry& e, std::optional<int> arg) {
    if (e.withInt) {
        e.withInt(arg.value_or(0));
        return true;
    }
    if (e.plain && !arg) {
        e.plain();
        return true;
    }
    return false;
}

}  // namespace engine
