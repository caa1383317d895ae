// A run keeps no settings: neither the save dialog's folder and history nor
// the colour dialog's custom colours reach the home folder.
#include <QColorDialog>
#include <QFileDialog>
#include <cstdlib>
#include <filesystem>

#include "tests/app/dialog_test_support.h"

namespace fs = std::filesystem;

namespace {

// Fixture with nothing beyond a fresh window per test.
class NoSettingsTest : public WindowTest {};

TEST_F(NoSettingsTest, SavingAPageLeavesHomeAsItWas) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // HOME must be a scratch folder, because the test empties it next.
    ASSERT_EQ(fs::path(home).filename(), "scratch-home") << "run with HOME at a scratch folder";
    // Any of these would move Qt's config, cache or data files outside HOME, where the listing
    // would miss them.
    for (const char* other : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        ASSERT_EQ(std::getenv(other), nullptr) << other << " would move files out of HOME";
    // What an earlier run may have left would hide what this one writes.
    for (const auto& e : fs::directory_iterator(home)) fs::remove_all(e.path());
    // Taken after the clearing, so any entry that appears later comes from this run.
    const auto before = Listing(home);
    const fs::path out = fs::temp_directory_path() / ("hibimaker-home-" + std::to_string(getpid()));
    fs::create_directories(out);

    ToStepThree(form, 2, 1, 1);
    WithModalDialogs({[](QWidget* dialog) {
                         auto* picker = qobject_cast<QColorDialog*>(dialog);
                         ASSERT_NE(picker, nullptr);
                         // Adds a custom colour, which the dialog could otherwise keep between
                         // runs.
                         QColorDialog::setCustomColor(0, QColor(0x12, 0x34, 0x56));
                         picker->setCurrentColor(Qt::red);
                         picker->accept();
                     }},
                     [&] { QTest::mouseClick(form->dayfont[3]->Widget(), Qt::LeftButton); });
    WithModalDialogs({[&](QWidget* dialog) {
                         QLineEdit* edit = FileNameEdit(dialog);
                         ASSERT_NE(edit, nullptr);
                         // The name has no extension; the expected file shows that the dialog adds
                         // ".htm".
                         edit->setText(QString::fromStdString((out / "page").string()));
                         QTest::keyClick(edit, Qt::Key_Return);
                     }},
                     [&] { QTest::mouseClick(form->tugi2->Widget(), Qt::LeftButton); });

    EXPECT_TRUE(fs::exists(out / "page.htm"));
    EXPECT_EQ(Listing(home), before);
    // The file Qt's dialogs would write their state to.
    EXPECT_FALSE(fs::exists(fs::path(home) / ".config/QtProject.conf"));
    fs::remove_all(out);
}

}  // namespace
