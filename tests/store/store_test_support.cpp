// store_test_support.cpp: scratch folders, raw SQLite access and stream helpers for the store tests.
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace store_test {

TempDir::TempDir() {
    std::string pattern = "/tmp/squad-store-XXXXXX";
    // mkdtemp replaces the six X's in the buffer itself, so pattern holds the real name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw, which matters in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

RawDb::RawDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite normally supplies a handle even when opening fails; it carries the message and
        // still has to be closed.
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
    }
}

RawDb::~RawDb() { sqlite3_close_v2(db_); }

// Returns SQLite's result code without failing the test, so callers choose whether to check it.
// The message is SQLite's memory and is freed here.
int RawDb::exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    return rc;
}

// Returns -1 when the query fails, which keeps a missing table apart from an empty one. A table
// name cannot be bound as a parameter, so it is joined into the text.
std::int64_t RawDb::count(const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t result = -1;
    const std::string sql = "SELECT count(*) FROM " + table;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = sqlite3_column_int64(statement, 0);
    }
    // Finalizing also ends the read, so this connection keeps no lock that would block the store's
    // next flush.
    sqlite3_finalize(statement);
    return result;
}

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uint64_t bytes) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ADD_FAILURE() << "getrlimit failed";
    }
    old_ = limit.rlim_cur;
    // By default this signal ends the process. Ignoring it before the limit is set makes a write
    // past the limit return an error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ADD_FAILURE() << "setrlimit failed";
    }
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit was lowered, so it can be raised again without privileges. The signal
    // handler comes back last, once the limit is lifted.
    limit.rlim_cur = static_cast<rlim_t>(old_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

// The old folder is stored before the change. The current folder belongs to the whole process, not
// to one thread.
ScopedCurrentFolder::ScopedCurrentFolder(const std::string& folder) : old_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(folder);
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
}

std::string readFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to what was really read, in case the file got shorter after its size was
    // taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link whose target is missing still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// A last line without a newline counts too, and empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        out.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting is what lets tests rely on positions.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace store_test
