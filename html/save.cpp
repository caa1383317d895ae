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
#include <pthread.h>

#include <csignal>
#include <optional>
#include <string>

#include "html/file.h"
#include "html/save_attributes.h"
#include "html/save_common.h"
#include "html/save_in_place.h"
#include "html/save_internal.h"
#include "html/save_target.h"
#include "html/save_temp.h"
#include "rtl/Signals.h"
#include "rtl/SysUtils.h"

namespace html {

namespace detail {

namespace {

// Holds back the signals that ask the program to stop (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) while the file is being written. A stop asked for meanwhile
// takes effect once the save has ended, whole or undone, and nothing of it is
// left behind.
class StopSignalsHeld {
public:
    StopSignalsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int signal : kStopSignals) sigaddset(&stops, signal);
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

// Makes the rename itself durable; a folder that cannot be flushed is no
// reason to report a page that is already in place.
void SyncFolder(int folder) { fsync(folder); }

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
