// operations.h: the named operations a component offers to buttons, scheduled calls and scripts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A component lists its public operations by name; scene buttons, scheduled calls and the
// scenario runner all reach them through this one table, so they cannot disagree.
class Operations {
public:
    struct Entry {
        std::string name;
        std::function<void()> plain;      // an operation without arguments
        std::function<void(int)> withInt;  // an operation that takes one int
    };

    void add(std::string name, std::function<void()> fn) { entries_.push_back({std::move(name), std::move(fn), {}}); }
    void addInt(std::string name, std::function<void(int)> fn) {
        entries_.push_back({std::move(name), {}, std::move(fn)});
    }

    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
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
