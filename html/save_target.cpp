// Finding the target of a save. A save must write exactly where the user's
// own open of the path would, and nowhere that open would be refused: the
// folders on the way are opened by the kernel, and a link at the last name is
// followed here by the kernel's own rule (fs.protected_symlinks), step by step
// from descriptors, so that no name can be swapped between a check and its
// use. The file found is opened once and worked on through its descriptor.
#include "html/save_target.h"

#include <climits>
#include <cstdio>
#include <utility>

namespace html::detail {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's limit for a path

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
    Fd fd(openat(folder, name.c_str(), O_RDWR | kOpenFoundFlags));
    int readError = 0;
    if (!fd && errno == EACCES) {
        readError = errno;
        fd = Fd(openat(folder, name.c_str(), O_WRONLY | kOpenFoundFlags));
    }
    if (!fd) {
        if (errno == ELOOP || errno == ENOENT) return std::nullopt;
        FailToCreate();
    }
    const struct stat st = StatusOf(fd.get());
    if (!SameFile(st, found)) return std::nullopt;
    return ExistingFile{std::move(fd), st, readError};
}

}  // namespace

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
        const struct stat st = StatusOf(found.get());
        if (!S_ISLNK(st.st_mode)) {
            std::optional<ExistingFile> file = OpenExisting(folder.get(), name, st);
            if (file) return {Place{std::move(folder), name}, std::move(file)};
            continue;
        }
        const struct stat folderSt = StatusOf(folder.get());
        if (linksProtected && !MayFollow(st, folderSt)) FailToCreate(EACCES);
        auto [nextFolder, nextName] = SplitPath(LinkText(found.get()));
        folder = OpenFolder(folder.get(), nextFolder);
        name = std::move(nextName);
    }
}

}  // namespace html::detail
