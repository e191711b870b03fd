// sqlite_settings_store.h: the settings store the game saves to, one SQLite file.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "platform/store/settings_store.h"
#include "platform/store/settings_values.h"

struct sqlite3;
namespace engine {
class SaveLock;
}
struct sqlite3_stmt;

namespace engine {

// The in-memory map is the truth: every write is seen by the next read at once, and the keys
// written since the last flush are remembered. flush() writes them all in one transaction, so
// a record written in one frame (say the mission result) is never torn on disk, and a crash
// loses at most the frame in progress. A flush that fails keeps everything in memory and is
// retried by the next one; the first failure of a run of them is reported on the stream.
//
// One save is used by one running game: the store locks the file for its whole life (see
// SaveLock), and a second store on it is refused. Locks that SQLite itself meets (another
// program reading or writing the file for a moment) are waited out at open and at the end.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens the save at `path`, creating it when missing. A file that is not a usable save
    // (not SQLite, damaged, truncated, another program's database) is moved aside to
    // corruptAsidePath() with its journal, one line on `err` says so, and a fresh save is
    // created in its place. A sound file with rows that break the table's rule keeps the rest:
    // each such row is skipped with one line, a copy of the file as it was is kept under
    // corruptAsidePath(), and the rows are taken out of the save. A read-only save is read, and
    // one line says nothing will be saved. Returns nullptr, with `why` naming the path and the
    // reason, when no save can be used at `path`; `inUse` (when given) says whether that is
    // because another running game holds it. `err` must outlive the store.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path, std::ostream& err, std::string& why,
                                                     bool* inUse = nullptr);

    // Saves what is still pending, so dropping the store at quit loses nothing.
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::int32_t readInt(std::string_view key, std::int32_t fallback = 0) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    std::string readText(std::string_view key) const override;
    void writeText(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) const override;
    void flush() override;
    bool saveAtExit() override;
    std::string toJson() const override;

    const std::string& path() const { return path_; }
    // Keys written since the last successful flush. Rewriting a key's current value adds none.
    std::size_t pendingWrites() const { return dirty_.size(); }

    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

private:
    struct Connection;

    SqliteSettingsStore(std::string path, std::ostream& err);

    bool connect(std::string& why, bool& inUse);
    bool writePending(std::string& why);
    bool saveFileReplaced() const;
    void reportFlushFailure(const std::string& why);

    std::string path_;
    std::ostream* err_;
    SettingsValues values_;
    std::set<std::string, std::less<>> dirty_;
    std::unique_ptr<SaveLock> lock_;  // declared before the connection, so it is dropped after it
    std::unique_ptr<Connection> connection_;
    bool failureReported_ = false;
    bool readOnly_ = false;
    std::string unsavedWhy_;  // the last reason a save failed
};

}  // namespace engine
