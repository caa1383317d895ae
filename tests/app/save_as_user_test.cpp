// Saving through the real window as an ordinary user, where another user
// could turn the save against them: a link planted in a shared sticky folder,
// a file whose ACL keeps the group out, and two windows saving one file at
// once. Each window runs in a child process of its own that has become the
// user; this process, root, sets the files up and judges what is left.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/MainForm.h"
#include "tests/support/golden.h"
#include "tests/support/link_protection.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kUser = 41001;       // the one who saves
constexpr uid_t kColleague = 41002;  // the one who plants
constexpr gid_t kUserGroup = 41011;
constexpr gid_t kShared = 41010;

std::string Read(const fs::path& path) { return golden::ReadFile(path); }

void Write(const fs::path& path, const std::string& bytes, uid_t uid, gid_t gid, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// What the window said once its save was over: the prompt, and the text of
// an error box if one came.
struct Outcome {
    std::string prompt, errorBox;
};

// Takes the window through steps 1 and 2 for `month` of 2025, then saves to
// `path` through the save dialog, answering an error box if one follows.
Outcome SaveThroughWindow(const std::string& month, const std::string& path,
                          const std::function<void()>& beforeSaving) {
    TForm1* form = nullptr;
    Application->CreateForm(form);
    if (!QTest::qWaitForWindowExposed(form->Widget())) return {"the window was never shown", ""};
    const auto click = [](TControl* c) { QTest::mouseClick(c->Widget(), Qt::LeftButton); };
    form->nen->SetText("2025");
    form->tuki->SetText(month);
    click(form->tugi0);
    for (TControl* c : std::initializer_list<TControl*>{form->type[0], form->youbi[1],
                                                         form->memoran[0], form->tugi1})
        click(c);
    beforeSaving();
    Outcome outcome;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            if (name->text().isEmpty()) {
                name->setText(QString::fromStdString(path));
                QTest::keyClick(name, Qt::Key_Return);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            outcome.errorBox = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    click(form->tugi2);
    answer.stop();
    outcome.prompt = form->Panel2->Caption();
    delete form;
    return outcome;
}

// Runs the window as the user in a child process and returns its outcome.
// `ready` and `go`: file descriptors the child writes a byte to once at step
// 3, and reads one from before it saves (-1: none).
Outcome RunAsUser(const std::string& month, const std::string& path, int ready = -1,
                  int go = -1) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {"no pipe", ""};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const gid_t groups[] = {kShared};
        Outcome outcome{"cannot become the user", ""};
        if (setgroups(1, groups) == 0 && setgid(kUserGroup) == 0 && setuid(kUser) == 0) {
            umask(022);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("HOME", "/nonexistent", 1);
            setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
            char name[] = "hibimaker";
            char* argv[] = {name, nullptr};
            TApplication application(1, argv);
            application.Initialize();
            application.SetTitle("hibimaker");
            outcome = SaveThroughWindow(month, path, [&] {
                if (ready >= 0) (void)!write(ready, "r", 1);
                char byte;
                if (go >= 0) (void)!read(go, &byte, 1);
            });
        }
        const std::string report = outcome.prompt + '\n' + outcome.errorBox;
        (void)!write(pipeFds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(pipeFds[0]);
    waitpid(pid, nullptr, 0);
    const auto newline = report.find('\n');
    return {report.substr(0, newline), newline == std::string::npos ? "" : report.substr(newline + 1)};
}

// The page the window saves for October or November 2025 as the list with
// one-letter labels.
std::string Page(const std::string& month) {
    return html::BuildPage(golden::DescriptionOf(
        {.yearText = "2025", .monthText = month, .typeNo = 0, .youbiNo = 1, .memoranNo = 0}));
}

class SaveAsUserTest : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root to become other users";
        char name[] = "/tmp/hibimaker-as-user-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        base_ = name;
        ASSERT_EQ(chmod(base_.c_str(), 0755), 0);
        home_ = base_ / "home";
        fs::create_directory(home_);
        ASSERT_EQ(chown(home_.c_str(), kUser, kUserGroup), 0);
    }
    void TearDown() override {
        if (!base_.empty()) fs::remove_all(base_);
    }

    fs::path base_, home_;
};

TEST_F(SaveAsUserTest, LinkPlantedInAStickyFolderIsRefused) {
    const LinkProtection protection;
    if (!protection.On()) GTEST_SKIP() << "cannot turn fs.protected_symlinks on";
    const fs::path shared = base_ / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const fs::path thesis = home_ / "thesis.txt";
    Write(thesis, "the thesis", kUser, kUserGroup, 0644);
    const fs::path planted = shared / "calendar.htm";
    fs::create_symlink(thesis, planted);
    ASSERT_EQ(lchown(planted.c_str(), kColleague, kColleague), 0);

    const Outcome outcome = RunAsUser("10", planted.string());
    EXPECT_EQ(outcome.errorBox, "ﾌｧｲﾙ " + planted.string() + " を作成できません.");
    EXPECT_EQ(outcome.prompt, "各日の色を指定してください");
    EXPECT_EQ(Read(thesis), "the thesis");
}

// The ACL of the file replaced keeps a colleague's entry and keeps the group
// out; its extended attributes stay.
TEST_F(SaveAsUserTest, AclAndAttributesOfTheReplacedFileStay) {
    const fs::path page = home_ / "calendar.htm";
    Write(page, "old page", kUser, kUserGroup, 0660);
    ASSERT_EQ(std::system(("setfacl -m u:41002:rw,g::---,m::rw " + page.string()).c_str()), 0)
        << "setfacl (package acl) is needed";
    const std::string origin = "https://example.invalid/calendar";
    ASSERT_EQ(setxattr(page.c_str(), "user.xdg.origin.url", origin.data(), origin.size(), 0), 0);
    const auto attribute = [&](const char* name) {
        std::string value(256, '\0');
        const ssize_t n = getxattr(page.c_str(), name, value.data(), value.size());
        value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return value;
    };
    const std::string acl = attribute("system.posix_acl_access");
    ASSERT_FALSE(acl.empty());

    const Outcome outcome = RunAsUser("10", page.string());
    EXPECT_EQ(outcome.errorBox, "");
    EXPECT_EQ(outcome.prompt, "処理を終了しました");
    EXPECT_TRUE(Read(page) == Page("10"));
    EXPECT_EQ(attribute("system.posix_acl_access"), acl);
    EXPECT_EQ(attribute("user.xdg.origin.url"), origin);
    struct stat st;
    ASSERT_EQ(stat(page.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u) << "the group's bits are the ACL's mask";
}

// Two windows save one file written in place (it has two names) at the same
// moment: the file holds one whole page afterwards, and a window that says
// it saved wrote a whole page.
TEST_F(SaveAsUserTest, TwoWindowsSavingOneFileLeaveOneWholePage) {
    const fs::path page = home_ / "calendar.htm";
    Write(page, std::string(256 * 1024, 'x'), kUser, kUserGroup, 0644);
    fs::create_hard_link(page, home_ / "other-name.htm");
    const std::string october = Page("10"), november = Page("11");
    for (int round = 0; round < 5; ++round) {
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        Outcome first, second;
        // Each window in a thread of its own here, each running its child.
        std::thread a([&] { first = RunAsUser("10", page.string(), ready[1], go[0]); });
        std::thread b([&] { second = RunAsUser("11", page.string(), ready[1], go[0]); });
        char byte;
        for (int i = 0; i < 2; ++i) ASSERT_EQ(read(ready[0], &byte, 1), 1);
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        a.join();
        b.join();
        for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
        const std::string saved = Read(page);
        EXPECT_TRUE(saved == october || saved == november) << "round " << round;
        for (const Outcome* o : {&first, &second})
            EXPECT_TRUE(o->prompt == "処理を終了しました" ||
                        o->errorBox.find("を作成できません") != std::string::npos)
                << "round " << round << ": " << o->prompt << " / " << o->errorBox;
    }
}

}  // namespace
