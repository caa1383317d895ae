// Temporary files beside the target. A page is written to a new file and
// renamed over the target only once it is whole on disk, so that the target
// is never seen half written. The new file has no name while it can do
// without one, and a hidden, locked name otherwise: a save killed meanwhile
// leaves at most an unlocked hidden file, which the next save by the same
// user into that folder removes.
#include "html/save_temp.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>

namespace html::detail {

namespace {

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
           fstat(fd, &open) == 0 && SameFile(named, open);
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
    short type = F_RDLCK;
    Fd fd(openat(folder, name.c_str(), O_RDONLY | kOpenFoundFlags));
    if (!fd) {
        type = F_WRLCK;
        fd = Fd(openat(folder, name.c_str(), O_WRONLY | kOpenFoundFlags));
    }
    if (fd && LockWhole(fd.get(), type) && Names(folder, name, fd.get()))
        unlinkat(folder, name.c_str(), 0);
}

}  // namespace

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

std::optional<TempFile> TempFile::Create(int folder, mode_t mode, const FileOps& ops) {
    // An unnamed file is named through /proc, so only where that is mounted.
    if (access("/proc/self/fd", X_OK) == 0) {
        Fd unnamed(ops.openUnnamed(folder, mode));
        if (unnamed) {
            TempFile temp(folder, std::string(), std::move(unnamed));
            TryLockForWriting(temp.fd());
            return temp;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::nullopt;
    }
    return CreateNamed(folder, mode);
}

TempFile::~TempFile() {
    if (!renamed_ && !name_.empty() && Names(folder_, name_, fd_.get()))
        unlinkat(folder_, name_.c_str(), 0);
}

bool TempFile::Name() {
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

bool TempFile::Close() {
    Fd duplicate(fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    if (!duplicate) return false;
    const bool closed = ::close(fd_.release()) == 0;
    fd_ = std::move(duplicate);
    return closed;
}

bool TempFile::RenameTo(const std::string& name) {
    if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
    renamed_ = true;
    return true;
}

std::optional<TempFile> TempFile::CreateNamed(int folder, mode_t mode) {
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        std::string name = TempName();
        Fd fd(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     mode));
        if (!fd) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        TempFile temp(folder, std::move(name), std::move(fd));
        // Another save's clean-up may have taken it for stale before it
        // was locked.
        if (TryLockForWriting(temp.fd()) && Names(folder, temp.name_, temp.fd())) return temp;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace html::detail
