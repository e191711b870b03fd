// store_test_support.h: scratch folders, raw SQLite access and stream helpers for the store tests.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace store_test {

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A second connection to a save, as another process would open it.
class RawDb {
public:
    explicit RawDb(const std::string& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs SQL with no rows; returns the SQLite result code.
    int exec(const std::string& sql);
    std::int64_t count(const std::string& table);
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
std::vector<std::string> lines(const std::string& text);
// Every name in `folder`, sorted.
std::vector<std::string> entriesOf(const std::string& folder);

}  // namespace store_test
