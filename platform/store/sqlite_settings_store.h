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
struct sqlite3_stmt;

namespace engine {

// The in-memory map is the truth: every write is seen by the next read at once, and the keys
// written since the last flush are remembered. flush() writes them all in one transaction, so
// a record written in one frame (say the mission result) is never torn on disk, and a crash
// loses at most the frame in progress. A flush that fails keeps everything in memory and is
// retried by the next one; the first failure of a run of them is reported on the stream.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens the save at `path`, creating it when missing. A file that is not a usable save
    // (not SQLite, damaged, truncated, another program's database) is moved aside to
    // corruptAsidePath() with its journal, one line on `err` says so, and a fresh save is
    // created in its place. Returns nullptr, with `why` naming the path and the reason, when
    // no save can be used at `path`. `err` must outlive the store.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path, std::ostream& err,
                                                     std::string& why);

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

    bool connect(std::string& why);
    bool writePending(std::string& why);
    bool saveFileReplaced() const;
    void reportFlushFailure(const std::string& why);

    std::string path_;
    std::ostream* err_;
    SettingsValues values_;
    std::set<std::string, std::less<>> dirty_;
    std::unique_ptr<Connection> connection_;
    bool failureReported_ = false;
};

}  // namespace engine
