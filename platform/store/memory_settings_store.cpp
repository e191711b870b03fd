// memory_settings_store.cpp: the in-memory settings store.
#include "platform/store/memory_settings_store.h"

namespace engine {

// Forwards each call to one SettingsValues map, which settles types and fallbacks; a write shows
// in the next read and is lost when the object is destroyed.
std::int32_t MemorySettingsStore::readInt(std::string_view key, std::int32_t fallback) const {
    return values_.readInt(key, fallback);
}

// The changed-or-not result of setInt is dropped, since nothing here waits to be saved.
void MemorySettingsStore::writeInt(std::string_view key, std::int32_t value) { values_.setInt(key, value); }

std::string MemorySettingsStore::readText(std::string_view key) const { return values_.readText(key); }

void MemorySettingsStore::writeText(std::string_view key, std::string_view value) { values_.setText(key, value); }

bool MemorySettingsStore::has(std::string_view key) const { return values_.has(key); }

std::string MemorySettingsStore::toJson() const { return values_.toJson(); }

}  // namespace engine
