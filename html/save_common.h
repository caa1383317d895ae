// What the parts of a save share: the descriptors and places they work on,
// the file found at the chosen path, the two ways a save stops, and the few
// calls that more than one part makes alike.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "html/save_internal.h"

namespace html::detail {

// Why a save stopped: which of the two designed messages it ends with, and
// the errno of the call that failed.
enum class FailureKind { CannotCreate, CannotWrite };
struct Failure {
    FailureKind kind;
    int error;
};

// Stop the save; by default with the errno of the call that just failed.
[[noreturn]] inline void FailToCreate(int error = errno) {
    throw Failure{FailureKind::CannotCreate, error};
}
[[noreturn]] inline void FailToWrite(int error = errno) {
    throw Failure{FailureKind::CannotWrite, error};
}

// An open descriptor, closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// A name in a folder that is held open: what is done by this name is done
// in that folder, wherever a path to it may lead meanwhile.
struct Place {
    Fd folder;
    std::string name;
};

// The file found at the chosen path, opened for writing.
struct ExistingFile {
    Fd fd;
    struct stat st;
    int readError;  // 0 when it is open for reading too, else why it is not
};

// How a file found by name in a folder is opened: never through a link, never
// as a controlling terminal, never waiting for the other end of a pipe.
constexpr int kOpenFoundFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;

// Whether two statuses are of one and the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The status of the open file `fd`; the save stops when it cannot be read.
struct stat StatusOf(int fd);

// Takes an open-file-description lock of `type` on the whole file at once;
// false, with errno set, when another holds a conflicting one.
bool LockWhole(int fd, short type);

// Locks the whole file for writing for as long as it is open, without
// waiting. True too where the file system takes no locks: no other save and
// no clean-up can take one there either.
bool TryLockForWriting(int fd);

// Writes all of `bytes`, resuming after a partial write; false when a write
// fails or makes no progress (a full disk).
bool WriteAll(int fd, std::string_view bytes, const FileOps& ops);

}  // namespace html::detail
