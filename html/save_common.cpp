// The calls that more than one part of a save makes alike, and the
// operations of the operating system that a save writes with.
#include "html/save_common.h"

namespace html::detail {

namespace {

// The file system takes no locks.
bool LocksUnsupported(int error) {
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP;
}

}  // namespace

struct stat StatusOf(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) FailToCreate();
    return st;
}

bool LockWhole(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool TryLockForWriting(int fd) { return LockWhole(fd, F_WRLCK) || LocksUnsupported(errno); }

bool WriteAll(int fd, std::string_view bytes, const FileOps& ops) {
    while (!bytes.empty()) {
        const ssize_t written = ops.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FileOps SystemFileOps() {
    return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); },
            [](int folder, mode_t mode) {
                return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            }};
}

}  // namespace html::detail
