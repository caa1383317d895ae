// Safe replacement of the chosen file. The page goes to a new, unnamed file
// beside the target, is flushed to disk and only then named and renamed over
// the target, so an existing file is either replaced whole or left exactly as
// it was. Where a rename would change what others rely on (the owner, the
// group, the ACL or other extended attributes, hard links) or cannot happen (a
// folder the user may not write, a sticky folder), the page is written into
// the file itself instead, with the old content kept safe and put back if the
// new one cannot be written whole.
//
// What a save killed with SIGKILL leaves:
// - Writing a new page or a replacement to an unnamed file: nothing, unless
//   the kill falls between naming the file and the rename; then a hidden
//   .hibimaker-<16 hex digits>.tmp holding the whole new page lies beside the
//   target. The target is untouched, or already the whole new page.
// - Where the file system has no unnamed files (FUSE, NFS): the hidden
//   .hibimaker-<16 hex digits>.tmp with some or all of the new page lies
//   beside the target; the target is untouched.
//   In both cases the next save by the same user into that folder removes
//   the hidden file: the lock that its save held on it ended with the save.
// - Writing into the file itself: the file holds part of the new page (or of
//   the old content being put back), and the whole old content is in
//   $TMPDIR/hibimaker-old-page-XXXXXX (or /tmp), which stays for the user to
//   take back; only where that backup could not be written is the old content
//   lost. The lock on the file ends with the save.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "html/file.h"
#include "html/save_internal.h"
#include "rtl/SysUtils.h"

namespace html {

namespace detail {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's limit for a path

// Why a save stopped: which of the two designed messages it ends with, and
// the errno of the call that failed.
enum class FailureKind { CannotCreate, CannotWrite };
struct Failure {
    FailureKind kind;
    int error;
};

// Stop the save; by default with the errno of the call that just failed.
[[noreturn]] void FailToCreate(int error = errno) {
    throw Failure{FailureKind::CannotCreate, error};
}
[[noreturn]] void FailToWrite(int error = errno) { throw Failure{FailureKind::CannotWrite, error}; }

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

// Where the page goes, and the file it replaces, if there is one.
struct Target {
    Place place;
    std::optional<ExistingFile> file;
};

// The folder part and the last name of a path: "a/b" gives "a" and "b", "b"
// gives "." and "b", "a/" gives "a" and nothing.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Opens the folder at `path` (relative to the folder `at`), the kernel
// following every link on the way. A folder that the user may pass through
// but not list is held all the same: its files can still be worked on.
Fd OpenFolder(int at, const std::string& path) {
    int fd = openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = openat(at, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) FailToCreate();
    return Fd(fd);
}

// Whether the kernel stops links in sticky folders that everybody may write
// from being followed by others (fs.protected_symlinks); if that cannot be
// read, as if it did.
bool LinksProtected() {
    std::FILE* setting = std::fopen("/proc/sys/fs/protected_symlinks", "re");
    if (setting == nullptr) return true;
    int value = 1;
    if (std::fscanf(setting, "%d", &value) != 1) value = 1;
    std::fclose(setting);
    return value != 0;
}

// The kernel's rule under fs.protected_symlinks: a link in a folder that is
// both sticky and writable by everybody is followed only by its owner, or by
// anybody when the folder's owner owns it. Others could have planted it
// there to have the user write where they may not.
bool MayFollow(const struct stat& link, const struct stat& folder) {
    constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
    return link.st_uid == geteuid() || (folder.st_mode & kOpenToAll) != kOpenToAll ||
           link.st_uid == folder.st_uid;
}

// The text of the link open as `link`.
std::string LinkText(int link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlinkat(link, "", text.data(), text.size());
    if (length < 0) FailToCreate();
    if (static_cast<std::size_t>(length) == text.size()) FailToCreate(ENAMETOOLONG);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Opens the file found as `found` at `name` in `folder`, for writing and,
// where the user may, for reading. Nothing when the name no longer leads to
// that file: it was replaced meanwhile.
std::optional<ExistingFile> OpenExisting(int folder, const std::string& name,
                                         const struct stat& found) {
    if (S_ISDIR(found.st_mode)) FailToCreate(EISDIR);
    // Only a regular file is written: never a device, a pipe or a socket.
    if (!S_ISREG(found.st_mode)) FailToCreate(EPERM);
    // A file without any write bit counts as read-only for everybody, so that
    // the owner's intent holds even for root, whom the kernel lets write.
    if ((found.st_mode & 0222) == 0) FailToCreate(EACCES);
    constexpr int kFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    Fd fd(openat(folder, name.c_str(), O_RDWR | kFlags));
    int readError = 0;
    if (!fd && errno == EACCES) {
        readError = errno;
        fd = Fd(openat(folder, name.c_str(), O_WRONLY | kFlags));
    }
    if (!fd) {
        if (errno == ELOOP || errno == ENOENT) return std::nullopt;
        FailToCreate();
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0) FailToCreate();
    if (st.st_dev != found.st_dev || st.st_ino != found.st_ino) return std::nullopt;
    return ExistingFile{std::move(fd), st, readError};
}

// Finds where a plain open of `path` by this user would write. The kernel
// follows the links to the last folder; a link that is the last name is
// followed here, by the kernel's rule for this user, from the very folder and
// link looked at, so that nothing can be swapped between a check and its use.
// A link that leads nowhere is followed to the file it would create.
Target FindTarget(const std::string& path) {
    if (path.empty()) FailToCreate(ENOENT);
    const bool linksProtected = LinksProtected();
    auto [folderPath, name] = SplitPath(path);
    Fd folder = OpenFolder(AT_FDCWD, folderPath);
    for (int hops = 0;; ++hops) {
        if (hops > kMaxLinkHops) FailToCreate(ELOOP);
        // A path ending in a slash names the folder itself.
        if (name.empty()) FailToCreate(EISDIR);
        const Fd found(openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!found) {
            if (errno == ENOENT) return {Place{std::move(folder), name}, std::nullopt};
            FailToCreate();
        }
        struct stat st;
        if (fstat(found.get(), &st) != 0) FailToCreate();
        if (!S_ISLNK(st.st_mode)) {
            std::optional<ExistingFile> file = OpenExisting(folder.get(), name, st);
            if (file) return {Place{std::move(folder), name}, std::move(file)};
            continue;
        }
        struct stat folderSt;
        if (fstat(folder.get(), &folderSt) != 0) FailToCreate();
        if (linksProtected && !MayFollow(st, folderSt)) FailToCreate(EACCES);
        auto [nextFolder, nextName] = SplitPath(LinkText(found.get()));
        folder = OpenFolder(folder.get(), nextFolder);
        name = std::move(nextName);
    }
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

// Ignores SIGXFSZ while the file is being written, so that a write past the
// file size limit (RLIMIT_FSIZE) fails with EFBIG like one on a full disk and
// the old content can be put back, instead of the signal ending the program
// with the file cut short.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_;
};

// How long a save waits for another save of the same file to end before it
// gives up, and the longest pause between two looks.
constexpr std::chrono::seconds kLockWait(5);
constexpr std::chrono::milliseconds kLongestLockPause(50);

// Takes an open-file-description lock of `type` on the whole file at once;
// false, with errno set, when another holds a conflicting one.
bool LockWhole(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The file system takes no locks.
bool LocksUnsupported(int error) {
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP;
}

// Waits until no other save is writing into the file, then keeps others out
// until the descriptor is closed. Should the other save not end in time, the
// save stops. Where the file system takes no locks, it goes on without one.
void LockForWriting(int fd) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kLockWait;
    std::chrono::milliseconds pause(1);
    while (!LockWhole(fd, F_WRLCK)) {
        if (LocksUnsupported(errno)) return;
        if ((errno != EAGAIN && errno != EACCES) || Clock::now() >= deadline) FailToCreate();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestLockPause);
    }
}

// The hidden names of new files beside the target: ".hibimaker-", 16 hex
// digits, ".tmp". The digits are drawn here rather than by mkostemps, which
// only creates files, and with mode 0600: an unnamed file needs a free name to
// be linked to, and a new page the mode that a plain create gives it (0666
// less the umask, or as the folder's default ACL has it), which cannot be put
// right afterwards without reading the umask and replaying the ACL.
constexpr std::string_view kTempPrefix = ".hibimaker-";
constexpr std::string_view kTempSuffix = ".tmp";

// Fresh names tried before giving up: 64 random bits do not clash by chance,
// but a named file lost to another save's clean-up is made again.
constexpr int kMaxNameAttempts = 4;

std::string TempName() {
    unsigned char random[8];
    arc4random_buf(random, sizeof random);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name(kTempPrefix);
    for (unsigned char byte : random) {
        name += kDigits[byte >> 4];
        name += kDigits[byte & 0xF];
    }
    return name.append(kTempSuffix);
}

bool IsTempName(std::string_view name) {
    return name.size() > kTempPrefix.size() + kTempSuffix.size() &&
           name.starts_with(kTempPrefix) && name.ends_with(kTempSuffix);
}

// Whether `name` in `folder` is the file open as `fd`.
bool Names(int folder, const std::string& name, int fd) {
    struct stat named, open;
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes the named file `name` if a save of this user left it in `folder`
// when it was killed: every save holds a lock on its file while the file has a
// name, so a file whose lock can be taken has no saver any more.
void RemoveIfStale(int folder, const std::string& name) {
    struct stat st;
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid())
        return;
    // A read lock where the file may be read, else a write lock: either
    // conflicts with the saver's.
    constexpr int kFlags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    short type = F_RDLCK;
    Fd fd(openat(folder, name.c_str(), O_RDONLY | kFlags));
    if (!fd) {
        type = F_WRLCK;
        fd = Fd(openat(folder, name.c_str(), O_WRONLY | kFlags));
    }
    if (fd && LockWhole(fd.get(), type) && Names(folder, name, fd.get()))
        unlinkat(folder, name.c_str(), 0);
}

// Removes what this user's killed saves left in `folder`.
void RemoveStaleTemps(int folder) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries))
        if (IsTempName(entry->d_name)) RemoveIfStale(folder, entry->d_name);
    closedir(entries);
}

// The new file in the target's folder. Where the file system allows it, it has
// no name until the page is on disk, so a crash or a kill leaves nothing
// behind; it is named just before the rename. While it has a name it is
// locked, so that other saves' clean-up passes it by. Removed again unless
// renamed.
class TempFile {
public:
    // Creates the file in `folder` with `mode` (less the umask, or as the
    // folder's default ACL has it), never opening one that exists or a link.
    // Nothing, with errno set, when the folder takes no new file.
    static std::optional<TempFile> Create(int folder, mode_t mode, const FileOps& ops) {
        // An unnamed file is named through /proc, so only where that is mounted.
        if (access("/proc/self/fd", X_OK) == 0) {
            Fd unnamed(ops.openUnnamed(folder, mode));
            if (unnamed) {
                TempFile temp(folder, std::string(), std::move(unnamed));
                temp.Lock();
                return temp;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::nullopt;
        }
        return CreateNamed(folder, mode);
    }

    TempFile(TempFile&& other) noexcept
        : folder_(other.folder_), name_(std::exchange(other.name_, std::string())),
          fd_(std::move(other.fd_)), renamed_(std::exchange(other.renamed_, true)) {}
    TempFile& operator=(TempFile&&) = delete;

    ~TempFile() {
        if (!renamed_ && !name_.empty() && Names(folder_, name_, fd_.get()))
            unlinkat(folder_, name_.c_str(), 0);
    }

    int fd() const { return fd_.get(); }

    // Gives an unnamed file a hidden name; false, with errno set, when it
    // cannot.
    bool Name() {
        if (!name_.empty()) return true;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
            std::string name = TempName();
            if (linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    // Closes the descriptor, false when the close reports an error (a file
    // system may report a failed write only then). The file stays open
    // through a duplicate, which keeps it locked until the rename and lets it
    // be told from another file by the same name.
    bool Close() {
        Fd duplicate(fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
        if (!duplicate) return false;
        const bool closed = ::close(fd_.release()) == 0;
        fd_ = std::move(duplicate);
        return closed;
    }

    // Moves the named file over `name` in its folder; false, with errno set,
    // when the rename fails.
    bool RenameTo(const std::string& name) {
        if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
        renamed_ = true;
        return true;
    }

private:
    TempFile(int folder, std::string name, Fd fd)
        : folder_(folder), name_(std::move(name)), fd_(std::move(fd)) {}

    // Where the file system has no unnamed files, the file has its name from
    // the start.
    static std::optional<TempFile> CreateNamed(int folder, mode_t mode) {
        for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
            std::string name = TempName();
            Fd fd(openat(folder, name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!fd) {
                if (errno == EEXIST) continue;
                return std::nullopt;
            }
            TempFile temp(folder, std::move(name), std::move(fd));
            // Another save's clean-up may have taken it for stale before it
            // was locked.
            if (temp.Lock() && Names(folder, temp.name_, temp.fd())) return temp;
        }
        errno = EEXIST;
        return std::nullopt;
    }

    // Locks the file for as long as it is open. True too where the file
    // system takes no locks: no clean-up can take one there either.
    bool Lock() { return LockWhole(fd_.get(), F_WRLCK) || LocksUnsupported(errno); }

    int folder_;        // held open by the target's place
    std::string name_;  // empty while the file has no name
    Fd fd_;
    bool renamed_ = false;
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

// A file's extended attributes by name: its ACL (system.posix_acl_access),
// the user's own (user.*), and whatever else the user may read.
using ExtendedAttributes = std::map<std::string, std::string>;

// Calls `read` (a flistxattr or fgetxattr) for the size, then into `into`
// with room for it, again if it grew meanwhile. False, with errno set, when
// a call fails.
template <class Read>
bool ReadSized(std::string& into, Read read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return false;
        into.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        const ssize_t got = read(into.data(), into.size());
        if (got >= 0) {
            into.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Every extended attribute of the open file; none on a file system without
// them; nothing when one cannot be read.
std::optional<ExtendedAttributes> ExtendedAttributesOf(int fd) {
    std::string names;
    if (!ReadSized(names, [fd](char* into, std::size_t size) {
            return flistxattr(fd, into, size);
        }))
        return errno == ENOTSUP ? std::optional(ExtendedAttributes()) : std::nullopt;
    ExtendedAttributes attributes;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value;
        if (!ReadSized(value, [&](char* into, std::size_t size) {
                return fgetxattr(fd, name.c_str(), into, size);
            }))
            return std::nullopt;
        attributes.emplace(name, std::move(value));
    }
    return attributes;
}

// Makes the extended attributes of the open file `fd` exactly `wanted`: each
// one set, and those that the file came with removed (the access ACL made
// from a folder's default ACL, which the old file may not have had). False
// when one cannot be set or removed.
bool SetExtendedAttributes(int fd, const ExtendedAttributes& wanted) {
    const std::optional<ExtendedAttributes> own = ExtendedAttributesOf(fd);
    if (!own) return false;
    for (const auto& [name, value] : *own)
        if (!wanted.contains(name) && fremovexattr(fd, name.c_str()) != 0) return false;
    for (const auto& [name, value] : wanted) {
        const auto it = own->find(name);
        if ((it == own->end() || it->second != value) &&
            fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// Gives the new file the owner, group, permission bits and extended
// attributes (ACL entries among them) of the file that it replaces. False when
// one of them cannot be kept, as for a colleague's file, a group the user is
// not in, or an attribute that only the system may set: a rename would then
// take the file over, or show it to others who could not read it.
bool KeepAttributes(int fd, const ExistingFile& old) {
    const mode_t mode = old.st.st_mode & 07777;
    const std::optional<ExtendedAttributes> attributes = ExtendedAttributesOf(old.fd.get());
    if (!attributes) return false;
    if (fchown(fd, old.st.st_uid, old.st.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old.st.st_gid) != 0)
        return false;
    // The mode after the ACL: setting an ACL sets the group bits from its
    // mask, and the old mode's group bits set the mask back to the old one.
    if (!SetExtendedAttributes(fd, *attributes) || fchmod(fd, mode) != 0) return false;
    struct stat st;
    return fstat(fd, &st) == 0 && st.st_uid == old.st.st_uid && st.st_gid == old.st.st_gid &&
           (st.st_mode & 07777) == mode && ExtendedAttributesOf(fd) == attributes;
}

// Makes the rename itself durable; a folder that cannot be flushed is no
// reason to report a page that is already in place.
void SyncFolder(int folder) { fsync(folder); }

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
// flushed whole, the old content is written back. Other saves of the file
// wait meanwhile, so that two never write into it at once.
void WriteInPlace(const std::string& path, const ExistingFile& file, std::string_view bytes,
                  const FileOps& ops) {
    // A page is never written where the old one could not be put back.
    if (file.readError != 0) FailToCreate(file.readError);
    const int fd = file.fd.get();
    LockForWriting(fd);
    struct stat st;
    if (fstat(fd, &st) != 0) FailToCreate();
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

enum class Replaced { Done, InPlaceInstead };

// Writes the page to a new file and renames it to the place's name: a new
// page, or one that replaces `old` whole. For an existing file, InPlaceInstead
// when the rename could not keep what others rely on (owner, group, mode, ACL,
// extended attributes) or the folder takes no new file or no rename.
Replaced ReplaceByRename(const Place& place, const ExistingFile* old, std::string_view bytes,
                         const FileOps& ops) {
    RemoveStaleTemps(place.folder.get());
    // A new page is created as a plain create would make it; a replacement
    // is open to nobody else until it has the old file's attributes.
    std::optional<TempFile> temp = TempFile::Create(place.folder.get(), old ? 0600 : 0666, ops);
    if (!temp) {
        if (old) return Replaced::InPlaceInstead;
        FailToCreate();
    }
    if (old && !KeepAttributes(temp->fd(), *old)) return Replaced::InPlaceInstead;
    if (!WriteAll(temp->fd(), bytes, ops)) FailToWrite();
    if (ops.fsync(temp->fd()) != 0) FailToWrite();
    if (!temp->Name()) FailToCreate();
    if (!temp->Close()) FailToWrite();
    if (!temp->RenameTo(place.name)) {
        // A sticky folder lets only the owner replace a file; anything else
        // that stops the rename stops the save.
        if (old && (errno == EPERM || errno == EACCES)) return Replaced::InPlaceInstead;
        FailToCreate();
    }
    SyncFolder(place.folder.get());
    return Replaced::Done;
}

void Save(const std::string& path, std::string_view bytes, const FileOps& ops) {
    const StopSignalsHeld held;
    const FileSizeSignalIgnored fileSizeSignalIgnored;
    const Target target = FindTarget(path);
    const ExistingFile* old = target.file ? &*target.file : nullptr;
    // A file with several names is written in place, so that every name
    // shows the new page.
    if (old && old->st.st_nlink > 1) return WriteInPlace(path, *old, bytes, ops);
    if (ReplaceByRename(target.place, old, bytes, ops) == Replaced::InPlaceInstead)
        WriteInPlace(path, *old, bytes, ops);
}

}  // namespace

FileOps SystemFileOps() {
    return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); },
            [](int folder, mode_t mode) {
                return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            }};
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
