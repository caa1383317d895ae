// The year and month boxes take text of any length, and the error box stays
// on the screen whatever the entry, its designed message intact.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "tests/app/dialog_test_support.h"

namespace {

// A fresh, shown and active main window comes from WindowTest for each test; the fixture adds
// nothing to it.
class ErrorBoxTest : public WindowTest {};

// The empty handler list makes any dialog fail the test, so the entry must pass as a number and
// reach step two with nen_val 2025.
TEST_F(ErrorBoxTest, LongEntriesAreReadWhole) {
    // More than Qt's default limit of 32,767 characters, then the year.
    WithModalDialogs({}, [&] { Step1(std::string(40000, ' ') + "2025", "10"); });
    EXPECT_EQ(form->nen_val, 2025);
    EXPECT_TRUE(form->tugi1->Visible());
}

// One entry for the year box and what its error box must show.
struct EntryCase {
    const char* what;
    std::string entry;
    std::string shown;  // the box's text, or empty to check only its frame
};

// Appends whole "word " runs until the size reaches `bytes`, so it may overshoot by up to four;
// for 1 << 20 = 1048576 it makes 209716 runs, 1048580 bytes.
std::string Words(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "word ";
    return text;
}

// The month "1" is valid, so only the year entry can raise the box, and each case expects exactly
// one box.
TEST_F(ErrorBoxTest, BoxFitsTheScreenAndKeepsItsMessage) {
    const std::string suffix = "' は整数ではありません.";
    const std::vector<EntryCase> cases = {
        {"a megabyte of words", Words(1 << 20), ""},
        {"one long word", std::string(100000, 'x'), ""},
        {"right-to-left override", "\u202E2025",
         "'\u2068\uFFFD2025\u2069" + suffix},
        {"isolate closed early", "1\u2069\u202E2",
         "'\u20681\uFFFD\uFFFD2\u2069" + suffix},
        {"tab", "20\t25", "'\u206820\u240925\u2069" + suffix},
        {"markup", "<h1>2025</h1>", "'<h1>2025</h1>" + suffix},
    };
    // The available geometry leaves out the screen's panels, so the box must fit the part a window
    // can use.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const EntryCase& c : cases) {
        std::string text;
        QSize size;
        bool plain = false;
        // Everything is read before OK is clicked, since the box is gone once the handler returns.
        WithModalDialogs({[&](QWidget* dialog) {
                             auto* box = qobject_cast<QMessageBox*>(dialog);
                             ASSERT_NE(box, nullptr);
                             text = box->text().toStdString();
                             size = box->size();
                             // Plain text keeps the markup case's tags literal, as its expected
                             // text shows.
                             plain = box->textFormat() == Qt::PlainText;
                             box->button(QMessageBox::Ok)->click();
                         }},
                         [&] { Step1(c.entry, "1"); });
        EXPECT_TRUE(plain) << c.what;
        EXPECT_LE(size.height(), screen.height()) << c.what;
        EXPECT_LE(size.width(), screen.width()) << c.what;
        // Every case, shortened or not, keeps the opening quote and the whole suffix, so any
        // shortening has to happen inside the entry.
        EXPECT_TRUE(text.starts_with("'") && text.ends_with(suffix)) << c.what;
        if (!c.shown.empty()) {
            EXPECT_EQ(text, c.shown) << c.what;
        } else {
            // U+2026, the ellipsis, is the mark that a long entry was cut.
            EXPECT_NE(text.find("\u2026"), std::string::npos) << c.what << ": not shortened";
        }
    }
}

// The path has 18 + 15 × 201 + 9 = 3042 characters below a folder that does not exist. Two
// handlers answer, in order, the save dialog and then the error box.
TEST_F(ErrorBoxTest, LongPathThatCannotBeCreatedFitsTheScreen) {
    std::string path = "/hibimaker-missing";
    for (int i = 0; i < 15; ++i) path += "/" + std::string(200, 'd');
    path += "/page.htm";
    std::string text;
    QSize size;
    WithModalDialogs({[&](QWidget* dialog) {
                          QLineEdit* edit = FileNameEdit(dialog);
                          ASSERT_NE(edit, nullptr);
                          edit->setText(QString::fromStdString(path));
                          QTest::keyClick(edit, Qt::Key_Return);
                      },
                      [&](QWidget* dialog) {
                          auto* box = qobject_cast<QMessageBox*>(dialog);
                          ASSERT_NE(box, nullptr);
                          text = box->text().toStdString();
                          size = box->size();
                          box->button(QMessageBox::Ok)->click();
                      }},
                     [&] {
                         // Step three is reached, and tugi2 opens the save dialog.
                         ToStepThree(form, 0, 1, 0);
                         QTest::mouseClick(form->tugi2->Widget(), Qt::LeftButton);
                     });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(size.height(), screen.height());
    EXPECT_LE(size.width(), screen.width());
    // The folder's start and the file's name stay readable.
    EXPECT_TRUE(text.starts_with("ﾌｧｲﾙ /hibimaker-missing/ddd")) << text;
    EXPECT_TRUE(text.ends_with("ddd/page.htm を作成できません.")) << text;
    EXPECT_NE(text.find("\u2026"), std::string::npos);
}

}  // namespace
