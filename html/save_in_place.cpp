// The in-place write. Overwriting a file cannot be undone by the file system,
// so the old content is read first and kept in memory and in a backup file in
// the temporary folder, put back if the new page cannot be written whole, and
// left in the backup should the program be killed meanwhile. Saves of one file
// take turns through a lock, so that two never write into it at once.
#include "html/save_in_place.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace html::detail {

namespace {

// How long a save waits for another save of the same file to end before it
// gives up, and the longest pause between two looks.
constexpr std::chrono::seconds kLockWait(5);
constexpr std::chrono::milliseconds kLongestLockPause(50);

// Waits until no other save is writing into the file, then keeps others out
// until the descriptor is closed. Should the other save not end in time, the
// save stops. Where the file system takes no locks, it goes on without one.
void LockForWriting(int fd) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kLockWait;
    std::chrono::milliseconds pause(1);
    while (!TryLockForWriting(fd)) {
        if ((errno != EAGAIN && errno != EACCES) || Clock::now() >= deadline) FailToCreate();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestLockPause);
    }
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

}  // namespace

void WriteInPlace(const std::string& path, const ExistingFile& file, std::string_view bytes,
                  const FileOps& ops) {
    // A page is never written where the old one could not be put back.
    if (file.readError != 0) FailToCreate(file.readError);
    const int fd = file.fd.get();
    LockForWriting(fd);
    const bool inMemory = StatusOf(fd).st_size <= kMaxOldInMemory;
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

}  // namespace html::detail
