// The wizard from the first key to the saved file, through the real colour
// and save dialogs, compared byte for byte with the golden pages.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/MainWindow.h"
#include "html/page.h"
#include "tests/app/gui_test_support.h"
#include "tests/support/golden.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = golden::Dir();

using golden::ReadFile;

QColor ToQColor(const golden::Assignment& a) { return QColor(QRgb(a.rgb)); }
// A colour whose digits read red first (RRGGBB).
QColor ToQColor(TColor rrggbb) { return QColor(QRgb(static_cast<std::uint32_t>(rrggbb))); }

class FlowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dir = fs::temp_directory_path() / ("hibimaker-flow-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        WindowTest::TearDown();
    }

    void ChooseOptions(int typeNo, int youbiNo, int memoranNo, bool holidays = false) {
        ClickOn(form->type[typeNo]);
        ClickOn(form->youbi[youbiNo]);
        ClickOn(form->memoran[memoranNo]);
        if (holidays) ClickOn(form->CheckBox1);
        ClickOn(form->tugi1);
    }

    // Presses a colour button and confirms `colour` in the dialog.
    void Colour(TControl* button, QColor colour) {
        WithModalDialogs({PickColour(colour)}, [&] { ClickOn(button); });
    }

    TControl* Button(const golden::Assignment& a) {
        if (a.IsDay()) {
            const int d = a.Day();
            return a.font ? form->Control<TControl>(DayFontName(d))
                          : form->Control<TControl>(DayBaseName(d));
        }
        static const std::map<std::string, std::string> kSample = {
            {"sun", "nichiyou"}, {"sat", "doyou"}, {"wk", "heizitu"}, {"memo", "memo"},
            {"hol", "syukuzitu"}};
        return form->Control<TControl>(kSample.at(a.target) + (a.font ? "font" : "base"));
    }

    fs::path dir;
};

class GoldenFlow : public FlowTest, public testing::WithParamInterface<golden::Case> {};

TEST_P(GoldenFlow, SavesTheGoldenPageThroughTheWindow) {
    const golden::Case& c = GetParam();
    ASSERT_FALSE(c.file.empty()) << "malformed row in " << kGolden / "cases.tsv";
    std::vector<golden::Assignment> classes, days;
    for (const golden::Assignment& a : golden::ParseColours(c.colours))
        (a.IsDay() ? days : classes).push_back(a);
    Step1(c.yearText, c.monthText);
    ChooseOptions(c.typeNo, c.youbiNo, c.memoranNo, c.holidays);
    ASSERT_TRUE(form->tugi2->Visible());
    // A day coloured before a class change loses its colour to the class.
    if (!classes.empty() && classes.front().target != "memo")
        Colour(form->dayfont[5], QColor(1, 2, 3));
    for (const golden::Assignment& a : classes) Colour(Button(a), ToQColor(a));
    // The holiday class starts from the Sunday class's start colours; the
    // table's pages give it the Sunday colours of the row unless they name
    // its own.
    if (c.holidays) {
        const model::ColourPair holiday = golden::DescriptionOf(c).classes.holiday;
        if (form->syukuzitu->FontColor() != holiday.font)
            Colour(form->syukuzitufont, ToQColor(RedBlueExchange(holiday.font)));
        if (form->syukuzitu->Color() != holiday.base)
            Colour(form->syukuzitubase, ToQColor(RedBlueExchange(holiday.base)));
    }
    for (const golden::Assignment& a : days) Colour(Button(a), ToQColor(a));

    const fs::path saved = dir / c.file;
    const int fileType = c.encoding == "utf-8" ? 1 : 0;
    WithModalDialogs({SaveAs(saved.string(), fileType)}, [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(form->Panel2->Caption(), "処理を終了しました");
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_TRUE(ReadFile(saved) == ReadFile(kGolden / c.file)) << "differs from the golden page";
}

INSTANTIATE_TEST_SUITE_P(Pages, GoldenFlow, testing::ValuesIn(golden::LoadCases()),
                         [](const auto& info) { return golden::TestName(info.param, info.index); });

// Guards against a table that silently yields no cases (wrong folder).
TEST(GoldenFlowTable, HasRows) { EXPECT_GE(golden::LoadCases().size(), 8u) << kGolden; }

TEST_F(FlowTest, StepTwoShowsTheGridInClassColours) {
    Step1("2001", "2");  // day 1 a Thursday, 28 days
    ChooseOptions(2, 3, 0);
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_EQ(form->Panel2->Caption(), "各日の色を指定してください");
    EXPECT_FALSE(form->tugi1->Visible());
    EXPECT_TRUE(form->tugi2->Visible());
    // Without a memo column the memo sample and its buttons are hidden.
    EXPECT_FALSE(form->memo->Visible());
    EXPECT_FALSE(form->memofont->Visible());
    EXPECT_FALSE(form->memobase->Visible());
    EXPECT_TRUE(form->nichiyou->Visible());
    for (int d = 1; d <= 31; ++d) {
        const int w = (form->youbi_zero + d) % 7;
        const TColor expected = w == 0 ? clFuchsia : w == 6 ? clAqua : clWhite;
        EXPECT_EQ(form->day[d]->Color(), expected) << d;
        EXPECT_EQ(form->dayTbl[d].base, expected) << d;
        EXPECT_EQ(form->day[d]->Visible(), d <= 28) << d;
    }
    // The grid can be seen and clicked now.
    QWidget* hit = form->Widget()->childAt(form->dayfont[3]->Widget()->geometry().center());
    EXPECT_EQ(hit, form->dayfont[3]->Widget());
    EXPECT_EQ(form->Memo1->Lines.Count(), 9);
    EXPECT_EQ(form->Memo1->Lines[3], "<title> 2001年2月 </title>");
}

TEST_F(FlowTest, ColourDialogCarriesItsColourAndACancelChangesNothing) {
    Step1("2025", "10");
    ChooseOptions(0, 0, 1);
    QColor openedWith;
    WithModalDialogs({PickColour(Qt::red, &openedWith)}, [&] { ClickOn(form->dayfont[5]); });
    EXPECT_EQ(openedWith, QColor(Qt::black));
    EXPECT_EQ(form->day[5]->FontColor(), 0x0000FF);
    EXPECT_EQ(form->dayTbl[5].font, 0x0000FF);

    const model::DayTable before = form->dayTbl;
    const TColor sundayBase = form->nichiyou->Color();
    // Cancelled day, class and memo buttons.
    for (TControl* button : std::initializer_list<TControl*>{
             form->daybase[10], form->nichiyoubase, form->heizitufont, form->memobase}) {
        WithModalDialogs({CancelDialog()}, [&] { ClickOn(button); });
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(form->day[10]->Color(), clWhite);
        EXPECT_EQ(form->day[5]->FontColor(), 0x0000FF);
        EXPECT_EQ(form->nichiyou->Color(), sundayBase);
        EXPECT_EQ(form->memo->Color(), clWhite);
        for (int d = 1; d <= 31; ++d) {
            EXPECT_EQ(form->dayTbl[d].font, before[d].font) << d;
            EXPECT_EQ(form->dayTbl[d].base, before[d].base) << d;
        }
    }
    // The next dialog still opens with the last confirmed colour.
    WithModalDialogs({PickColour(Qt::green, &openedWith)}, [&] { ClickOn(form->memofont); });
    EXPECT_EQ(openedWith, QColor(Qt::red));
    EXPECT_EQ(form->memo->FontColor(), 0x00FF00);
    EXPECT_EQ(form->day[5]->FontColor(), 0x0000FF);  // a memo colour touches no day
}

TEST_F(FlowTest, ClassChangeRecoloursEveryDay) {
    Step1("2025", "10");  // day 4 is a Saturday
    ChooseOptions(3, 1, 0);
    Colour(form->daybase[10], Qt::green);
    Colour(form->Control<TControl>("day15bbase"), Qt::blue);
    EXPECT_EQ(form->day[15]->Color(), 0xFF0000);
    Colour(form->doyoubase, Qt::black);
    EXPECT_EQ(form->day[4]->Color(), clBlack);
    EXPECT_EQ(form->dayTbl[4].base, clBlack);
    EXPECT_EQ(form->day[10]->Color(), clWhite);  // its own colour is lost
    EXPECT_EQ(form->day[15]->Color(), clWhite);
}

// Cancelling the save dialog keeps the step and the colours: the next save
// writes one page of the colours as they are then.
TEST_F(FlowTest, CancelledSaveKeepsTheColoursAndTheNextSaveWritesThem) {
    Step1("2025", "10");
    ChooseOptions(0, 1, 0);
    WithModalDialogs({CancelDialog()}, [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(form->Panel2->Caption(), "保存しませんでした。\n「次へ>」で保存できます");
    EXPECT_FALSE(form->Panel3->Visible());
    EXPECT_TRUE(form->tugi2->Visible());
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(form->Memo1->Lines.Count(), 9) << "the document keeps its head only";

    Colour(form->dayfont[1], Qt::red);
    const fs::path saved = dir / "later.html";
    WithModalDialogs({SaveAs(saved.string())}, [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(form->Panel2->Caption(), "処理を終了しました");
    const golden::Case redDayOne{.yearText = "2025", .monthText = "10", .typeNo = 0,
                                 .youbiNo = 1, .memoranNo = 0, .colours = "day1.font=FF0000"};
    EXPECT_TRUE(ReadFile(saved) == html::BuildPage(golden::DescriptionOf(redDayOne)));
    // The finished window: the cover lies over the grid, the close button stays.
    EXPECT_TRUE(form->Panel3->Visible());
    for (TControl* step : {form->tugi0, form->tugi1, form->tugi2}) EXPECT_FALSE(step->Visible());
    QWidget* window = form->Widget();
    EXPECT_EQ(window->childAt(form->dayfont[1]->Widget()->geometry().center()),
              form->Panel3->Widget());
    EXPECT_EQ(window->childAt(form->owari->Widget()->geometry().center()), form->owari->Widget());
    EXPECT_EQ(form->Memo1->Lines[form->Memo1->Lines.Count() - 1], "</html>");
}

// The dialog offers the page in Shift-JIS first and in UTF-8; the type chosen
// decides the bytes, and stays chosen for the rest of the run.
TEST_F(FlowTest, SaveDialogOffersBothEncodingsAndAddsTheExtension) {
    Step1("2025", "10");
    ChooseOptions(0, 1, 0);
    QStringList filters;
    QString shownType;
    QString suffix;
    bool confirms = true;
    const fs::path typed = dir / "oct";
    WithModalDialogs({[&](QWidget* dialog) {
                         auto* files = qobject_cast<QFileDialog*>(dialog);
                         filters = files->nameFilters();
                         shownType = files->findChild<QComboBox*>("fileTypeCombo")->currentText();
                         suffix = files->defaultSuffix();
                         confirms = !files->testOption(QFileDialog::DontConfirmOverwrite);
                         files->selectNameFilter(filters.value(1));
                         CancelDialog()(dialog);
                     }},
                     [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(filters, (QStringList{"htmlファイル (*.html *.htm)",
                                    "htmlファイル (UTF-8) (*.html *.htm)"}));
    EXPECT_EQ(shownType, "htmlファイル");  // the patterns unseen
    EXPECT_EQ(suffix, "htm");
    EXPECT_FALSE(confirms);

    // A cancelled choice is forgotten; a confirmed one is kept.
    QString reopenedWith;
    WithModalDialogs({[&](QWidget* dialog) {
                         auto* files = qobject_cast<QFileDialog*>(dialog);
                         reopenedWith = files->selectedNameFilter();
                         SaveAs(typed.string(), 1)(dialog);
                     }},
                     [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(reopenedWith, "htmlファイル");
    golden::Case utf8{.yearText = "2025", .monthText = "10", .typeNo = 0, .youbiNo = 1,
                      .memoranNo = 0, .encoding = "utf-8"};
    EXPECT_TRUE(ReadFile(dir / "oct.htm") == html::BuildPage(golden::DescriptionOf(utf8)));
    EXPECT_EQ(form->SaveDialog1->FilterIndex(), 2);
}

TEST_F(FlowTest, FailedSaveKeepsTheStepAndTheRetrySavesOnePage) {
    Step1("2025", "10");
    ChooseOptions(0, 1, 0);
    // A folder that nobody, not even root, can create files in.
    const std::string refused = "/proc/hibimaker-test.html";
    ErrorBox box;
    WithModalDialogs({SaveAs(refused), AcceptErrorBox(box)}, [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(box.caption, "hibimaker");
    EXPECT_EQ(box.text, "ﾌｧｲﾙ " + refused + " を作成できません.");
    EXPECT_TRUE(box.stopIcon);
    EXPECT_EQ(form->Panel2->Caption(), "各日の色を指定してください");
    EXPECT_FALSE(form->Panel3->Visible());
    EXPECT_TRUE(form->tugi2->Visible());

    // The colour buttons still work, and the retry saves one whole page of
    // the colours as they are then.
    Colour(form->dayfont[1], Qt::red);
    const fs::path saved = dir / "retry.html";
    WithModalDialogs({SaveAs(saved.string())}, [&] { ClickOn(form->tugi2); });
    EXPECT_EQ(form->Panel2->Caption(), "処理を終了しました");
    EXPECT_FALSE(form->tugi2->Visible());
    const golden::Case redDayOne{.yearText = "2025", .monthText = "10", .typeNo = 0,
                                 .youbiNo = 1, .memoranNo = 0, .colours = "day1.font=FF0000"};
    const std::string expected = html::BuildPage(golden::DescriptionOf(redDayOne));
    EXPECT_TRUE(ReadFile(saved) == expected);
    // The document holds that page once: head, seven lines a day, tail.
    EXPECT_EQ(form->Memo1->Lines.Count(), 9 + 7 * 31 + 4);
}

}  // namespace
