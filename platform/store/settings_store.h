// settings_store.h: the persistent key-value store the game keeps all progress in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Values live under text keys; every key holds either a 32-bit integer or a text.
// A key stored with the other type reads as the default, so a hand-edited save can
// never make a text read back as a number or the other way round.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t readInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual void writeInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string readText(std::string_view key) const = 0;
    virtual void writeText(std::string_view key, std::string_view value) = 0;

    // True when a value of either type is stored under the key.
    virtual bool has(std::string_view key) const = 0;

    // Makes every write since the last flush durable, all together or not at all.
    // The engine calls it at the end of every frame, before a scene load and on quit.
    virtual void flush() {}

    // The last flush, when the game ends: waits out a brief lock on the save, then returns
    // whether everything written reached it. When not, one line has said what was lost.
    virtual bool saveAtExit() {
        flush();
        return true;
    }

    // The whole store as one JSON object, keys sorted; for the scenario runner's `print keys`.
    virtual std::string toJson() const = 0;
};

}  // namespace engine
