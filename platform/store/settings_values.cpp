// settings_values.cpp: typed reads and writes over the settings map, and its JSON form.
#include "platform/store/settings_values.h"

#include <array>

namespace engine {

// Keeps integers and texts in one map and writes it out as JSON. Readers go through find and then
// check the stored type, so an absent key and a key of the other type both give the default.
// Setters return whether the map changed, which lets a caller tell a real change from a repeated
// value.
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

bool SettingsValues::has(std::string_view key) const { return find(key) != nullptr; }

bool SettingsValues::setInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return true;
    }
    // The type must match as well as the value: writing the number 5 over the text "5" replaces it
    // and counts as a change.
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

namespace {

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t utf8Length(std::string_view text) {
    // Bytes are read as unsigned because a signed char would make values from 0x80 up negative and
    // upset the range tests.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, so the range starts at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0, a second byte below 0xA0 would encode less than U+0800, which fits in two
        // bytes. After 0xED, stopping at 0x9F ends just before the surrogates at U+D800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // With 0xF0 the second byte must reach 0x90 to give U+10000 or more; with 0xF4 it may not
        // pass 0x8F, which ends at U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is compared first, so the byte reads here and in the loop stay inside the text.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out.push_back('"');
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A JSON text is Unicode: each byte that is not part of a well-formed character
            // (a value stored as raw bytes, say) becomes the replacement character.
            const std::size_t length = utf8Length(text.substr(at));
            // One byte is consumed per replacement, and the next is judged afresh: E2 82 followed
            // by "A" gives two replacement characters and then A.
            if (length == 0) {
                out += "\\ufffd";
            } else {
                out.append(text.substr(at, length));
                // The loop's own increment adds the last step, so a three-byte character moves
                // `at` by 2 here and by 1 there.
                at += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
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
        // The comma goes before each entry but the first, so an empty map gives {} and no comma
        // trails.
        if (!first) {
            out.push_back(',');
        }
        first = false;
        appendJsonString(out, key);
        out.push_back(':');
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            out += std::to_string(*number);
        } else {
            // Whatever is not an integer is taken as a text, and std::get throws on another type,
            // so a new value type would need its own branch.
            appendJsonString(out, std::get<std::string>(value));
        }
    }
    out.push_back('}');
    return out;
}

}  // namespace engine
