// save_lock.h: one running game per save, held for the game's whole life.
#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

// An advisory lock (flock) on the save file itself, taken through a descriptor of its own. The
// system drops it when the game ends however it ends, kill -9 included, so a crashed game
// never leaves a save locked. SQLite's own locks are of another kind (fcntl) and never meet it.
// The descriptor must outlive SQLite's connection to the file: closing any descriptor of a file
// drops the fcntl locks the process holds on it.
class SaveLock {
public:
    enum class Outcome { Locked, InUse, Failed };

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Locks the file at `path` (which must exist, and is not itself a link: the store follows a
    // link to its file first), dropping a lock held on another file before.
    // InUse: another running game holds it. Failed: `why` says why the file cannot be locked.
    Outcome lock(const std::string& path, std::string& why);
    // Whether the lock is held on the file now at `path` (false after it was moved or replaced).
    bool holds(const std::string& path) const;
    void release();

private:
    int fd_ = -1;
    dev_t device_{};
    ino_t inode_{};
};

}  // namespace engine
