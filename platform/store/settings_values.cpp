// settings_values.cpp: typed reads and writes over the settings map, and its JSON form.
#include "platform/store/settings_values.h"

#include <array>

namespace engine {

const SettingsValue* SettingsValues::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t SettingsValues::readInt(std::string_view key, std::int32_t fallback) const {
    const SettingsValue* value = find(key);
    if (value == nullptr) {
        return fallback;
    }
    const auto* number = std::get_if<std::int32_t>(value);
    return number == nullptr ? fallback : *number;
}

std::string SettingsValues::readText(std::string_view key) const {
    const SettingsValue* value = find(key);
    if (value == nullptr) {
        return {};
    }
    const auto* text = std::get_if<std::string>(value);
    return text == nullptr ? std::string{} : *text;
}

bool SettingsValues::has(std::string_view key) const {
    return find(key) != nullptr;
}

bool SettingsValues::setInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return true;
    }
    if (const auto* old = std::get_if<std::int32_t>(&it->second); old != nullptr && *old == value) {
        return false;
    }
    it->second = value;
    return true;
}

bool SettingsValues::setText(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        return true;
    }
    if (const auto* old = std::get_if<std::string>(&it->second); old != nullptr && *old == value) {
        return false;
    }
    it->second = std::string(value);
    return true;
}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20) {
                out += "\\u00";
                out.push_back(hex[byte >> 4U]);
                out.push_back(hex[byte & 0x0FU]);
            } else {
                out.push_back(c);
            }
        }
        }
    }
    out.push_back('"');
}

std::string SettingsValues::toJson() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        if (!first) {
            out.push_back(',');
        }
        first = false;
        appendJsonString(out, key);
        out.push_back(':');
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            out += std::to_string(*number);
        } else {
            appendJsonString(out, std::get<std::string>(value));
        }
    }
    out.push_back('}');
    return out;
}

}  // namespace engine
