// settings_values.h: the typed key-value map that both settings stores keep as their truth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingsValue = std::variant<std::int32_t, std::string>;

class SettingsValues {
public:
    using Map = std::map<std::string, SettingsValue, std::less<>>;

    // A key holding the other type reads as the default, exactly like a missing key.
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const;
    std::string readText(std::string_view key) const;
    bool has(std::string_view key) const;
    const SettingsValue* find(std::string_view key) const;

    // Both return false when the key already held exactly this value, so a store can skip
    // saving what the screens rewrite every frame. A value of the other type is replaced.
    bool setInt(std::string_view key, std::int32_t value);
    bool setText(std::string_view key, std::string_view value);

    // One JSON object, keys in byte order, integers as numbers, texts as escaped strings.
    std::string toJson() const;

    const Map& all() const { return values_; }
    std::size_t size() const { return values_.size(); }

private:
    Map values_;
};

// Appends `text` as a quoted JSON string; well-formed UTF-8 passes through unchanged, and each
// byte that is not part of a well-formed character becomes \ufffd, so the result is valid JSON.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace engine
