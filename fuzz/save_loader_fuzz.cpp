// save_loader_fuzz.cpp: any bytes as a save file on disk, opened by the store as the game opens
// its save, then read, written and flushed. A damaged save must give lines on the error stream
// and a usable store, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/open_settings_store.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied after every input: the store may move a bad file
// aside, and the next input must find nothing of the last one.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "squad-save-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

// The keys of a real save, and some that are not.
constexpr const char* kKeys[] = {"TotalEarning", "UnlockedLevel", "Level", "Vehicle1", "GameOver", "rewardvdo", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path save = folder() / "settings.db";
    {
        std::ofstream file(save, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ostringstream err;
    {
        std::unique_ptr<engine::SettingsStore> store = engine::openSettingsStore(save.string(), err);
        std::int64_t sum = 0;
        for (const char* key : kKeys) {
            sum += store->readInt(key, 0) + static_cast<std::int64_t>(store->readText(key).size());
            sum += store->has(key) ? 1 : 0;
        }
        store->writeInt("TotalEarning", static_cast<std::int32_t>(sum & 0xffff));
        store->writeText("GameOver", "Crash");
        store->flush();
        if (store->toJson().empty()) __builtin_trap();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
    return 0;
}
