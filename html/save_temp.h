// The new file that a replacement or a new page is written to before it is
// renamed to the target's name, and the clean-up of those left by killed
// saves.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "html/save_common.h"

namespace html::detail {

// Removes what this user's killed saves left in `folder`.
void RemoveStaleTemps(int folder);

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
    static std::optional<TempFile> Create(int folder, mode_t mode, const FileOps& ops);

    TempFile(TempFile&& other) noexcept
        : folder_(other.folder_), name_(std::exchange(other.name_, std::string())),
          fd_(std::move(other.fd_)), renamed_(std::exchange(other.renamed_, true)) {}
    TempFile& operator=(TempFile&&) = delete;
    ~TempFile();

    int fd() const { return fd_.get(); }

    // Gives an unnamed file a hidden name; false, with errno set, when it
    // cannot.
    bool Name();

    // Closes the descriptor, false when the close reports an error (a file
    // system may report a failed write only then). The file stays open
    // through a duplicate, which keeps it locked until the rename and lets it
    // be told from another file by the same name.
    bool Close();

    // Moves the named file over `name` in its folder; false, with errno set,
    // when the rename fails.
    bool RenameTo(const std::string& name);

private:
    TempFile(int folder, std::string name, Fd fd)
        : folder_(folder), name_(std::move(name)), fd_(std::move(fd)) {}

    // Where the file system has no unnamed files, the file has its name from
    // the start.
    static std::optional<TempFile> CreateNamed(int folder, mode_t mode);

    int folder_;        // held open by the target's place
    std::string name_;  // empty while the file has no name
    Fd fd_;
    bool renamed_ = false;
};

}  // namespace html::detail
