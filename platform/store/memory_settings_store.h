// memory_settings_store.h: a settings store that lives only as long as the process.
#pragma once

#include "platform/store/settings_store.h"
#include "platform/store/settings_values.h"

namespace engine {

// The default store of tests and the scenario runner, and the game's fallback when no save
// file can be used. flush() has nothing to do.
class MemorySettingsStore : public SettingsStore {
public:
    std::int32_t readInt(std::string_view key, std::int32_t fallback = 0) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    std::string readText(std::string_view key) const override;
    void writeText(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) const override;
    std::string toJson() const override;

    const SettingsValues& values() const { return values_; }

private:
    SettingsValues values_;
};

}  // namespace engine
