// Safe replacement of the chosen file. The page goes to a new, unnamed file
// beside the target, is flushed to disk and only then named and renamed over
// the target, so an existing file is either replaced whole or left exactly as
// it was. Where a rename would change what others rely on (the owner, the
// group, hard links) or cannot happen (a folder the user may not write, a
// sticky folder), the page is written into the file itself instead, with the
// old content kept safe and put back if the new one cannot be written whole.
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "html/file.h"
#include "html/save_internal.h"
#include "rtl/SysUtils.h"

namespace html {

namespace detail {

namespace {

constexpr int kMaxLinkHops = 40;        // as the kernel's limit for a path
constexpr int kMaxNameAttempts = 100;   // fresh random names before giving up

// Why a save stopped: which of the two designed messages it ends with, and
// the errno of the call that failed.
enum class FailureKind { CannotCreate, CannotWrite };
struct Failure {
    FailureKind kind;
    int error;
};

// Stop the save; by default with the errno of the call that just failed.
[[noreturn]] void FailToCreate(int error = errno) { throw Failure{FailureKind::CannotCreate, error}; }
[[noreturn]] void FailToWrite(int error = errno) { throw Failure{FailureKind::CannotWrite, error}; }

std::string DirName(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// The file that a plain open of `path` would write: symbolic links followed,
// however many, the last of which may name a file that does not exist yet.
// Nothing when the chain cannot be followed (a loop, an unreadable folder).
std::optional<std::string> ResolveLinks(std::string path) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return path;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        char buffer[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer)) return std::nullopt;
        std::string target(buffer, static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : DirName(path) + "/" + target;
    }
    return std::nullopt;
}

// What an existing target needs to keep.
struct ExistingFile {
    mode_t mode;
    uid_t uid;
    gid_t gid;
    nlink_t links;
    dev_t device;
    ino_t inode;
};

// A file that may be replaced must be a regular file that this user may
// write. A file without any write bit counts as read-only for everybody, so
// that the owner's intent holds even for root, whom access() lets write.
// False, with errno set, when it may not.
bool MayReplace(const std::string& path, const struct stat& st) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

std::string RandomSuffix() {
    unsigned char random[8];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without randomness the name still differs per process and attempt.
        static unsigned counter = 0;
        const unsigned long long mix = (static_cast<unsigned long long>(getpid()) << 32) ^
                                       (++counter * 0x9E3779B97F4A7C15ull);
        for (int i = 0; i < 8; ++i) random[i] = static_cast<unsigned char>(mix >> (8 * i));
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix;
    for (unsigned char byte : random) {
        suffix += kDigits[byte >> 4];
        suffix += kDigits[byte & 0xF];
    }
    return suffix;
}

std::string TempName(const std::string& dir) {
    return dir + "/.hibimaker-" + RandomSuffix() + ".tmp";
}

// Holds back the signals that ask the program to stop (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) while the file is being written. A stop asked for meanwhile
// takes effect once the save has ended, whole or undone, and nothing of it is
// left behind.
class StopSignalsHeld {
public:
    StopSignalsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
        pthread_sigmask(SIG_BLOCK, &stops, &previous_);
    }
    ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// The new file beside the target. Where the file system allows it, it has no
// name until the page is on disk, so a crash or a kill leaves nothing behind;
// it is named just before the rename. Removed again unless renamed.
class TempFile {
public:
    // Creates the file in `dir`, never opening one that exists or a link.
    // Nothing, with errno set, when the folder takes no new file.
    static std::optional<TempFile> Create(const std::string& dir) {
        // An unnamed file is named through /proc, so only where that is mounted.
        if (access("/proc/self/fd", X_OK) == 0) {
            const int unnamed = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (unnamed >= 0) return TempFile(std::string(), unnamed);
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::nullopt;
        }
        for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
            std::string path = TempName(dir);
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666);
            if (fd >= 0) return TempFile(std::move(path), fd);
            if (errno != EEXIST) return std::nullopt;
        }
        errno = EEXIST;
        return std::nullopt;
    }

    TempFile(TempFile&& other) noexcept
        : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)),
          keep_(std::exchange(other.keep_, true)) {}
    TempFile& operator=(TempFile&&) = delete;

    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!keep_ && !path_.empty()) unlink(path_.c_str());
    }

    int fd() const { return fd_; }

    // Gives an unnamed file a hidden name in `dir`; false when it cannot.
    bool Name(const std::string& dir) {
        if (!path_.empty()) return true;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
            std::string path = TempName(dir);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno != EEXIST &&
                 linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)) {
                path_ = std::move(path);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    // Closes the descriptor; false when the close reports an error.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

    // Moves the named file over `target`; false, with errno set, when the
    // rename fails.
    bool RenameTo(const std::string& target) {
        if (rename(path_.c_str(), target.c_str()) != 0) return false;
        keep_ = true;
        return true;
    }

private:
    TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;  // empty while the file has no name
    int fd_;
    bool keep_ = false;
};

// Writes all of `bytes`, resuming after a partial write; false when a write
// fails or makes no progress (a full disk).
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

// Gives the new file the owner, group and permission bits of the file that it
// replaces. False when one of them cannot be kept, as for a colleague's file or
// a group the user is not in: a rename would then take the file over.
bool KeepAttributes(int fd, const ExistingFile& old) {
    if (fchown(fd, old.uid, old.gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.gid) != 0)
        return false;
    if (fchmod(fd, old.mode) != 0) return false;
    struct stat st;
    return fstat(fd, &st) == 0 && st.st_uid == old.uid && st.st_gid == old.gid &&
           (st.st_mode & 07777) == old.mode;
}

// Makes the rename itself durable; a folder that cannot be flushed is no
// reason to report a page that is already in place.
void SyncFolder(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Reads `fd` from its start in blocks and hands each to `take`; false on a
// read error or when `take` refuses a block.
template <class Take>
bool ForEachBlock(int fd, Take take) {
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!take(std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
        at += n;
    }
}

bool ReadAll(int fd, std::string& bytes) {
    return ForEachBlock(fd, [&bytes](std::string_view block) {
        bytes.append(block);
        return true;
    });
}

// Replaces the whole content of the open file `fd` with `bytes` and flushes it.
bool Overwrite(int fd, std::string_view bytes, const FileOps& ops) {
    return lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes, ops) &&
           ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ops.fsync(fd) == 0;
}

// Copies everything from `from`, read from its start, to the end of `to`.
bool CopyAll(int from, int to) {
    return ForEachBlock(
        from, [to](std::string_view block) { return WriteAll(to, block, SystemFileOps()); });
}

// A copy of a file's old content in the temporary folder, for the time that
// the file itself is being overwritten: should the program be killed
// meanwhile, the old content is still there. Removed unless kept.
class Backup {
public:
    Backup() = default;
    ~Backup() {
        if (fd_ >= 0) close(fd_);
        if (!keep_ && !path_.empty()) unlink(path_.c_str());
    }
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    // Stores `bytes`, or the whole content of the open file `from`; false
    // when the copy cannot be made whole and flushed.
    bool Store(std::string_view bytes) {
        stored_ = Open() && WriteAll(fd_, bytes, SystemFileOps()) && fsync(fd_) == 0;
        return stored_;
    }
    bool StoreFrom(int from) {
        stored_ = Open() && CopyAll(from, fd_) && fsync(fd_) == 0;
        return stored_;
    }

    // Writes the stored content back over the open file `to` and flushes it.
    bool RestoreInto(int to) {
        struct stat st;
        return stored_ && fstat(fd_, &st) == 0 && lseek(to, 0, SEEK_SET) == 0 &&
               CopyAll(fd_, to) && ftruncate(to, st.st_size) == 0 && fsync(to) == 0;
    }

    // A whole copy stays, as the only whole old content left; standard
    // error says where it is.
    void Keep(const std::string& of) {
        keep_ = stored_;
        if (stored_)
            std::fprintf(stderr, "hibimaker: the old content of %s is kept in %s\n", of.c_str(),
                         path_.c_str());
    }

private:
    bool Open() {
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/hibimaker-old-page-XXXXXX";
        fd_ = mkostemp(path.data(), O_CLOEXEC);
        if (fd_ >= 0) path_ = std::move(path);
        return fd_ >= 0;
    }

    std::string path_;
    int fd_ = -1;
    bool stored_ = false;
    bool keep_ = false;
};

// Old content up to this size is also held in memory; a larger file is
// written in place only once a backup of it is on disk.
constexpr off_t kMaxOldInMemory = 64 << 20;

// Writes the page into the existing file itself, which keeps its owner, group,
// mode and every hard link. The old content is read first and kept in memory
// and, where possible, in a backup file; if the new page cannot be written and
// flushed whole, the old content is written back.
void WriteInPlace(const std::string& path, const ExistingFile& old, std::string_view bytes,
                  const FileOps& ops) {
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) FailToCreate();
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    // The file must still be the one checked, and its old content readable:
    // a page is never written where the old one could not be put back.
    if (fstat(fd, &st) != 0) FailToCreate();
    if (!S_ISREG(st.st_mode) || st.st_dev != old.device || st.st_ino != old.inode)
        FailToCreate(ESTALE);
    const bool inMemory = st.st_size <= kMaxOldInMemory;
    std::string oldBytes;
    Backup backup;
    if (inMemory) {
        if (!ReadAll(fd, oldBytes)) FailToCreate();
        backup.Store(oldBytes);  // memory alone will do if this fails
    } else if (!backup.StoreFrom(fd)) {
        FailToCreate();
    }

    if (Overwrite(fd, bytes, ops)) return;
    const int error = errno;
    const bool restored =
        inMemory ? Overwrite(fd, oldBytes, SystemFileOps()) : backup.RestoreInto(fd);
    if (!restored) backup.Keep(path);
    FailToWrite(error);
}

void Save(const std::string& path, std::string_view bytes, const FileOps& ops) {
    const StopSignalsHeld held;
    if (path.empty()) FailToCreate(ENOENT);
    const std::optional<std::string> target = ResolveLinks(path);
    if (!target) FailToCreate();
    std::optional<ExistingFile> existing;
    struct stat st;
    if (stat(target->c_str(), &st) == 0) {
        if (!MayReplace(*target, st)) FailToCreate();
        existing = ExistingFile{static_cast<mode_t>(st.st_mode & 07777),
                                st.st_uid,
                                st.st_gid,
                                st.st_nlink,
                                st.st_dev,
                                st.st_ino};
    } else if (errno != ENOENT) {
        FailToCreate();
    }

    // A file with several names is written in place, so that every name
    // shows the new page.
    if (!existing || existing->links == 1) {
        const std::string dir = DirName(*target);
        std::optional<TempFile> temp = TempFile::Create(dir);
        if (!temp && !existing) FailToCreate();
        if (temp && (!existing || KeepAttributes(temp->fd(), *existing))) {
            if (!WriteAll(temp->fd(), bytes, ops)) FailToWrite();
            if (ops.fsync(temp->fd()) != 0) FailToWrite();
            if (!temp->Name(dir)) FailToCreate();
            if (!temp->Close()) FailToWrite();
            if (temp->RenameTo(*target)) {
                SyncFolder(dir);
                return;
            }
            // A sticky folder lets only the owner replace a file; anything
            // else that stops the rename stops the save.
            if (!existing || (errno != EPERM && errno != EACCES)) FailToCreate();
        }
    }
    WriteInPlace(*target, *existing, bytes, ops);
}

}  // namespace

FileOps SystemFileOps() {
    return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); }};
}

void SaveBytesWith(const std::string& path, std::string_view bytes, const FileOps& ops) {
    try {
        Save(path, bytes, ops);
    } catch (const Failure& failure) {
        if (failure.kind == FailureKind::CannotCreate)
            throw EFCreateError(Format(SFCreateError, path), failure.error);
        throw EWriteError(std::string(SWriteError), failure.error);
    }
}

}  // namespace detail

void SaveBytes(const std::string& path, std::string_view bytes) {
    static const detail::FileOps ops = detail::SystemFileOps();
    detail::SaveBytesWith(path, bytes, ops);
}

}  // namespace html
