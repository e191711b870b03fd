// save_lock.cpp
#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/store/printable_text.h"

namespace engine {
namespace {

// Holds a lock on one save through an open descriptor and remembers that file's device and inode,
// so holds() can tell whether the path still names the locked file. lock() drops the old lock only
// once the new one is complete, so a failed attempt leaves the old one in place.
bool identity(const std::string& path, dev_t& device, ino_t& inode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

}  // namespace

SaveLock::~SaveLock() { release(); }

void SaveLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SaveLock::holds(const std::string& path) const {
    dev_t device{};
    ino_t inode{};
    return fd_ >= 0 && identity(path, device, inode) && device == device_ && inode == inode_;
}

SaveLock::Outcome SaveLock::lock(const std::string& path, std::string& why) {
    // flock treats a second descriptor as a rival even within one process, so locking the same
    // file again would report InUse against ourselves.
    if (holds(path)) return Outcome::Locked;
    // A read-only save can still be locked through a descriptor opened for reading.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        why = "cannot open " + printable(path) + ": " + std::error_code(errno, std::generic_category()).message();
        return Outcome::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::InUse;
        why = "cannot lock " + printable(path) + ": " + std::error_code(error, std::generic_category()).message();
        return Outcome::Failed;
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the identity is that of the file locked even if the
    // path was replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        why = "cannot read " + printable(path) + ": " + std::error_code(errno, std::generic_category()).message();
        ::close(fd);
        return Outcome::Failed;
    }
    release();
    fd_ = fd;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return Outcome::Locked;
}

}  // namespace engine
