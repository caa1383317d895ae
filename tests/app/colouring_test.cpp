// Step 3 beyond a single click: undo and redo of colour changes, colouring by
// keyboard alone, and the holiday class.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "html/page.h"
#include "tests/app/gui_test_support.h"
#include "tests/support/golden.h"

namespace fs = std::filesystem;

namespace {

class ColouringTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        char name[] = "/tmp/hibimaker-colouring-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        fs::remove_all(dir);
        WindowTest::TearDown();
    }

    // October 2025 as a one-column list with one-letter labels, at step 3.
    void ToColours(bool holidays = false) {
        Step1("2025", "10");
        ClickOn(form->type[0]);
        ClickOn(form->youbi[1]);
        ClickOn(form->memoran[0]);
        if (holidays) ClickOn(form->CheckBox1);
        ClickOn(form->tugi1);
        ASSERT_TRUE(form->tugi2->Visible());
    }
    void Colour(TControl* button, QColor colour) {
        WithModalDialogs({PickColour(colour)}, [&] { ClickOn(button); });
    }
    // Keys pressed where the focus is, as a user presses them.
    void Keys(const QKeySequence& keys) {
        Reactivate();
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus ? focus : form->Widget(), keys);
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(Qt::Key key) {
        Reactivate();
        QTest::keyClick(Focus(), key);
    }

    // Saves through the dialog and returns the file's bytes.
    std::string Save() {
        const fs::path path = dir / "page.html";
        WithModalDialogs({SaveAs(path.string())}, [&] { ClickOn(form->tugi2); });
        return golden::ReadFile(path);
    }

    static std::string Page(const std::string& colours) {
        return html::BuildPage(golden::DescriptionOf({.yearText = "2025", .monthText = "10",
                                                      .typeNo = 0, .youbiNo = 1, .memoranNo = 0,
                                                      .colours = colours}));
    }

    fs::path dir;
};

// A class change resets the days coloured by hand; undoing it brings them
// back, and the page saved is the page of what the grid shows.
TEST_F(ColouringTest, UndoBringsBackTheDaysAClassChangeReset) {
    ToColours();
    Colour(form->daybase[7], QColor(0xFF, 0, 0));   // a Tuesday
    Colour(form->dayfont[9], QColor(0, 0, 0xFF));   // a Thursday
    Colour(form->doyoubase, QColor(0, 0x80, 0));    // Saturdays: every day recoloured
    EXPECT_EQ(form->day[7]->Color(), clWhite);
    // A cancelled dialog is no step of its own.
    WithModalDialogs({CancelDialog()}, [&] { ClickOn(form->dayfont[1]); });

    Keys(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form->doyou->Color(), clAqua);
    EXPECT_EQ(form->day[7]->Color(), 0x0000FF);
    EXPECT_EQ(form->dayTbl[7].base, 0x0000FF);
    EXPECT_EQ(form->day[9]->FontColor(), 0xFF0000);
    EXPECT_EQ(form->day[4]->Color(), clAqua);  // a Saturday

    // Redo with either key, undo again.
    Keys(QKeySequence("Ctrl+Shift+Z"));
    EXPECT_EQ(form->doyou->Color(), 0x008000);
    EXPECT_EQ(form->day[7]->Color(), clWhite);
    Keys(QKeySequence("Ctrl+Z"));
    Keys(QKeySequence("Ctrl+Y"));
    EXPECT_EQ(form->day[4]->Color(), 0x008000);
    Keys(QKeySequence("Ctrl+Z"));

    EXPECT_TRUE(Save() == Page("day7.base=FF0000;day9.font=0000FF"));
    // The run is over: nothing is undone under the cover.
    Keys(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form->day[9]->FontColor(), 0xFF0000);
}

TEST_F(ColouringTest, UndoGoesBackToTheStartColoursAndNoFurther) {
    ToColours();
    Colour(form->memofont, QColor(0x12, 0x34, 0x56));
    Colour(form->nichiyoufont, QColor(0xFF, 0xFF, 0xFF));
    for (int i = 0; i < 4; ++i) Keys(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form->memo->FontColor(), clBlack);
    EXPECT_EQ(form->nichiyou->FontColor(), clBlack);
    EXPECT_EQ(form->day[5]->FontColor(), clBlack);  // a Sunday
    for (int i = 0; i < 4; ++i) Keys(QKeySequence("Ctrl+Y"));
    EXPECT_EQ(form->memo->FontColor(), 0x563412);
    EXPECT_EQ(form->day[5]->FontColor(), clWhite);
}

// The colour buttons from the keyboard: one tab stop into them, the arrow
// keys among them, Space or Enter for the dialog, and the focus to be seen.
TEST_F(ColouringTest, KeyboardAloneColoursADayAndAClass) {
    ToColours();
    ASSERT_EQ(Focus(), form->tugi2->Widget());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->owari->Widget());
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), form->dayfont[1]->Widget()) << "the tab stop into the colour buttons";

    const std::pair<Qt::Key, TControl*> kMoves[] = {
        {Qt::Key_Right, form->dayfont[2]}, {Qt::Key_Down, form->daybase[2]},
        {Qt::Key_Down, form->dayfont[18]}, {Qt::Key_Left, form->dayfont[17]},
        {Qt::Key_Left, form->dayfont[17]},  // nothing further left
        {Qt::Key_Up, form->daybase[1]},
    };
    for (const auto& [key, to] : kMoves) {
        Key(key);
        EXPECT_EQ(Focus(), to->Widget()) << "after key " << key;
    }
    // The focused button shows it: a ring in the highlight colour.
    const QColor ring = form->daybase[1]->Widget()->palette().color(QPalette::Active,
                                                                   QPalette::Highlight);
    const auto ringed = [&](TControl* button) {
        const QImage image = button->Widget()->grab().toImage();
        return image.pixelColor(1, image.height() / 2) == ring;
    };
    EXPECT_TRUE(ringed(form->daybase[1]));
    EXPECT_FALSE(ringed(form->daybase[2]));

    WithModalDialogs({PickColour(QColor(0xFF, 0, 0))}, [&] { Key(Qt::Key_Space); });
    EXPECT_EQ(form->day[1]->Color(), 0x0000FF);

    // On to the class buttons: right from the last day of the lower row.
    form->dayfont[31]->SetFocus();
    Key(Qt::Key_Right);
    ASSERT_EQ(Focus(), form->heizitufont->Widget());
    Key(Qt::Key_Down);
    ASSERT_EQ(Focus(), form->heizitubase->Widget());
    WithModalDialogs({PickColour(QColor(0xEE, 0xEE, 0xEE))}, [&] { Key(Qt::Key_Return); });
    EXPECT_EQ(form->heizitu->Color(), 0xEEEEEE);
    EXPECT_EQ(form->day[1]->Color(), 0xEEEEEE) << "the class change recoloured day 1";

    // Tab leaves the buttons for the step button.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->tugi2->Widget());
}

// Hidden buttons are skipped: February 2026 has no day 29 to 31.
TEST_F(ColouringTest, ArrowsSkipTheDaysAMonthLacks) {
    Step1("2026", "2");
    ClickOn(form->type[2]);
    ClickOn(form->youbi[0]);
    ClickOn(form->memoran[0]);
    ClickOn(form->tugi1);
    form->dayfont[28]->SetFocus();
    Key(Qt::Key_Right);
    EXPECT_EQ(Focus(), form->heizitufont->Widget());
    Key(Qt::Key_Left);
    EXPECT_EQ(Focus(), form->dayfont[28]->Widget());
}

TEST_F(ColouringTest, HolidayClassColoursTheHolidaysAndNamesThem) {
    EXPECT_FALSE(form->CheckBox1->Enabled()) << "at step 1 like every option";
    ToColours(true);
    EXPECT_TRUE(form->syukuzitu->Visible());
    EXPECT_TRUE(form->syukuzitufont->Visible());
    // October 2025: スポーツの日 on the 13th, a Monday; it starts in the
    // Sunday class's colours.
    EXPECT_EQ(form->day[13]->Color(), clFuchsia);
    EXPECT_EQ(form->day[13]->Hint(), "13日 スポーツの日");
    EXPECT_EQ(form->day[13]->Widget()->accessibleDescription().toStdString(), "13日 スポーツの日");
    EXPECT_EQ(form->day[14]->Hint(), "");
    Colour(form->syukuzitubase, QColor(0xFF, 0xCC, 0xCC));
    EXPECT_EQ(form->day[13]->Color(), 0xCCCCFF);
    EXPECT_EQ(form->day[12]->Color(), clFuchsia) << "a Sunday keeps its class";
    // Recolouring by any class keeps the holiday in the holiday class.
    Colour(form->heizitubase, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(form->day[13]->Color(), 0xCCCCFF);
    Keys(QKeySequence("Ctrl+Z"));
    Keys(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form->day[13]->Color(), clFuchsia);
}

TEST_F(ColouringTest, WithoutTheHolidayBoxThePageIsAsDesigned) {
    ToColours(false);
    EXPECT_FALSE(form->syukuzitu->Visible());
    EXPECT_FALSE(form->syukuzitufont->Visible());
    EXPECT_FALSE(form->syukuzitubase->Visible());
    EXPECT_EQ(form->day[13]->Color(), clWhite);
    EXPECT_EQ(form->day[13]->Hint(), "");
    EXPECT_TRUE(Save() == Page("-"));
}

// Holidays are known from 1948 to 2150; outside, the box says why it is off.
TEST_F(ColouringTest, HolidayBoxIsOffOutsideTheKnownYears) {
    const std::pair<const char*, bool> kYears[] = {{"1947", false}, {"1948", true},
                                                   {"2150", true},  {"2151", false}};
    for (const auto& [year, known] : kYears) {
        delete form;
        Application->CreateForm(form);
        Step1(year, "1");
        EXPECT_EQ(form->CheckBox1->Enabled(), known) << year;
        if (!known) {
            EXPECT_EQ(form->CheckBox1->Hint(),
                      "祝日に色を付けられるのは 1948 年から 2150 年までです")
                << year;
            EXPECT_EQ(form->CheckBox1->Widget()->accessibleDescription(),
                      QString::fromStdString(form->CheckBox1->Hint()));
        }
    }
}

}  // namespace
