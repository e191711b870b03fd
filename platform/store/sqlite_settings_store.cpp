// sqlite_settings_store.cpp: opening, checking, loading and flushing the SQLite save file.
#include "platform/store/sqlite_settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/printable_text.h"
#include "platform/store/save_lock.h"
#include "platform/store/settings_paths.h"

namespace engine {
namespace {

// Written into the SQLite header, so another program's database is never taken for a save.
constexpr std::int32_t kApplicationId = 0x53515354;  // "SQST"
constexpr std::int32_t kFormatVersion = 1;
// Another program may hold the file for a moment (a tool reading it, a backup copying it).
// SQLite waits for such a lock, retrying, for up to this long when the save is opened and when
// the game ends; a frame's flush must not stall the frame, and simply retries next frame.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kExitBusyTimeoutMs = 2000;
constexpr int kFlushBusyTimeoutMs = 10;
// A save holds only the game's table, but another program may add to the file while the game
// runs (a trigger, say, whose query never ends). SQLite counts the instructions of every step
// and stops one that runs past its budget, which then fails like any other failed statement.
// Opening checks and reads the whole file in a few steps, so it gets room for a save far
// larger than the game writes; a frame's step writes one row, some dozens of instructions.
constexpr int kProgressInterval = 1000;           // instructions between two counts
constexpr std::int64_t kOpenStepBudget = 100000;  // counts: 1e8 instructions, about a second
constexpr std::int64_t kFrameStepBudget = 1000;   // counts: 1e6 instructions, a few milliseconds

constexpr const char* kCreateTable =
    "CREATE TABLE settings ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "int_value INTEGER, "
    "text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL)))";
// What the game's own schema holds besides the table: the index of its primary key. SQLite's
// statistics tables (made by ANALYZE) only steer its choice of plan and run nothing.
constexpr const char* kTableIndex = "sqlite_autoindex_settings_1";
constexpr const char* kSelectAll = "SELECT key, int_value, text_value FROM settings";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings (key, int_value, text_value) VALUES (?1, ?2, ?3)";

using Db = SqliteSettingsStore::Db;
using Statement = SqliteSettingsStore::Statement;

enum class Verdict { Usable, ReadOnly, NotAStore, CannotUse, InUse };

// NotAStore: `reason` says what is wrong with the file ("is not a database").
// CannotUse: `reason` is a whole clause naming the path and the cause.
// ReadOnly: the save can be read but not written; its progress is loaded all the same.
// InUse: another running game holds the save's lock; nothing was touched.
struct Attempt {
    Verdict verdict = Verdict::CannotUse;
    std::string reason;
    Db db;
};

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// A path as the player's log shows it: on one line, whatever characters it holds.
std::string shown(const std::string& path) { return printable(path); }

// The budget of the step in progress on this thread (see kProgressInterval).
thread_local std::int64_t stepCountsLeft = 0;
thread_local std::int64_t stepBudget = kOpenStepBudget;

int onProgress(void*) { return --stepCountsLeft < 0 ? 1 : 0; }

// Every step of the store's statements goes through here, so each gets its own budget.
int step(sqlite3_stmt* statement) {
    stepCountsLeft = stepBudget;
    return sqlite3_step(statement);
}

// While it lives, steps get the frame's budget instead of the open's.
class FrameBudget {
public:
    FrameBudget() : old_(stepBudget) { stepBudget = kFrameStepBudget; }
    ~FrameBudget() { stepBudget = old_; }
    FrameBudget(const FrameBudget&) = delete;
    FrameBudget& operator=(const FrameBudget&) = delete;

private:
    std::int64_t old_;
};

// SQLite's integrity report spans several lines; the player's log gets one.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

std::string quoted(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Steps a statement that returns no rows and makes it ready for the next use.
int runOnce(sqlite3_stmt* statement) {
    const int rc = step(statement);
    sqlite3_reset(statement);
    return rc;
}

int run(sqlite3* db, const char* sql) {
    int rc = SQLITE_OK;
    Statement statement = prepare(db, sql, rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = runOnce(statement.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    int rc = SQLITE_OK;
    Statement statement = prepare(db, sql, rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = step(statement.get());
    if (rc != SQLITE_ROW) {
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    out = sqlite3_column_int64(statement.get(), 0);
    return SQLITE_OK;
}

// SQLite's reason for a failed statement, on one line; a step stopped for running past its
// budget says so, since SQLite's own word for it ("interrupted") explains nothing.
std::string errorText(sqlite3* db, int rc) {
    if ((rc & 0xFF) == SQLITE_INTERRUPT) {
        return "a statement ran on past its budget and was stopped";
    }
    return oneLine(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// Damage shows as these codes; anything else (locks, permissions, I/O) says nothing about the
// file's contents, so such a file must be left where it is.
Attempt failure(sqlite3* db, int rc, const std::string& path, const char* doing) {
    const int primary = rc & 0xFF;
    const std::string message = errorText(db, rc);
    if (primary == SQLITE_NOTADB) {
        return {Verdict::NotAStore, "is not a database", nullptr};
    }
    if (primary == SQLITE_CORRUPT) {
        return {Verdict::NotAStore, "is damaged (" + message + ")", nullptr};
    }
    return {Verdict::CannotUse, std::string("cannot ") + doing + " " + shown(path) + ": " + message, nullptr};
}

int createSchema(sqlite3* db) {
    static const std::string setId = "PRAGMA application_id = " + std::to_string(kApplicationId);
    static const std::string setVersion = "PRAGMA user_version = " + std::to_string(kFormatVersion);
    int rc = run(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        return rc;
    }
    for (const char* sql : {kCreateTable, setId.c_str(), setVersion.c_str(), "COMMIT"}) {
        rc = run(db, sql);
        if (rc != SQLITE_OK) {
            run(db, "ROLLBACK");
            return rc;
        }
    }
    return SQLITE_OK;
}

// SQLite may read a name as a URI ("file:...") or as its in-memory database (":memory:"); a
// save path is a path, and one that starts with a folder is only ever read as one.
std::string sqliteName(const std::string& path) { return path.starts_with('/') ? path : "./" + path; }

Attempt connectTo(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(sqliteName(path).c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        return failure(db.get(), rc, path, "open");
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);
    // Nothing a file's schema names may call a function with side effects, and no step runs on.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_progress_handler(db.get(), kProgressInterval, onProgress, nullptr);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {Verdict::ReadOnly, "the file is read-only", std::move(db)};
    }
    return {Verdict::Usable, {}, std::move(db)};
}

void putValue(SettingsValues& values, const std::string& key, const SettingsValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        values.setInt(key, *number);
    } else {
        values.setText(key, std::get<std::string>(value));
    }
}

// A hand-edited save may hold anything; what cannot be read as one value is skipped (and
// stays in the file untouched), a too-large integer is clamped, each with one line.
int loadRows(sqlite3* db, const std::string& path, std::ostream& err, SettingsValues& loaded) {
    int rc = SQLITE_OK;
    Statement select = prepare(db, kSelectAll, rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
            err << "settings store: " << shown(path) << ": ignoring a setting stored without a key" << '\n';
            continue;
        }
        const auto* keyBytes = sqlite3_column_text(row, 0);
        const std::string key(keyBytes == nullptr ? "" : reinterpret_cast<const char*>(keyBytes),
                              static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        const int intType = sqlite3_column_type(row, 1);
        const int textType = sqlite3_column_type(row, 2);
        if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
            const std::int64_t stored = sqlite3_column_int64(row, 1);
            constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
            constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
            const std::int64_t clamped = stored < low ? low : (stored > high ? high : stored);
            if (clamped != stored) {
                err << "settings store: " << shown(path) << ": " << quoted(key) << " holds " << stored
                    << ", beyond a 32-bit integer; reading it as " << clamped << '\n';
            }
            loaded.setInt(key, static_cast<std::int32_t>(clamped));
        } else if (intType == SQLITE_NULL && textType != SQLITE_NULL) {
            const auto* textBytes = sqlite3_column_text(row, 2);
            loaded.setText(key, std::string_view(textBytes == nullptr ? "" : reinterpret_cast<const char*>(textBytes),
                                                 static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        } else {
            err << "settings store: " << shown(path) << ": ignoring " << quoted(key)
                << ", whose stored value is neither one integer nor one text" << '\n';
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Closing a connection makes SQLite delete the log files beside the database, even when the
// database turned out not to be one. A file without SQLite's header is therefore judged
// before SQLite ever opens it, so it moves aside with its companions untouched.
bool lacksSqliteHeader(const std::string& path) {
    constexpr std::string_view header("SQLite format 3\0", 16);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;  // SQLite's own open reports why
    }
    char start[16] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return got > 0 && std::string_view(start, got) != header;
}

// Taken before anything reads or changes the file, so a second copy of the game touches nothing.
Attempt lockFile(const std::string& path, SaveLock& lock) {
    std::string why;
    switch (lock.lock(path, why)) {
        case SaveLock::Outcome::Locked:
            return {Verdict::Usable, {}, nullptr};
        case SaveLock::Outcome::InUse:
            return {Verdict::InUse, shown(path) + " is in use by another running copy of the game", nullptr};
        case SaveLock::Outcome::Failed:
            break;
    }
    return {Verdict::CannotUse, why, nullptr};
}

// The integrity check's complaints when the file itself is sound but rows break the table's
// rule (a value that is both an integer and a text, or neither; a row without a key): such rows
// are skipped one by one, the rest of the progress is good.
bool onlyRowsBreakTheRules(const std::vector<std::string>& complaints) {
    for (const std::string& c : complaints)
        if (!c.starts_with("CHECK constraint failed in settings") && !c.starts_with("NULL value in settings."))
            return false;
    return !complaints.empty();
}

// Every complaint of the integrity check, or none when the file is sound.
int integrityComplaints(sqlite3* db, std::vector<std::string>& complaints) {
    int rc = SQLITE_OK;
    Statement check = prepare(db, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = step(check.get())) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check.get(), 0);
        std::string line = text == nullptr ? "" : reinterpret_cast<const char*>(text);
        if (constexpr std::string_view header = "*** in database main ***\n"; line.starts_with(header)) {
            line.erase(0, header.size());
        }
        if (line != "ok") {
            complaints.push_back(oneLine(line));
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool copyFile(const std::string& from, const std::string& to, std::string& why) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (in == nullptr) {
        why = "cannot read " + shown(from) + ": " + errnoText(errno);
        return false;
    }
    std::FILE* out = std::fopen(to.c_str(), "wbx");
    if (out == nullptr) {
        why = "cannot create " + shown(to) + ": " + errnoText(errno);
        std::fclose(in);
        return false;
    }
    char buffer[1 << 14];
    bool ok = true;
    for (std::size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        ok = std::fwrite(buffer, 1, got, out) == got;
    }
    ok = ok && std::ferror(in) == 0;
    std::fclose(in);
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        why = "cannot write " + shown(to);
        std::remove(to.c_str());
    }
    return ok;
}

// Anything in the file's schema that the game did not make would run on the game's own writes
// (a trigger), be read in place of its table (a view) or be worked out on every write (an
// index on an expression, a changed table). Such a file is not the game's own save: `extra`
// names the first such object, or stays empty.
int foreignSchemaObject(sqlite3* db, std::string& extra) {
    int rc = SQLITE_OK;
    Statement list = prepare(db, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid", rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    const auto text = [&list](int column) {
        const auto* bytes = sqlite3_column_text(list.get(), column);
        return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes));
    };
    while ((rc = step(list.get())) == SQLITE_ROW) {
        const std::string type = text(0);
        const std::string name = text(1);
        const bool sqlIsNull = sqlite3_column_type(list.get(), 2) == SQLITE_NULL;
        const std::string sql = text(2);
        if (type == "table" && name == "settings" && sql == kCreateTable) continue;
        if (type == "index" && name == kTableIndex && sqlIsNull) continue;
        if (type == "table" && (name == "sqlite_stat1" || name == "sqlite_stat4")) continue;
        extra = type == "table" && name == "settings"
                    ? std::string("a settings table unlike the game's own")
                    : "a " + type + " " + quoted(name) + " that the game did not make";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

constexpr const char* kDeleteRuleBreakers =
    "DELETE FROM settings WHERE key IS NULL OR NOT ((int_value IS NULL) <> (text_value IS NULL))";

// Rows that break the table's rule are taken out of the save once a copy of the file as it was
// lies beside it, so the next start finds a sound save and nothing is lost for good.
void setRuleBreakersAside(sqlite3* db, const std::string& path, std::ostream& err) {
    const std::string aside = corruptAsidePath(path, std::time(nullptr));
    std::string why = "no free name was found for a copy";
    if (aside.empty() || !copyFile(path, aside, why)) {
        err << "settings store: " << shown(path) << " holds settings that break the save's rules, and " << why
            << "; going on with the rest and leaving the file as it is" << '\n';
        return;
    }
    int rc = run(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = run(db, kDeleteRuleBreakers);
    if (rc == SQLITE_OK) rc = run(db, "COMMIT");
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db) == 0) run(db, "ROLLBACK");
        err << "settings store: " << shown(path) << " holds settings that break the save's rules; kept a copy at "
            << shown(aside) << ", but could not take them out (" << oneLine(sqlite3_errmsg(db)) << ")" << '\n';
        return;
    }
    err << "settings store: " << shown(path) << " held settings that break the save's rules; kept a copy of it at "
        << shown(aside) << " and went on with the rest" << '\n';
}

Attempt openExisting(const std::string& path, std::ostream& err, SettingsValues& loaded, SaveLock& lock) {
    if (Attempt locked = lockFile(path, lock); locked.verdict != Verdict::Usable) {
        return locked;
    }
    if (lacksSqliteHeader(path)) {
        return {Verdict::NotAStore, "is not a database", nullptr};
    }
    Attempt attempt = connectTo(path, SQLITE_OPEN_READWRITE);
    if (attempt.verdict != Verdict::Usable && attempt.verdict != Verdict::ReadOnly) {
        return attempt;
    }
    const bool writable = attempt.verdict == Verdict::Usable;
    sqlite3* db = attempt.db.get();
    std::int64_t pages = 0;
    if (const int rc = queryInt(db, "PRAGMA page_count", pages); rc != SQLITE_OK) {
        return failure(db, rc, path, "read");
    }
    if (pages == 0 && !writable) {
        return attempt;  // an empty read-only file: no progress to show, none to save
    }
    if (pages == 0) {
        // An empty file (a first run that stopped before its first commit) holds no progress.
        if (const int rc = createSchema(db); rc != SQLITE_OK) {
            return failure(db, rc, path, "write");
        }
        return attempt;
    }
    std::int64_t applicationId = 0;
    if (const int rc = queryInt(db, "PRAGMA application_id", applicationId); rc != SQLITE_OK) {
        return failure(db, rc, path, "read");
    }
    if (applicationId != kApplicationId) {
        return {Verdict::NotAStore,
                "is another program's database (application id " + std::to_string(applicationId) + ")", nullptr};
    }
    std::int64_t version = 0;
    if (const int rc = queryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) {
        return failure(db, rc, path, "read");
    }
    if (version != kFormatVersion) {
        return {Verdict::NotAStore,
                "is a save of format " + std::to_string(version) + ", and this game reads format " +
                    std::to_string(kFormatVersion),
                nullptr};
    }
    std::string extra;
    if (const int rc = foreignSchemaObject(db, extra); rc != SQLITE_OK) {
        return failure(db, rc, path, "read");
    }
    if (!extra.empty()) {
        return {Verdict::NotAStore, "holds " + extra, nullptr};
    }
    std::vector<std::string> complaints;
    if (const int rc = integrityComplaints(db, complaints); rc != SQLITE_OK) {
        return failure(db, rc, path, "check");
    }
    const bool rulesBroken = onlyRowsBreakTheRules(complaints);
    if (!complaints.empty() && !rulesBroken) {
        // Damage to the file's structure: rows read from a damaged page cannot be trusted.
        return {Verdict::NotAStore, "failed its integrity check (" + complaints.front() + ")", nullptr};
    }
    int rc = loadRows(db, path, err, loaded);
    if ((rc & 0xFF) == SQLITE_ERROR) {
        // Our header but no readable settings table: not something this game wrote.
        return {Verdict::NotAStore, "has no settings table (" + oneLine(sqlite3_errmsg(db)) + ")", nullptr};
    }
    if (rc != SQLITE_OK) {
        return failure(db, rc, path, "read");
    }
    if (rulesBroken && writable) {
        setRuleBreakersAside(db, path, err);
    }
    return attempt;
}

// The files a fresh save that could not be made leaves (the empty file SQLite creates at once,
// a journal begun on a full disk) go again; companions that were there before are not ours.
class FreshFiles {
public:
    explicit FreshFiles(const std::string& path) : path_(path) {
        for (std::size_t i = 0; i < kSaveCompanionSuffixes.size(); ++i) {
            hadCompanion_[i] = exists(path + std::string(kSaveCompanionSuffixes[i]));
        }
    }
    // Only while `lock` holds the file at the path: then it is the one this open created.
    void remove(const SaveLock& lock) const {
        if (!lock.holds(path_)) return;
        std::remove(path_.c_str());
        for (std::size_t i = 0; i < kSaveCompanionSuffixes.size(); ++i) {
            if (!hadCompanion_[i]) std::remove((path_ + std::string(kSaveCompanionSuffixes[i])).c_str());
        }
    }

private:
    std::string path_;
    std::array<bool, kSaveCompanionSuffixes.size()> hadCompanion_{};
};

Attempt createFresh(const std::string& path, SaveLock& lock) {
    const FreshFiles fresh(path);
    Attempt attempt = connectTo(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (attempt.verdict == Verdict::ReadOnly) {
        return {Verdict::CannotUse, "cannot write " + shown(path) + ": the file is read-only", nullptr};
    }
    if (attempt.verdict != Verdict::Usable) {
        return attempt;
    }
    if (Attempt locked = lockFile(path, lock); locked.verdict != Verdict::Usable) {
        return locked;
    }
    if (const int rc = createSchema(attempt.db.get()); rc != SQLITE_OK) {
        Attempt failed = failure(attempt.db.get(), rc, path, "create");
        attempt.db.reset();
        fresh.remove(lock);
        lock.release();
        return failed;
    }
    return attempt;
}

// Its journal and log move too: left behind, SQLite would play them back into the fresh save.
bool moveAside(const std::string& path, const std::string& aside, std::string& why) {
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        why = errnoText(errno);
        return false;
    }
    for (const auto suffix : kSaveCompanionSuffixes) {
        const std::string from = path + std::string(suffix);
        if (exists(from) && std::rename(from.c_str(), (aside + std::string(suffix)).c_str()) != 0) {
            why = "cannot move " + shown(from) + ": " + errnoText(errno);
            return false;
        }
    }
    return true;
}

Attempt openOrCreate(const std::string& path, std::ostream& err, SettingsValues& loaded, SaveLock& lock) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return {Verdict::CannotUse, "cannot read " + shown(path) + ": " + errnoText(errno), nullptr};
        }
        return createFresh(path, lock);
    }
    if (!S_ISREG(info.st_mode)) {
        return {Verdict::CannotUse, "cannot use " + shown(path) + ": it is not a regular file", nullptr};
    }
    Attempt attempt = openExisting(path, err, loaded, lock);
    if (attempt.verdict != Verdict::NotAStore) {
        return attempt;
    }
    loaded = SettingsValues{};
    const std::string aside = corruptAsidePath(path, std::time(nullptr));
    if (aside.empty()) {
        return {Verdict::CannotUse,
                shown(path) + " " + attempt.reason + ", and no free name was found to move it aside", nullptr};
    }
    std::string why;
    if (!moveAside(path, aside, why)) {
        return {
            Verdict::CannotUse,
            shown(path) + " " + attempt.reason + ", and it could not be moved aside to " + shown(aside) + ": " + why,
            nullptr};
    }
    err << "settings store: " << shown(path) << " " << attempt.reason << "; moved it to " << shown(aside)
        << " and started with fresh progress" << '\n';
    return createFresh(path, lock);
}

// The file a save path names: the path itself, or the file a link there points to, which is
// then the one locked, checked, moved aside and replaced (SQLite keeps its journal beside it
// too). A link to nothing is refused before anything could create the file it points to.
bool saveFileAt(const std::string& path, std::string& file, std::string& why) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        file = path;  // a missing path is made; any other trouble is met where it is opened
        return true;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) {
        file = resolved;
        return true;
    }
    const int error = errno;
    if (error != ENOENT) {
        why = "cannot follow the link " + shown(path) + ": " + errnoText(error);
        return false;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    const std::string to = length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string("?");
    why = "cannot use " + shown(path) + ": it is a link to " + shown(to) + ", which does not exist";
    return false;
}

bool fileIdentity(const std::string& path, dev_t& device, ino_t& inode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

}  // namespace

void SqliteSettingsStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

struct SqliteSettingsStore::Connection {
    Db db;
    Statement begin;
    Statement upsert;
    Statement commit;
    Statement rollback;
    dev_t device{};
    ino_t inode{};
};

SqliteSettingsStore::SqliteSettingsStore(std::string path, std::ostream& err)
    : path_(std::move(path)), err_(&err), lock_(std::make_unique<SaveLock>()) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // A destructor must not throw; the save's own failures are already reported by flush.
    try {
        flush();
    } catch (const std::exception& e) {
        *err_ << "settings: the last changes could not be saved: " << e.what() << "\n";
    } catch (...) {
        *err_ << "settings: the last changes could not be saved\n";
    }
    connection_.reset();  // before the lock's descriptor closes, see SaveLock
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path, std::ostream& err,
                                                               std::string& why, bool* inUse) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, err));
    bool held = false;
    const bool ok = store->connect(why, held);
    if (inUse != nullptr) {
        *inUse = held;
    }
    if (!ok) {
        return nullptr;
    }
    return store;
}

// Opens (or reopens, after the file vanished) the save. Values already in memory win over the
// file's and are queued to be written; keys only the file knows are taken in.
bool SqliteSettingsStore::connect(std::string& why, bool& inUse) {
    std::vector<std::string> madeFolders;
    if (std::string folderWhy; !createPrivateFolder(parentFolder(path_), folderWhy, &madeFolders)) {
        // Those made before one failed (a name too long, say) go again.
        removeFolders(madeFolders);
        why = "cannot save to " + shown(path_) + ": " + folderWhy;
        return false;
    }
    std::string file;
    if (!saveFileAt(path_, file, why)) {
        removeFolders(madeFolders);
        return false;
    }
    SettingsValues loaded;
    Attempt attempt = openOrCreate(file, *err_, loaded, *lock_);
    if (attempt.verdict != Verdict::Usable && attempt.verdict != Verdict::ReadOnly) {
        // A save that cannot be used leaves no empty folders behind it.
        removeFolders(madeFolders);
        inUse = attempt.verdict == Verdict::InUse;
        why = attempt.reason;
        return false;
    }
    if (attempt.verdict == Verdict::ReadOnly && !readOnly_) {
        readOnly_ = true;
        unsavedWhy_ = attempt.reason;
        *err_ << "settings store: " << shown(path_) << " is read-only; showing the progress it holds, but nothing "
              << "this run changes can be saved" << '\n';
    }
    auto connection = std::make_unique<Connection>();
    connection->db = std::move(attempt.db);
    sqlite3* db = connection->db.get();
    int rc = SQLITE_OK;
    const std::pair<Statement*, const char*> statements[] = {{&connection->begin, "BEGIN IMMEDIATE"},
                                                             {&connection->upsert, kUpsert},
                                                             {&connection->commit, "COMMIT"},
                                                             {&connection->rollback, "ROLLBACK"}};
    for (const auto& [statement, sql] : statements) {
        *statement = prepare(db, sql, rc);
        if (rc != SQLITE_OK) {
            why = "cannot prepare " + shown(path_) + ": " + oneLine(sqlite3_errmsg(db));
            return false;
        }
    }
    sqlite3_busy_timeout(db, kFlushBusyTimeoutMs);
    if (!fileIdentity(path_, connection->device, connection->inode)) {
        why = "cannot read " + shown(path_) + ": " + errnoText(errno);
        return false;
    }
    for (const auto& [key, value] : loaded.all()) {
        if (!values_.has(key)) {
            putValue(values_, key, value);
        }
    }
    for (const auto& [key, value] : values_.all()) {
        const SettingsValue* onDisk = loaded.find(key);
        if (onDisk == nullptr || *onDisk != value) {
            dirty_.insert(key);
        }
    }
    connection_ = std::move(connection);
    return true;
}

// Unlinking a file that SQLite has open does not make its writes fail on every system; the
// progress would go into a file nobody can find. So look at the path itself.
bool SqliteSettingsStore::saveFileReplaced() const {
    if (readOnly_) {
        return false;
    }
    dev_t device{};
    ino_t inode{};
    return !fileIdentity(path_, device, inode) || device != connection_->device || inode != connection_->inode;
}

bool SqliteSettingsStore::writePending(std::string& why) {
    Connection& c = *connection_;
    sqlite3* db = c.db.get();
    const FrameBudget frame;
    int rc = runOnce(c.begin.get());
    if (rc == SQLITE_DONE) {
        for (const auto& key : dirty_) {
            const SettingsValue* value = values_.find(key);
            sqlite3_stmt* upsert = c.upsert.get();
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (const auto* number = std::get_if<std::int32_t>(value)) {
                sqlite3_bind_int64(upsert, 2, *number);
                sqlite3_bind_null(upsert, 3);
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_null(upsert, 2);
                sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            rc = runOnce(upsert);
            sqlite3_clear_bindings(upsert);
            if (rc != SQLITE_DONE) {
                break;
            }
        }
    }
    if (rc == SQLITE_DONE) {
        rc = runOnce(c.commit.get());
    }
    if (rc == SQLITE_DONE) {
        return true;
    }
    why = errorText(db, rc);
    if (sqlite3_get_autocommit(db) == 0) {
        runOnce(c.rollback.get());
    }
    return false;
}

void SqliteSettingsStore::reportFlushFailure(const std::string& why) {
    unsavedWhy_ = why;
    if (failureReported_) {
        return;
    }
    failureReported_ = true;
    *err_ << "settings store: saving progress to " << shown(path_) << " failed (" << why
          << "); keeping it in memory and trying again" << '\n';
}

void SqliteSettingsStore::flush() {
    if (dirty_.empty() || readOnly_) {
        return;
    }
    if (connection_ != nullptr && saveFileReplaced()) {
        connection_.reset();
    }
    std::string why;
    const bool reconnecting = connection_ == nullptr;
    if (bool inUse = false; reconnecting && !connect(why, inUse)) {
        reportFlushFailure(why);
        return;
    }
    if (!writePending(why)) {
        reportFlushFailure(why);
        return;
    }
    if (reconnecting) {
        *err_ << "settings store: " << shown(path_)
              << " went missing or was replaced while the game ran; wrote all progress to it again" << '\n';
    }
    dirty_.clear();
    failureReported_ = false;
}

bool SqliteSettingsStore::saveAtExit() {
    if (connection_ != nullptr) {
        sqlite3_busy_timeout(connection_->db.get(), kExitBusyTimeoutMs);
    }
    flush();
    if (dirty_.empty()) {
        return true;
    }
    const std::size_t lost = dirty_.size();
    *err_ << "settings store: " << lost << (lost == 1 ? " change" : " changes")
          << " made in this run could not be saved to " << shown(path_) << " (" << unsavedWhy_ << ") and "
          << (lost == 1 ? "is" : "are") << " lost" << '\n';
    dirty_.clear();  // said once; the store's end does not try again
    return false;
}

std::int32_t SqliteSettingsStore::readInt(std::string_view key, std::int32_t fallback) const {
    return values_.readInt(key, fallback);
}

void SqliteSettingsStore::writeInt(std::string_view key, std::int32_t value) {
    if (values_.setInt(key, value)) {
        dirty_.emplace(key);
    }
}

std::string SqliteSettingsStore::readText(std::string_view key) const { return values_.readText(key); }

void SqliteSettingsStore::writeText(std::string_view key, std::string_view value) {
    if (values_.setText(key, value)) {
        dirty_.emplace(key);
    }
}

bool SqliteSettingsStore::has(std::string_view key) const { return values_.has(key); }

std::string SqliteSettingsStore::toJson() const { return values_.toJson(); }

}  // namespace engine
