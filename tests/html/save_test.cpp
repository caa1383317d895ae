// Safe saving: the target is replaced whole or left exactly as it was, and no
// temporary file is left behind either way.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <csignal>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "html/file.h"
#include "html/save_internal.h"
#include "rtl/SysUtils.h"
#include "tests/support/link_protection.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every path below a folder.
std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().string());
    return names;
}

mode_t ModeOf(const fs::path& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::string ErrnoName(int error) {
    const char* name = error != 0 ? strerrorname_np(error) : nullptr;
    return name ? name : std::to_string(error);
}

// The error that a save raised or should raise: its kind, its designed
// message and the system's reason.
std::string Described(const char* kind, const std::string& message, int error) {
    return std::string(kind) + ": " + message + " (" + ErrnoName(error) + ")";
}

std::string CannotCreate(const fs::path& path, int error) {
    return Described("create", Format(SFCreateError, path.string()), error);
}

std::string CannotWrite(int error) { return Described("write", std::string(SWriteError), error); }

// The error that `save` raises, or "no error".
std::string ErrorOf(const std::function<void()>& save) {
    try {
        save();
    } catch (const EFCreateError& e) {
        return Described("create", e.Message(), e.SystemError());
    } catch (const EWriteError& e) {
        return Described("write", e.Message(), e.SystemError());
    }
    return "no error";
}

const std::string kPage = "<html>\r\n</html>\r\n";

class SaveTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/hibimaker-save-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        if (mounted_) umount2(mounted_->c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }

    // A tmpfs of 64 KiB at `folder`, taken away after the test; false, with
    // errno set, where mounting is not allowed.
    bool MountSmallFileSystem(const fs::path& folder) {
        fs::create_directory(folder);
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
        mounted_ = folder;
        return true;
    }

    fs::path dir_;
    std::optional<fs::path> mounted_;
};

TEST_F(SaveTest, ReplacesLongerFileExactly) {
    const fs::path page = dir_ / "page.htm";
    Write(page, std::string(10000, 'x'));
    html::SaveBytes(page, kPage);
    EXPECT_EQ(Read(page), kPage);
    EXPECT_EQ(Entries(dir_), std::set<std::string>{page.string()});
}

// Cases that a plain open would refuse too: the target cannot be created.
struct RefusedCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> setUp;
    int error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class SaveRefused : public SaveTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SaveRefused, ReportsCannotCreateAndChangesNothing) {
    const fs::path path = GetParam().setUp(dir_);
    const auto before = Entries(dir_);
    std::error_code noThrow;  // a link loop has no status
    const bool isFile = fs::is_regular_file(path, noThrow);
    const std::string content = isFile ? Read(path) : "";
    EXPECT_EQ(ErrorOf([&] { html::SaveBytes(path, kPage); }),
              CannotCreate(path, GetParam().error));
    EXPECT_EQ(Entries(dir_), before);
    if (isFile) {
        EXPECT_EQ(Read(path), content);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveRefused,
    testing::Values(
        RefusedCase{"FolderMissing", [](const fs::path& dir) { return dir / "none" / "p.htm"; },
                    ENOENT},
        RefusedCase{"PathIsFolder",
                    [](const fs::path& dir) {
                        fs::create_directory(dir / "p.htm");
                        return dir / "p.htm";
                    },
                    EISDIR},
        // A file without write bits is read-only even for root.
        RefusedCase{"ReadOnlyFile",
                    [](const fs::path& dir) {
                        Write(dir / "p.htm", "old page");
                        chmod((dir / "p.htm").c_str(), 0444);
                        return dir / "p.htm";
                    },
                    EACCES},
        RefusedCase{"LinkLoop",
                    [](const fs::path& dir) {
                        fs::create_symlink("b", dir / "a");
                        fs::create_symlink("a", dir / "b");
                        return dir / "a";
                    },
                    ELOOP},
        // Only a regular file is written; opening a pipe would wait for a reader.
        RefusedCase{"PathIsPipe",
                    [](const fs::path& dir) {
                        mkfifo((dir / "p.htm").c_str(), 0666);
                        return dir / "p.htm";
                    },
                    EPERM}),
    [](const auto& info) { return std::string(info.param.name); });

// A child process running part of a test, and the pipe it reports on.
struct Child {
    pid_t pid;
    int report;
};

// Starts `run` in a child process, which reports what it returns.
Child StartChild(const std::function<std::string()>& run) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const std::string result = run();
        (void)!write(pipeFds[1], result.data(), result.size());
        _exit(0);
    }
    close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// What the child reported, once it has ended; its wait status goes to
// `status` if given.
std::string ReportOf(const Child& child, int* status = nullptr) {
    if (child.pid < 0) return "no pipe";
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(child.report, buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    close(child.report);
    waitpid(child.pid, status, 0);
    return result;
}

// Root passes every permission check, so the cases that depend on folder and
// file permissions run in a child process that has become user nobody.
std::string SaveAsNobody(const fs::path& path) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return "no user nobody";
    return ReportOf(StartChild([&]() -> std::string {
        if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
            setuid(nobody->pw_uid) != 0)
            return "cannot become nobody";
        return ErrorOf([&] { html::SaveBytes(path, kPage); });
    }));
}

TEST_F(SaveTest, UserWithoutPermissionIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch to user nobody";
    chmod(dir_.c_str(), 0755);
    // A folder that nobody may not write.
    fs::create_directory(dir_ / "locked");
    const fs::path inLocked = dir_ / "locked" / "p.htm";
    // A file that nobody may not write, in a folder that everybody may.
    fs::create_directory(dir_ / "open");
    chmod((dir_ / "open").c_str(), 0777);
    const fs::path othersFile = dir_ / "open" / "p.htm";
    Write(othersFile, "root's page");
    chmod(othersFile.c_str(), 0644);
    const auto before = Entries(dir_);

    EXPECT_EQ(SaveAsNobody(inLocked), CannotCreate(inLocked, EACCES));
    EXPECT_EQ(SaveAsNobody(othersFile), CannotCreate(othersFile, EACCES));
    EXPECT_EQ(Entries(dir_), before);
    EXPECT_EQ(Read(othersFile), "root's page");
}

// Write and flush operations that fail the way a full or failing disk does.
struct FailureCase {
    const char* name;
    html::detail::FileOps ops;
    int error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

ssize_t Fail(int error) {
    errno = error;
    return -1;
}

html::detail::FileOps WithWrite(std::function<ssize_t(int, const void*, std::size_t)> write) {
    auto ops = html::detail::SystemFileOps();
    ops.write = std::move(write);
    return ops;
}

class SaveFailure : public SaveTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailure, ReportsWriteErrorAndKeepsOldFile) {
    const fs::path page = dir_ / "page.htm";
    Write(page, "old page");
    const std::string bytes(5000, 'n');
    EXPECT_EQ(ErrorOf([&] { html::detail::SaveBytesWith(page, bytes, GetParam().ops); }),
              CannotWrite(GetParam().error));
    EXPECT_EQ(Read(page), "old page");
    EXPECT_EQ(Entries(dir_), std::set<std::string>{page.string()});
}

INSTANTIATE_TEST_SUITE_P(
    Injected, SaveFailure,
    testing::Values(
        FailureCase{"DiskFullAtOnce",
                    WithWrite([](int, const void*, std::size_t) { return Fail(ENOSPC); }), ENOSPC},
        FailureCase{"DiskFullPartway",
                    WithWrite([written = std::make_shared<std::size_t>(0)](
                                  int fd, const void* data, std::size_t size) -> ssize_t {
                        if (*written >= 1000) return Fail(ENOSPC);
                        const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 700));
                        *written += n;
                        return n;
                    }),
                    ENOSPC},
        // A write that takes nothing is as good as a full disk.
        FailureCase{"NoProgress", WithWrite([](int, const void*, std::size_t) { return 0; }),
                    ENOSPC},
        FailureCase{"FlushFails",
                    [] {
                        auto ops = html::detail::SystemFileOps();
                        ops.fsync = [](int) { return static_cast<int>(Fail(EIO)); };
                        return ops;
                    }(),
                    EIO}),
    [](const auto& info) { return std::string(info.param.name); });

// The operations of a file system without unnamed files, such as many in
// FUSE: the new file has a hidden name from the start.
html::detail::FileOps WithoutUnnamedFiles(
    html::detail::FileOps ops = html::detail::SystemFileOps()) {
    ops.openUnnamed = [](int, mode_t) { return static_cast<int>(Fail(EOPNOTSUPP)); };
    return ops;
}

TEST_F(SaveTest, ShortAndInterruptedWritesStillWriteEverything) {
    const fs::path page = dir_ / "page.htm";
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>('a' + i % 26);
    int calls = 0;
    const auto ops = WithWrite([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls % 5 == 0) return Fail(EINTR);
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    });
    html::detail::SaveBytesWith(page, bytes, ops);
    EXPECT_EQ(Read(page), bytes);
}

TEST_F(SaveTest, FullFileSystemKeepsOldFile) {
    const fs::path small = dir_ / "small";
    if (!MountSmallFileSystem(small))
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    const fs::path page = small / "page.htm";
    Write(page, "old page");
    EXPECT_EQ(ErrorOf([&] { html::SaveBytes(page, std::string(256 * 1024, 'n')); }),
              CannotWrite(ENOSPC));
    EXPECT_EQ(Read(page), "old page");
    EXPECT_EQ(Entries(small), std::set<std::string>{page.string()});
}

TEST_F(SaveTest, ReadOnlyFileSystemIsRefused) {
    const fs::path frozen = dir_ / "frozen";
    if (!MountSmallFileSystem(frozen))
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    const fs::path page = frozen / "page.htm";
    Write(page, "old page");
    ASSERT_EQ(mount("tmpfs", frozen.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
        << std::strerror(errno);
    for (const fs::path& path : {page, frozen / "new.htm"})
        EXPECT_EQ(ErrorOf([&] { html::SaveBytes(path, kPage); }), CannotCreate(path, EROFS));
    EXPECT_EQ(Read(page), "old page");
    EXPECT_EQ(Entries(frozen), std::set<std::string>{page.string()});
}

TEST_F(SaveTest, ReplacedFileKeepsModeAndOwner) {
    const fs::path page = dir_ / "page.htm";
    Write(page, "old page");
    chmod(page.c_str(), 0640);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(page.c_str(), 65534, 65534), 0);
    }
    html::SaveBytes(page, kPage);
    struct stat st;
    ASSERT_EQ(stat(page.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
    }
    EXPECT_EQ(Read(page), kPage);
}

TEST_F(SaveTest, NewFileFollowsUmask) {
    const mode_t old = umask(027);
    html::SaveBytes(dir_ / "page.htm", kPage);
    html::detail::SaveBytesWith(dir_ / "named.htm", kPage, WithoutUnnamedFiles());
    umask(old);
    EXPECT_EQ(ModeOf(dir_ / "page.htm"), 0640u);
    EXPECT_EQ(ModeOf(dir_ / "named.htm"), 0640u);
}

// A chosen path that is a symbolic link replaces the file it leads to.
struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, link text
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SaveThroughLink : public SaveTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(SaveThroughLink, ReplacesFileItLeadsTo) {
    fs::create_directory(dir_ / "real");
    fs::create_directory(dir_ / "links");
    const fs::path target = dir_ / "real" / "page.htm";
    if (GetParam().targetExists) Write(target, std::string(3000, 'o'));
    for (const auto& [name, text] : GetParam().links) {
        const std::string resolved = text[0] == '@' ? (dir_ / text.substr(1)).string() : text;
        fs::create_symlink(resolved, dir_ / "links" / name);
    }
    const fs::path chosen = dir_ / "links" / GetParam().links.front().first;
    const auto linksBefore = Entries(dir_ / "links");

    html::SaveBytes(chosen, kPage);

    EXPECT_TRUE(fs::is_symlink(chosen));
    EXPECT_EQ(Read(target), kPage);
    EXPECT_EQ(Entries(dir_ / "real"), std::set<std::string>{target.string()});
    EXPECT_EQ(Entries(dir_ / "links"), linksBefore);
}

// "@x" is an absolute link to dir/x; other texts are relative to the link.
INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLink,
    testing::Values(LinkCase{"Absolute", {{"p.htm", "@real/page.htm"}}, true},
                    LinkCase{"Relative", {{"p.htm", "../real/page.htm"}}, true},
                    LinkCase{"Chain", {{"p.htm", "q.htm"}, {"q.htm", "../real/page.htm"}}, true},
                    LinkCase{"Dangling", {{"p.htm", "../real/page.htm"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving as an ordinary user who shares a group with a colleague. The ids
// need no accounts: the child process takes them with setgroups/setgid/setuid.
constexpr uid_t kSaver = 41001;
constexpr uid_t kColleague = 41002;
constexpr gid_t kSaverGroup = 41011;
constexpr gid_t kColleagueGroup = 41012;
constexpr gid_t kShared = 41010;

// Starts `save` in a child process that has become the saver, with umask 022
// and TMPDIR set to `tmp`.
Child StartAsSaver(const fs::path& tmp, const std::function<std::string()>& save) {
    return StartChild([&]() -> std::string {
        const gid_t groups[] = {kShared};
        if (setgroups(1, groups) != 0 || setgid(kSaverGroup) != 0 || setuid(kSaver) != 0)
            return "cannot become the saver";
        umask(022);
        setenv("TMPDIR", tmp.c_str(), 1);
        return save();
    });
}

// Runs `save` as the saver (see StartAsSaver); returns what it reports.
std::string RunAsSaver(const fs::path& tmp, const std::function<std::string()>& save) {
    return ReportOf(StartAsSaver(tmp, save));
}

struct Attributes {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    nlink_t links;
    ino_t inode;
    bool operator==(const Attributes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Attributes& a) {
    return os << "uid " << a.uid << " gid " << a.gid << " mode " << std::oct << a.mode << std::dec
              << " links " << a.links << " inode " << a.inode;
}

Attributes AttributesOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_nlink, st.st_ino};
}

fs::path Folder(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
    fs::create_directory(path);
    EXPECT_EQ(chown(path.c_str(), uid, gid), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
}

fs::path File(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
    Write(path, "old page");
    EXPECT_EQ(chown(path.c_str(), uid, gid), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
}

enum class Expect { Replaced, InPlace, Created, Refused };

struct SharedCase {
    const char* name;
    // Makes the files below `base`; returns the path to save to and every
    // name of the file that it leads to.
    std::function<std::vector<fs::path>(const fs::path& base)> setUp;
    Expect expect;
};

void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
};

// The set-up of the common case: a folder `name` below the base holding the
// file p.htm.
std::function<std::vector<fs::path>(const fs::path&)> FileInFolder(const char* name, Owner folder,
                                                                    Owner file) {
    return [=](const fs::path& base) -> std::vector<fs::path> {
        const auto dir = Folder(base / name, folder.uid, folder.gid, folder.mode);
        return {File(dir / "p.htm", file.uid, file.gid, file.mode)};
    };
}

class SaveAsOrdinaryUser : public SaveTest, public testing::WithParamInterface<SharedCase> {};

// Each case saves twice: first with a disk that fills up partway, which must
// leave everything as it was, then for real.
TEST_P(SaveAsOrdinaryUser, KeepsOwnersModeLinksAndOldContent) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch users";
    chmod(dir_.c_str(), 0755);
    const fs::path base = Folder(dir_ / "base", 0, 0, 0755);
    const fs::path tmp = Folder(dir_ / "tmp", 0, 0, 01777);
    const std::vector<fs::path> names = GetParam().setUp(base);
    const fs::path& chosen = names.front();
    const fs::path& file = names.back();
    const Expect expect = GetParam().expect;
    const bool existed = expect != Expect::Created;
    const std::optional<Attributes> before =
        existed ? std::optional(AttributesOf(file)) : std::nullopt;
    const auto entriesBefore = Entries(base);
    const std::string page(5000, 'n');
    // Refused as the kernel refuses the user: the folder or the file may
    // not be written, or the file not read back.
    const std::string cannotCreate = CannotCreate(chosen, EACCES);

    const auto fillsUp = WithWrite([written = std::make_shared<std::size_t>(0)](
                                       int fd, const void* data, std::size_t size) -> ssize_t {
        if (*written >= 100) return Fail(ENOSPC);
        const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 100));
        *written += n;
        return n;
    });
    EXPECT_EQ(RunAsSaver(tmp, [&] {
                  return ErrorOf([&] { html::detail::SaveBytesWith(chosen, page, fillsUp); });
              }),
              expect == Expect::Refused ? cannotCreate : CannotWrite(ENOSPC));
    EXPECT_EQ(Entries(base), entriesBefore);
    if (existed) {
        EXPECT_EQ(AttributesOf(file), *before);
        for (const fs::path& name : names) EXPECT_EQ(Read(name), "old page") << name;
    }
    EXPECT_TRUE(fs::is_empty(tmp)) << "backup left behind";

    EXPECT_EQ(RunAsSaver(tmp, [&] { return ErrorOf([&] { html::SaveBytes(chosen, page); }); }),
              expect == Expect::Refused ? cannotCreate : "no error");
    EXPECT_TRUE(fs::is_empty(tmp)) << "backup left behind";
    const Attributes after = AttributesOf(file);
    switch (expect) {
        case Expect::Refused:
            EXPECT_EQ(after, *before);
            EXPECT_EQ(Read(file), "old page");
            break;
        case Expect::Created:
            EXPECT_EQ(after.uid, kSaver);
            EXPECT_EQ(after.gid, kSaverGroup);
            EXPECT_EQ(after.mode, 0644u);
            break;
        case Expect::InPlace: EXPECT_EQ(after, *before); break;
        case Expect::Replaced:
            EXPECT_EQ(after, (Attributes{before->uid, before->gid, before->mode, 1, after.inode}));
            EXPECT_NE(after.inode, before->inode) << "expected a replacement by rename";
            break;
    }
    if (expect != Expect::Refused) {
        for (const fs::path& name : names) EXPECT_EQ(Read(name), page) << name;
        auto expected = entriesBefore;
        expected.insert(file.string());
        EXPECT_EQ(Entries(base), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SharedGroup, SaveAsOrdinaryUser,
    testing::Values(
        SharedCase{"OwnFileInOwnFolderKeepsSharedGroup",
                   FileInFolder("own", {kSaver, kSaverGroup, 0755}, {kSaver, kShared, 0664}),
                   Expect::Replaced},
        SharedCase{"ColleaguesFileInSharedFolder",
                   FileInFolder("shared", {kColleague, kShared, 02775},
                                {kColleague, kShared, 0664}),
                   Expect::InPlace},
        SharedCase{"OwnFileInReadOnlyFolder",
                   FileInFolder("theirs", {kColleague, kColleagueGroup, 0755},
                                {kSaver, kSaverGroup, 0640}),
                   Expect::InPlace},
        // Passed through without being listed: held by path alone.
        SharedCase{"OwnFileInFolderThatCannotBeListed",
                   FileInFolder("unlisted", {0, 0, 0711}, {kSaver, kSaverGroup, 0644}),
                   Expect::InPlace},
        SharedCase{"ColleaguesFileInStickyFolder",
                   FileInFolder("sticky", {0, 0, 01777}, {kColleague, kShared, 0666}),
                   Expect::InPlace},
        SharedCase{"LinkToOwnFileInLockedFolder",
                   [](const fs::path& base) -> std::vector<fs::path> {
                       const auto locked = Folder(base / "locked", 0, 0, 0755);
                       const auto own = Folder(base / "own", kSaver, kSaverGroup, 0755);
                       const auto file = File(locked / "p.htm", kSaver, kSaverGroup, 0644);
                       fs::create_symlink(file, own / "link.htm");
                       return {own / "link.htm", file};
                   },
                   Expect::InPlace},
        SharedCase{"HardLinkedOwnFile",
                   [](const fs::path& base) -> std::vector<fs::path> {
                       const auto own = Folder(base / "own", kSaver, kSaverGroup, 0755);
                       const auto file = File(own / "p.htm", kSaver, kSaverGroup, 0644);
                       fs::create_hard_link(file, own / "other.htm");
                       return {file, own / "other.htm", file};
                   },
                   Expect::InPlace},
        SharedCase{"NewFileInOwnFolder",
                   [](const fs::path& base) -> std::vector<fs::path> {
                       const auto own = Folder(base / "own", kSaver, kSaverGroup, 0755);
                       return {own / "p.htm"};
                   },
                   Expect::Created},
        SharedCase{"ColleaguesFileReadOnlyForGroup",
                   FileInFolder("shared", {kColleague, kShared, 02775},
                                {kColleague, kShared, 0644}),
                   Expect::Refused},
        // Writable but unreadable: the old content could not be put back.
        SharedCase{"UnreadableFileInLockedFolder",
                   FileInFolder("locked", {0, 0, 0755}, {kColleague, kShared, 0620}),
                   Expect::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

// Every extended attribute of a file, ACLs among them, as root sees them.
std::map<std::string, std::string> ExtendedAttributesOf(const fs::path& path) {
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0');
    const ssize_t size = listxattr(path.c_str(), names.data(), names.size());
    EXPECT_GE(size, 0) << path << ": " << std::strerror(errno);
    names.resize(std::max<ssize_t>(size, 0));
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        std::string value(65536, '\0');
        const ssize_t length = getxattr(path.c_str(), name, value.data(), value.size());
        EXPECT_GE(length, 0) << name;
        value.resize(std::max<ssize_t>(length, 0));
        attributes[name] = value;
    }
    return attributes;
}

// Runs setfacl with `arguments`; true when it succeeds.
bool SetFacl(const std::string& arguments) {
    const int status = std::system(("setfacl " + arguments).c_str());
    EXPECT_NE(WEXITSTATUS(status), 127) << "setfacl is missing: install the acl package";
    return status == 0;
}

const std::string kColleagueEntry = "u:" + std::to_string(kColleague) + ":rw";

// What a replaced file keeps beyond owner, group and mode: every ACL entry and
// extended attribute, or the save writes into the file itself.
struct AttributeCase {
    const char* name;
    // Gives the folder and its file p.htm their attributes; false when the
    // file system cannot hold them.
    std::function<bool(const fs::path& folder, const fs::path& file)> setUp;
    Expect expect;  // Replaced or InPlace
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

class SaveKeepsAttributes : public SaveTest, public testing::WithParamInterface<AttributeCase> {};

TEST_P(SaveKeepsAttributes, AsTheOldFileHadThem) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch users";
    chmod(dir_.c_str(), 0755);
    const fs::path tmp = Folder(dir_ / "tmp", 0, 0, 01777);
    const fs::path own = Folder(dir_ / "own", kSaver, kSaverGroup, 0755);
    const fs::path file = File(own / "p.htm", kSaver, kShared, 0660);
    if (!GetParam().setUp(own, file))
        GTEST_SKIP() << "the file system of " << dir_ << " cannot hold this case's attributes";
    const Attributes before = AttributesOf(file);
    const auto attributesBefore = ExtendedAttributesOf(file);

    EXPECT_EQ(RunAsSaver(tmp, [&] { return ErrorOf([&] { html::SaveBytes(file, kPage); }); }),
              "no error");

    EXPECT_EQ(Read(file), kPage);
    const Attributes after = AttributesOf(file);
    EXPECT_EQ(after, (Attributes{before.uid, before.gid, before.mode, 1, after.inode}));
    if (GetParam().expect == Expect::Replaced) {
        EXPECT_NE(after.inode, before.inode) << "expected a replacement by rename";
    } else {
        EXPECT_EQ(after.inode, before.inode) << "expected the file written in place";
    }
    EXPECT_EQ(ExtendedAttributesOf(file), attributesBefore);
    EXPECT_EQ(Entries(own), std::set<std::string>{file.string()});
}

bool SetAttribute(const fs::path& file, const char* name, const std::string& value) {
    return setxattr(file.c_str(), name, value.data(), value.size(), 0) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Acls, SaveKeepsAttributes,
    testing::Values(
        // The group may not read the page, a colleague may: a rename that
        // dropped the ACL would open it to the group and shut the colleague out.
        AttributeCase{"ColleagueEntryGroupShutOut",
                      [](const fs::path&, const fs::path& file) {
                          return SetFacl("-m " + kColleagueEntry + ",g::-,m::rw " +
                                         file.string()) &&
                                 SetAttribute(file, "user.xdg.origin.url",
                                              "https://example.org/calendar");
                      },
                      Expect::Replaced},
        // The new file would take the folder's default ACL, which the old
        // file did not have.
        AttributeCase{"FolderDefaultAclOldFileWithout",
                      [](const fs::path& folder, const fs::path&) {
                          return SetFacl("-d -m " + kColleagueEntry + ",g::rw,o::rw " +
                                         folder.string());
                      },
                      Expect::Replaced},
        // Only the system may set a security attribute: the user cannot give
        // it to a new file.
        AttributeCase{"AttributeOnlyTheSystemSets",
                      [](const fs::path&, const fs::path& file) {
                          return SetAttribute(file, "security.hibimaker-test", "kept");
                      },
                      Expect::InPlace}),
    [](const auto& info) { return std::string(info.param.name); });

// A link in a folder that is sticky and open to all, such as /tmp, may have
// been planted by someone else to have the user overwrite their own file.
struct PlantedCase {
    const char* name;
    uid_t linkOwner;
    const char* link;  // below the open folder
    const char* text;  // what it leads to, below the base
    const char* path;  // the path saved to, below the open folder
    const char* file;  // the file that a followed link writes, below the base
    bool followed;
};

const PlantedCase kPlantedCases[] = {
    {"ColleaguesLinkToOwnFile", kColleague, "calendar.htm", "home/thesis.txt", "calendar.htm",
     "home/thesis.txt", false},
    {"ColleaguesLinkLeadingNowhere", kColleague, "calendar.htm", "home/calendar.htm",
     "calendar.htm", "home/calendar.htm", false},
    // The kernel itself refuses a planted link to a folder on the way.
    {"ColleaguesLinkToOwnFolder", kColleague, "pages", "home", "pages/thesis.txt",
     "home/thesis.txt", false},
    {"OwnLink", kSaver, "calendar.htm", "home/thesis.txt", "calendar.htm", "home/thesis.txt",
     true},
    {"OwnLinkLeadingNowhere", kSaver, "calendar.htm", "home/calendar.htm", "calendar.htm",
     "home/calendar.htm", true},
    {"FolderOwnersLink", 0, "calendar.htm", "home/thesis.txt", "calendar.htm", "home/thesis.txt",
     true},
};

TEST_F(SaveTest, FollowsLinksInOpenStickyFolderOnlyWhereTheKernelWould) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch users";
    const LinkProtection protection;
    if (!protection.On()) GTEST_SKIP() << "cannot turn fs.protected_symlinks on";
    chmod(dir_.c_str(), 0755);
    const fs::path tmp = Folder(dir_ / "tmp", 0, 0, 01777);
    for (const PlantedCase& c : kPlantedCases) {
        SCOPED_TRACE(c.name);
        const fs::path base = Folder(dir_ / c.name, 0, 0, 0755);
        const fs::path open = Folder(base / "open", 0, 0, 01777);
        const fs::path home = Folder(base / "home", kSaver, kSaverGroup, 0755);
        File(home / "thesis.txt", kSaver, kSaverGroup, 0644);
        fs::create_symlink(base / c.text, open / c.link);
        ASSERT_EQ(lchown((open / c.link).c_str(), c.linkOwner, c.linkOwner), 0);
        const fs::path chosen = open / c.path;
        const fs::path file = base / c.file;
        const auto before = Entries(base);

        const std::string error =
            RunAsSaver(tmp, [&] { return ErrorOf([&] { html::SaveBytes(chosen, kPage); }); });

        EXPECT_TRUE(fs::is_symlink(open / c.link));
        EXPECT_TRUE(fs::is_empty(tmp));
        if (c.followed) {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(Read(file), kPage);
            EXPECT_TRUE(Entries(base).contains(file.string()));
        } else {
            EXPECT_EQ(error, CannotCreate(chosen, EACCES));
            EXPECT_EQ(Entries(base), before);
            EXPECT_EQ(Read(home / "thesis.txt"), "old page");
        }
    }
}

// The whole content of an open file.
std::string ReadFd(int fd) {
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, bytes.size())) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

// Two saves of one file that is written in place, at once: one waits for the
// other, so the file ends as one whole page, and a save that reports success
// had its whole page in the file when it flushed it.
TEST_F(SaveTest, ConcurrentInPlaceSavesTakeTurns) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch users";
    chmod(dir_.c_str(), 0755);
    const fs::path tmp = Folder(dir_ / "tmp", 0, 0, 01777);
    const fs::path own = Folder(dir_ / "own", kSaver, kSaverGroup, 0755);
    const fs::path file = File(own / "p.htm", kSaver, kSaverGroup, 0644);
    fs::create_hard_link(file, own / "other.htm");  // written in place
    // Pages of different lengths, so that a write into the other's page shows.
    const std::string pages[] = {"<html>" + std::string(30000, 'a') + "</html>\r\n",
                                 "<html>" + std::string(7000, 'b') + "</html>\r\n"};
    const auto save = [&](const std::string& page) {
        return [&] {
            bool wholeWhenFlushed = false;
            auto ops = html::detail::SystemFileOps();
            ops.fsync = [&](int fd) {
                wholeWhenFlushed = ReadFd(fd) == page;
                return ::fsync(fd);
            };
            const std::string error =
                ErrorOf([&] { html::detail::SaveBytesWith(file, page, ops); });
            return error == "no error" && !wholeWhenFlushed ? "saved, not whole when flushed"
                                                            : error;
        };
    };

    int mixed = 0;
    std::string firstMixed;
    for (int round = 0; round < 200; ++round) {
        const Child savers[] = {StartAsSaver(tmp, save(pages[0])),
                                StartAsSaver(tmp, save(pages[1]))};
        std::string reports;
        for (const Child& saver : savers) {
            const std::string report = ReportOf(saver);
            if (report != "no error") reports += report + "; ";
        }
        const std::string content = Read(file);
        if (!reports.empty() || (content != pages[0] && content != pages[1])) {
            if (mixed++ == 0)
                firstMixed = "round " + std::to_string(round) + ": " + reports +
                             std::to_string(content.size()) + " bytes";
        }
    }
    EXPECT_EQ(mixed, 0) << firstMixed;
    EXPECT_TRUE(fs::is_empty(tmp)) << "backup left behind";
}

// A save that another keeps waiting too long gives up with the designed
// message and leaves the file alone.
TEST_F(SaveTest, InPlaceSaveGivesUpOnAStuckLock) {
    const fs::path page = dir_ / "page.htm";
    Write(page, "old page");
    fs::create_hard_link(page, dir_ / "other.htm");  // written in place
    const int holder = open(page.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &lock), 0) << std::strerror(errno);
    EXPECT_EQ(ErrorOf([&] { html::SaveBytes(page, kPage); }), CannotCreate(page, EAGAIN));
    close(holder);
    EXPECT_EQ(Read(page), "old page");
}

// A file too large to hold in memory is written in place only with a backup
// on disk, from which a failed write is undone.
TEST_F(SaveTest, LargeHardLinkedFileIsRestoredFromItsBackup) {
    const fs::path page = dir_ / "page.htm";
    const fs::path tmp = dir_ / "tmp";
    fs::create_directory(tmp);
    const off_t size = (65 << 20) + 7;
    {
        std::ofstream out(page, std::ios::binary);
        out << "start";
        out.seekp(size - 3);
        out << "end";
    }
    fs::create_hard_link(page, dir_ / "other.htm");
    const std::string old = Read(page);
    ASSERT_EQ(old.size(), static_cast<std::size_t>(size));
    setenv("TMPDIR", tmp.c_str(), 1);
    const auto fails = WithWrite([](int fd, const void* data, std::size_t size) -> ssize_t {
        static bool wrote = false;
        if (wrote) return Fail(ENOSPC);
        wrote = true;
        return ::write(fd, data, std::min<std::size_t>(size, 100));
    });
    EXPECT_EQ(ErrorOf([&] { html::detail::SaveBytesWith(page, std::string(5000, 'n'), fails); }),
              CannotWrite(ENOSPC));
    unsetenv("TMPDIR");
    EXPECT_TRUE(Read(dir_ / "other.htm") == old);
    EXPECT_TRUE(fs::is_empty(tmp));
    html::SaveBytes(page, kPage);
    EXPECT_EQ(Read(dir_ / "other.htm"), kPage);
}

// A page longer than the file size limit (ulimit -f) fails to be written like
// one on a full disk, rather than the limit's signal ending the program.
class SaveOverSizeLimit : public SaveTest, public testing::WithParamInterface<bool> {};

TEST_P(SaveOverSizeLimit, ReportsWriteErrorAndKeepsOldFile) {
    const bool inPlace = GetParam();
    const fs::path pages = dir_ / "pages";
    const fs::path tmp = dir_ / "tmp";
    fs::create_directory(pages);
    fs::create_directory(tmp);
    const fs::path page = pages / "page.htm";
    Write(page, "old page");
    if (inPlace) fs::create_hard_link(page, pages / "other.htm");
    const auto before = Entries(pages);

    const auto saveOverLimit = [&] {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        setenv("TMPDIR", tmp.c_str(), 1);
        return ErrorOf([&] { html::SaveBytes(page, std::string(10000, 'n')); });
    };
    int status = 0;
    const std::string result = ReportOf(StartChild(saveOverLimit), &status);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(result, CannotWrite(EFBIG));
    EXPECT_EQ(Read(page), "old page");
    EXPECT_EQ(Entries(pages), before);
    EXPECT_TRUE(fs::is_empty(tmp)) << "backup left behind";
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveOverSizeLimit, testing::Bool(),
                         [](const auto& info) { return info.param ? "InPlace" : "ByRename"; });

// A save killed on a file system without unnamed files leaves its named file;
// the next save by the same user into that folder removes it, but neither the
// file of a save still at work nor another user's.
TEST_F(SaveTest, NextSaveRemovesWhatAKilledSaveLeft) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const fs::path pages = dir_ / "pages";
    fs::create_directory(pages);
    const fs::path page = pages / "page.htm";
    Write(page, "old page");
    const pid_t pid = fork();
    if (pid == 0) {
        const auto ops =
            WithoutUnnamedFiles(WithWrite([](int fd, const void* data, std::size_t size) {
                const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 1000));
                raise(SIGKILL);
                return n;
            }));
        html::detail::SaveBytesWith(page, std::string(5000, 'n'), ops);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read(page), "old page");
    std::set<std::string> left = Entries(pages);
    left.erase(page.string());
    ASSERT_EQ(left.size(), 1u) << "expected the killed save's named file";
    EXPECT_TRUE(fs::path(*left.begin()).filename().string().starts_with(".hibimaker-"));

    const fs::path running = pages / ".hibimaker-0000000000000001.tmp";
    const fs::path colleagues = pages / ".hibimaker-0000000000000002.tmp";
    Write(running, "being written");
    Write(colleagues, "left by a colleague");
    ASSERT_EQ(chown(colleagues.c_str(), kColleague, kColleague), 0);
    const int holder = open(running.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &lock), 0) << std::strerror(errno);

    html::detail::SaveBytesWith(page, kPage, WithoutUnnamedFiles());
    close(holder);
    EXPECT_EQ(Read(page), kPage);
    EXPECT_EQ(Entries(pages), (std::set<std::string>{page.string(), running.string(),
                                                     colleagues.string()}));
}

// A signal that arrives while the page is being written.
struct StopCase {
    const char* name;
    int signal;
    bool hardLink;  // written in place rather than replaced by rename
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SaveInterrupted : public SaveTest, public testing::WithParamInterface<StopCase> {};

TEST_P(SaveInterrupted, LeavesOneWholePageAndNoTemporaryFile) {
    const fs::path pages = dir_ / "pages";
    const fs::path tmp = dir_ / "tmp";
    fs::create_directory(pages);
    fs::create_directory(tmp);
    const fs::path page = pages / "page.htm";
    Write(page, "old page");
    if (GetParam().hardLink) fs::create_hard_link(page, pages / "other.htm");
    const auto before = Entries(pages);
    const std::string bytes(5000, 'n');
    const int signal = GetParam().signal;

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TMPDIR", tmp.c_str(), 1);
        const auto ops = WithWrite([signal](int fd, const void* data, std::size_t size) {
            const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 1000));
            raise(signal);
            return n;
        });
        html::detail::SaveBytesWith(page, bytes, ops);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Entries(pages), before);
    if (signal != SIGKILL) {
        // The stop waited for the save to end.
        EXPECT_EQ(Read(page), bytes);
        EXPECT_TRUE(fs::is_empty(tmp));
    } else if (!GetParam().hardLink) {
        EXPECT_EQ(Read(page), "old page");
        EXPECT_TRUE(fs::is_empty(tmp));
    } else {
        // Killed while overwriting the file itself: the old content waits in
        // the backup.
        std::vector<fs::path> backups(fs::directory_iterator(tmp), {});
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(Read(backups.front()), "old page");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SaveInterrupted,
    testing::Values(StopCase{"TermWhileReplacing", SIGTERM, false},
                    StopCase{"IntWhileWritingInPlace", SIGINT, true},
                    StopCase{"KillWhileReplacing", SIGKILL, false},
                    StopCase{"KillWhileWritingInPlace", SIGKILL, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
