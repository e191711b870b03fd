// tag.h: an object's tag, a string whose every write is counted, so a look-up by tag can keep
// its answer until some tag changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Tag {
public:
    Tag() = default;
    Tag(const Tag&) = delete;  // an object's tag is written, never copied with its object

    Tag& operator=(std::string value) {
        value_ = std::move(value);
        wrote();
        return *this;
    }
    Tag& operator=(std::string_view value) { return *this = std::string(value); }
    Tag& operator=(const char* value) { return *this = std::string(value); }
    Tag& operator=(const Tag& other) { return *this = other.value_; }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }  // NOLINT(google-explicit-constructor)
    operator std::string_view() const { return value_; }    // NOLINT(google-explicit-constructor)

    friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

    // How many tag writes there have been, of every object of every world.
    static std::uint64_t writes() { return writes_.load(std::memory_order_relaxed); }

private:
    static void wrote() { writes_.fetch_add(1, std::memory_order_relaxed); }

    std::string value_ = "Untagged";
    static inline std::atomic<std::uint64_t> writes_{0};
};

}  // namespace engine
