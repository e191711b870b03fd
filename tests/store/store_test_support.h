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

// Lowers this process's file-size limit for its lifetime, so a write past `bytes` fails as a
// write to a full disk does (the signal such a write raises is ignored meanwhile).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::uint64_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    std::uint64_t old_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// Makes `folder` the current folder for its lifetime.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string old_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
std::vector<std::string> lines(const std::string& text);
// Every name in `folder`, sorted.
std::vector<std::string> entriesOf(const std::string& folder);

}  // namespace store_test
