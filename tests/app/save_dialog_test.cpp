// The save dialog refuses names it cannot save, says why while it stays open,
// and still saves a good name afterwards.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <fstream>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "tests/app/dialog_test_support.h"

namespace fs = std::filesystem;

namespace {

// Drives the save dialog that the step 3 button opens, through handlers that WithModalDialogs runs
// on each modal dialog. The first test types every refused name into the open dialog, checks that
// a reason label starting with the expected text appears while the dialog stays open, and then
// saves a name at the byte limit. The second test switches the dialog to its detail view and
// measures each column against its header and texts. Each BadName pairs a name with the prefix its
// refusal must start with, and says whether Enter or the Save button submits it, so both ways of
// accepting are tried.
struct BadName {
    const char* what;
    std::string name;  // typed into the field, UTF-8
    std::string reason;
    bool pressEnter;   // else the Save button is clicked
};

// Only the start of a shown reason is compared, so these are prefixes of the refusal text.
const std::string kTooLong = "ファイル名が長すぎます";
const std::string kControl = "ファイル名に制御文字";

// Concatenates `times` copies of `piece`; zero or fewer gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class SaveDialogTest : public WindowTest {};

TEST_F(SaveDialogTest, BadNamesAreRefusedWithAReasonAndTheDialogStaysOpen) {
    // The folder is named by the process id and emptied first, so a leftover from an earlier run
    // cannot add to the listing checked at the end.
    const fs::path dir = fs::temp_directory_path() / ("hibimaker-names-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<BadName> bad = {
        // 252 letters become 256 bytes once ".htm" is added.
        {"252 letters plus .htm", std::string(252, 'a'), kTooLong, false},
        {"86 kanji, 258 bytes", Repeat("暦", 86), kTooLong, true},
        {"trailing newline", "x.htm\n", kControl, true},
        {"tab", "a\tb", kControl, false},
        {"right-to-left override", "abc\u202Elmth.exe", kControl, false},
        {"C1 control", "a\u0085b", kControl, false},
        {"delete", "a\x7f", kControl, false},
    };
    std::vector<std::string> problems;
    // One more letter is the first bad case, which is refused at 256 bytes.
    const std::string good(251, 'g');  // 255 bytes with ".htm": the limit
    WithModalDialogs(
        {[&](QWidget* dialog) {
            QLineEdit* edit = FileNameEdit(dialog);
            auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_TRUE(edit && box);
            QPushButton* save = box->button(QDialogButtonBox::Save);
            for (const BadName& c : bad) {
                // Each name is typed as a full path inside dir, so a save that slipped through
                // would show up in the final listing.
                edit->setText(QString::fromStdString((dir / c.name).string()));
                if (c.pressEnter) {
                    QTest::keyClick(edit, Qt::Key_Return);
                } else {
                    QTest::mouseClick(save, Qt::LeftButton);
                }
                auto* reason = dialog->findChild<QLabel*>("refusalReason");
                // A hidden or missing label counts as no reason shown; rfind(c.reason, 0) == 0
                // tests that the shown text starts with the expected reason.
                const std::string shown = reason && reason->isVisible() ? reason->text().toStdString() : "";
                if (shown.rfind(c.reason, 0) != 0 || !dialog->isVisible())
                    problems.push_back(std::string(c.what) + ": shown \"" + shown + "\"");
            }
            // The reason must disappear once the text becomes a good name, before that name is
            // submitted.
            edit->setText(QString::fromStdString((dir / good).string()));
            auto* reason = dialog->findChild<QLabel*>("refusalReason");
            if (reason && reason->isVisible()) problems.push_back("reason kept for a good name");
            QTest::keyClick(edit, Qt::Key_Return);
        }},
        [&] {
            // Clicking the step 3 button opens the save dialog that the single handler above
            // serves.
            ToStepThree(form, 0, 1, 0);
            QTest::mouseClick(form->tugi2->Widget(), Qt::LeftButton);
        });
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Only the good name was saved.
    EXPECT_EQ(Listing(dir), (std::set<std::string>{(dir / (good + ".htm")).string() + " " +
                                                   std::to_string(fs::file_size(dir / (good + ".htm")))}));
    EXPECT_EQ(form->Panel2->Caption(), "処理を終了しました");
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The detail view of the save dialog: its types read in Japanese, and every
// column is wide enough for its text.
TEST_F(SaveDialogTest, DetailViewSpeaksJapaneseAndFitsItsText) {
    const fs::path dir = fs::temp_directory_path() / ("hibimaker-view-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // One folder and one file give the two rows that the wait below expects.
    std::ofstream(dir / "page.htm") << "<html>";
    ToStepThree(form, 0, 0, 0);
    QStringList types;
    std::vector<std::pair<int, int>> widths;  // shown, needed
    WithModalDialogs({[&](QWidget* dialog) {
                         auto* files = qobject_cast<QFileDialog*>(dialog);
                         files->setViewMode(QFileDialog::Detail);
                         files->setDirectory(QString::fromStdString(dir.string()));
                         auto* tree = files->findChild<QTreeView*>("treeView");
                         ASSERT_NE(tree, nullptr);
                         auto* model = qobject_cast<QFileSystemModel*>(tree->model());
                         ASSERT_NE(model, nullptr);
                         const QModelIndex root =
                             model->index(QString::fromStdString(dir.string()));
                         // QFileSystemModel fills its rows in the background, so the test waits
                         // for the rows before reading them.
                         ASSERT_TRUE(WaitUntil("the folder to be listed", [&] {
                             return model->rowCount(root) == 2;
                         }));
                         QApplication::processEvents();
                         // In QFileSystemModel, column 2 holds the type text.
                         for (int row = 0; row < 2; ++row)
                             types << model->data(model->index(row, 2, root)).toString();
                         // Column 0, the name, is skipped. Every other column must be at least as
                         // wide as its header's size hint and as each row's text in the tree's
                         // font.
                         for (int column = 1; column < tree->header()->count(); ++column) {
                             int needed = tree->header()->sectionSizeHint(column);
                             for (int row = 0; row < 2; ++row)
                                 needed = std::max(
                                     needed, tree->fontMetrics().horizontalAdvance(
                                                 model->data(model->index(row, column, root))
                                                     .toString()));
                             widths.emplace_back(tree->columnWidth(column), needed);
                         }
                         // Rejecting closes the dialog without saving, so no page is written into
                         // dir.
                         files->reject();
                     }},
                     [&] { ClickOn(form->tugi2); });
    EXPECT_TRUE(types.contains("フォルダー")) << types.join(", ").toStdString();
    for (const auto& [shown, needed] : widths) EXPECT_GE(shown, needed);
    fs::remove_all(dir);
}

}  // namespace
