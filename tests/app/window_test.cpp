// The main window as it first appears: a sample of controls against the
// layout's numbers, focus, tab order, stacking and closing.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <string>

#include "app/hibimaker.xpm"
#include "app/MainWindow.h"
#include "tests/app/gui_test_support.h"
#include "vcl/FormPlaces.h"
#include "vcl/Graphics.h"
#include "vcl/close_glyph.xpm"

namespace {

struct Expected {
    const char* name;
    int left, top, width, height;
    const char* caption;
    bool visible, enabled;
};

// One control of each kind, and the day grid at the corners of its formula.
const Expected kControls[] = {
    {"nen", 40, 24, 49, 20, "2000", true, true},
    {"tuki", 136, 24, 49, 20, "1", true, true},
    {"day1", 56, 72, 20, 19, "1", true, true},
    {"day1font", 56, 96, 20, 17, "", true, true},
    {"day1base", 56, 120, 20, 17, "", true, true},
    {"day16", 416, 72, 20, 19, "16", true, true},
    {"day17", 56, 152, 20, 19, "17", true, true},
    {"day17base", 56, 200, 20, 17, "", true, true},
    {"day15bbase", 392, 120, 20, 17, "", true, true},
    {"day31", 392, 152, 20, 19, "31", true, true},
    {"day31font", 392, 176, 20, 17, "", true, true},
    {"heizitu", 456, 152, 20, 16, "平", true, true},
    {"memofont", 528, 176, 20, 16, "", true, true},
    {"nichiyoubase", 504, 200, 20, 17, "", true, true},
    {"Panel1", 16, 72, 540, 153, "", true, true},
    {"GroupBox2", 200, 24, 145, 129, "曜日形式", true, true},
    {"youbi3", 16, 96, 113, 17, "漢\u3000字", true, false},
    {"memoran0", 8, 24, 57, 17, "無", true, false},
    {"Panel2", 40, 248, 225, 41, "年月を入力してください", true, true},
    {"tugi0", 344, 256, 75, 25, "次へ >", true, true},
    {"tugi1", 344, 256, 75, 25, "次へ>", false, true},
    {"owari", 440, 256, 75, 25, "閉じる", true, true},
    {"Panel3", 0, 72, 569, 177, "", false, true},
    {"Memo1", 440, 32, 185, 89, "", false, true},
};

TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem) {
    for (const Expected& e : kControls) {
        SCOPED_TRACE(e.name);
        auto* c = form->Control<TControl>(e.name);
        EXPECT_EQ(c->Left(), e.left);
        EXPECT_EQ(c->Top(), e.top);
        EXPECT_EQ(c->Width(), e.width);
        EXPECT_EQ(c->Height(), e.height);
        EXPECT_EQ(c->Caption(), e.caption);
        EXPECT_EQ(c->Visible(), e.visible);
        EXPECT_EQ(c->Enabled(), e.enabled);
    }
}

// The places the scripts click on, exported from the description, are where
// the made widgets lie in the window, the offsets of the panel and the group
// boxes included.
TEST_F(WindowTest, ExportedPlacesAreTheWidgetsPlacesInTheWindow) {
    const std::vector<PlacedControl> placed = PlacesInWindow(MainWindowDescription());
    ASSERT_FALSE(placed.empty());
    for (const PlacedControl& p : placed) {
        SCOPED_TRACE(p.name);
        const QWidget* widget = form->Control<TControl>(p.name)->Widget();
        EXPECT_EQ(widget->mapTo(form->Widget(), QPoint(0, 0)), QPoint(p.left, p.top));
        // A label sized to its caption has no size in the description.
        if (p.width > 0) {
            EXPECT_EQ(widget->size(), QSize(p.width, p.height));
        }
    }
}

TEST_F(WindowTest, WindowFontsAndColours) {
    EXPECT_EQ(form->Caption(), "hibimaker");
    EXPECT_EQ(form->ClientWidth(), 574);
    EXPECT_EQ(form->ClientHeight(), 311);
    EXPECT_FALSE(form->Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->Widget()->font().pixelSize(), 12);
    // The design face is not installed here: every font names the face that
    // stands in for it, so that no lookup falls back from a missing face.
    EXPECT_EQ(form->Widget()->font().family().toStdString(), "IPAPGothic");

    auto* day1 = static_cast<QLabel*>(form->day[1]->Widget());
    auto* day10 = static_cast<QLabel*>(form->day[10]->Widget());
    EXPECT_EQ(day1->font().pixelSize(), 19);
    EXPECT_TRUE(day1->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(day10->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(day1->autoFillBackground());
    EXPECT_EQ(form->day[1]->Color(), clWhite);
    EXPECT_EQ(form->doyou->Color(), clAqua);
    EXPECT_EQ(form->nichiyou->Color(), clFuchsia);
    EXPECT_EQ(form->nichiyou->Widget()->palette().color(QPalette::Window), QColor(255, 0, 255));
    EXPECT_EQ(form->Label1->Widget()->font().pixelSize(), 16);
    // The radio buttons take the option panel's font.
    EXPECT_EQ(form->type[0]->Widget()->font().pixelSize(), 16);
    // The design face resolves to an installed Japanese face.
    EXPECT_EQ(QFontInfo(day1->font()).family().toStdString(), "IPAPGothic");
}

TEST_F(WindowTest, RadioButtonsSitInTheirGroupBoxes) {
    const std::pair<const char*, const char*> kParents[] = {
        {"type0", "GroupBox1"}, {"type3", "GroupBox1"}, {"youbi0", "GroupBox2"},
        {"youbi3", "GroupBox2"}, {"memoran1", "GroupBox3"}, {"GroupBox3", "Panel1"}};
    for (const auto& [child, parent] : kParents)
        EXPECT_EQ(form->Control<TControl>(child)->Widget()->parentWidget(),
                  form->Control<TControl>(parent)->Widget())
            << child;
    for (auto* radio : form->type) EXPECT_FALSE(radio->Checked());
}

// Painting the whole window, group frames included, reads no picture through
// the image format plugins: none of them is loaded.
TEST_F(WindowTest, PaintingLoadsNoImagePlugin) {
    const QPixmap shot = form->Widget()->grab();
    EXPECT_FALSE(shot.isNull());
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        EXPECT_EQ(line.find("/imageformats/"), std::string::npos) << line;
}

// The program's icon and the close glyph, read by our own XPM reader, have
// the very pixels Qt's reader gives them; an XPM it does not take is still
// read by Qt's.
TEST(XpmReader, GivesQtsPixels) {
    static const char* const kNamedColour[] = {"2 1 2 1", "a c red", "b c None", "ab"};
    for (const char* const* xpm : {hibimaker_xpm, close_glyph_xpm, kNamedColour}) {
        const QImage ours = PixmapFromXpm(xpm).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage qts = QImage(xpm).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(qts.isNull());
        EXPECT_EQ(ours, qts) << xpm[0];
    }
}

// A label sized to its text and not made yet answers with a rectangle that
// its text cannot outgrow, found without laying the text out; made, it never
// takes more. Text the face has no glyph for, or with a tab, may take any room.
TEST(LabelExtent, BoundsTheRoomTheTextTakes) {
    TForm form(nullptr);
    form.Widget()->setFont(DesignFont(12));
    struct Case {
        const char* caption;
        int fontHeight;  // 0: the form's
        bool bounded;
    };
    const Case kCases[] = {
        {"文字色", 0, true},     {"背景色", 12, true},       {"2000", 16, true},
        {"1", 19, true},         {"WWWWMMMM@@", 19, true},   {"ｗｍ＠年月日", 16, true},
        {"年\n月の文字色", 16, true}, {"", 16, true},        {"a\tb", 16, false},
        {"\u16A0", 16, false},  // a runic letter: drawn by another face if any
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.caption);
        auto* label = new TLabel(&form);
        label->SetParent(&form);
        if (c.fontHeight > 0) label->SetFontHeight(c.fontHeight);
        label->SetBounds(10, 20, 0, 0);
        label->SetCaption(c.caption);
        const QRect bound = label->Extent();
        ASSERT_FALSE(label->Made());
        EXPECT_EQ(bound.topLeft(), QPoint(10, 20));
        if (!c.bounded) {
            EXPECT_GE(bound.width(), QWIDGETSIZE_MAX);
            continue;
        }
        label->Widget();
        const QRect taken = label->Extent();
        EXPECT_TRUE(bound.contains(taken)) << "bound " << bound.width() << "x" << bound.height()
                                           << ", taken " << taken.width() << "x" << taken.height();
        EXPECT_EQ(taken.size(), label->Widget()->sizeHint());
    }
}

// A window given the system colours that the system's palette already has
// keeps no palette of its own: it goes on following the system. A colour of
// its own, or a system colour the system shows in another role, is set on it.
TEST(FormColours, SystemColoursTheSystemAlreadyShowsAreLeftToIt) {
    const QPalette saved = QApplication::palette();
    QPalette system = saved;
    system.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    system.setColor(QPalette::Button, QColor(0xEF, 0xEF, 0xEF));
    system.setColor(QPalette::WindowText, Qt::black);
    system.setColor(QPalette::Text, Qt::black);
    QApplication::setPalette(system);
    {
        TForm followsSystem(nullptr);
        followsSystem.SetColor(clBtnFace);
        followsSystem.SetFontColor(clWindowText);
        EXPECT_FALSE(followsSystem.Widget()->testAttribute(Qt::WA_SetPalette));
        EXPECT_EQ(followsSystem.Color(), clBtnFace);

        TForm ownColour(nullptr);
        ownColour.SetColor(clAqua);
        ownColour.SetColor(clBtnFace);  // its palette stays its own
        EXPECT_TRUE(ownColour.Widget()->testAttribute(Qt::WA_SetPalette));
        EXPECT_EQ(ownColour.Widget()->palette().color(QPalette::Window), QColor(0xEF, 0xEF, 0xEF));
    }
    system.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    QApplication::setPalette(system);
    {
        TForm buttonFace(nullptr);
        buttonFace.SetColor(clBtnFace);
        EXPECT_EQ(buttonFace.Widget()->palette().color(QPalette::Window), QColor(0xD4, 0xD0, 0xC8));
    }
    QApplication::setPalette(saved);
}

TEST_F(WindowTest, MemoHoldsTheFirstLineOfThePage) {
    ASSERT_EQ(form->Memo1->Lines.Count(), 1);
    EXPECT_EQ(form->Memo1->Lines[0], "<html>");
    // Hidden, it has no text control yet; shown, one holding its lines.
    EXPECT_EQ(form->Memo1->Widget()->findChild<QPlainTextEdit*>(), nullptr);
    form->Memo1->Lines.Add("<head>");
    form->Memo1->Show();
    const auto* edit = form->Memo1->Widget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText().toStdString(), "<html>\n<head>");
}

TEST_F(WindowTest, FocusStartsOnCloseButtonAndTabFollowsTheOrder) {
    EXPECT_EQ(QApplication::focusWidget(), form->owari->Widget());
    const std::vector<TControl*> order = {form->nen, form->tuki, form->tugi0, form->owari};
    for (TControl* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected->Widget()) << expected->Name();
    }
}

TEST_F(WindowTest, OptionPanelCoversTheGrid) {
    QWidget* window = form->Widget();
    QWidget* panel = form->Panel1->Widget();
    for (TControl* covered : std::initializer_list<TControl*>{
             form->day[1], form->dayfont[16], form->day[31], form->heizitu, form->memobase,
             form->Label3}) {
        QWidget* hit = window->childAt(covered->Widget()->geometry().center());
        EXPECT_TRUE(hit == panel || panel->isAncestorOf(hit)) << covered->Name();
    }
    // The prompt panel and the step button lie above the empty window.
    EXPECT_EQ(window->childAt(form->tugi0->Widget()->geometry().center()), form->tugi0->Widget());
}

// The day grid and the samples lie under the option panel at the first step:
// their widgets are made only when they are first to be seen, and then take
// the place in the stacking and tab orders that the layout gives them.
TEST_F(WindowTest, CoveredControlsAreMadeWhenFirstShownInTheirPlace) {
    std::vector<TControl*> grid;
    for (int d = 1; d <= 31; ++d)
        grid.insert(grid.end(), {form->day[d], form->dayfont[d], form->daybase[d]});
    grid.insert(grid.end(), {form->heizitu, form->memo, form->heizitufont, form->memobase});
    for (TControl* control : grid) EXPECT_FALSE(control->Made()) << control->Name();
    for (TControl* control :
         std::initializer_list<TControl*>{form->nen, form->tugi0, form->owari, form->Label1})
        EXPECT_TRUE(control->Made()) << control->Name();
    // Labels sized to their text that are hidden, or that the panel covers
    // at any size their text can take, wait too.
    const std::initializer_list<TLabel*> sizedLater = {form->nen_dsp, form->tuki_dsp,
                                                      form->Label3, form->Label4};
    for (TLabel* label : sizedLater) EXPECT_FALSE(label->Made()) << label->Name();
    EXPECT_EQ(form->day[10]->Caption(), "10");  // known before the label is made
    EXPECT_EQ(form->dayfont[10]->Left(), 56 + 24 * 9);
    EXPECT_FALSE(form->day[10]->Made());

    Step1("2000", "1");
    for (TLabel* label : {form->nen_dsp, form->tuki_dsp}) {
        ASSERT_TRUE(label->Made()) << label->Name();
        EXPECT_TRUE(label->Widget()->isVisible()) << label->Name();
        EXPECT_EQ(label->Widget()->size(), label->Widget()->sizeHint()) << label->Name();
    }
    EXPECT_EQ(static_cast<QLabel*>(form->nen_dsp->Widget())->text(), "2000");
    EXPECT_EQ(form->nen_dsp->Widget()->pos(), QPoint(48, 24));
    ClickOn(form->type[2]);
    ClickOn(form->youbi[3]);
    ClickOn(form->memoran[1]);
    ClickOn(form->tugi1);
    ASSERT_TRUE(WaitUntil("step 3", [&] { return !form->Panel1->Visible(); }));
    for (TControl* control : grid) {
        ASSERT_TRUE(control->Made()) << control->Name();
        EXPECT_TRUE(control->Widget()->isVisible()) << control->Name();
    }
    for (TLabel* label : {form->Label3, form->Label4}) {
        ASSERT_TRUE(label->Made()) << label->Name();
        EXPECT_TRUE(label->Widget()->isVisible()) << label->Name();
        EXPECT_EQ(label->Widget()->size(), label->Widget()->sizeHint()) << label->Name();
    }
    EXPECT_EQ(static_cast<QLabel*>(form->day[10]->Widget())->text(), "10");
    EXPECT_EQ(form->dayfont[1]->Widget()->accessibleName(), "1日の文字色");
    EXPECT_EQ(form->dayfont[1]->Widget()->geometry(), QRect(56, 96, 20, 17));

    // Above the grid: the panels, the step and close buttons.
    const QObjectList& children = form->Widget()->children();
    const auto level = [&](TControl* c) { return children.indexOf(c->Widget()); };
    for (TControl* above : std::initializer_list<TControl*>{form->Panel1, form->Panel2, form->Panel3,
                                                           form->tugi0, form->owari})
        for (TControl* control : grid) EXPECT_GT(level(above), level(control)) << control->Name();
    // Labels lie under the windowed controls.
    EXPECT_LT(level(form->day[31]), level(form->dayfont[1]));
    EXPECT_LT(level(form->Label3), level(form->dayfont[1]));
    // Focus order (widgets that never take the focus left out): the step
    // button of step 2, then each day's two buttons.
    const auto nextFocusable = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
        return w;
    };
    QWidget* next = nextFocusable(form->tugi1->Widget());
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(next, form->dayfont[d]->Widget()) << d;
        next = nextFocusable(next);
        EXPECT_EQ(next, form->daybase[d]->Widget()) << d;
        next = nextFocusable(next);
    }
}

TEST_F(WindowTest, KeysPressOnlyTheFocusedButton) {
    // Enter in an edit, and Escape, press nothing.
    form->nen->Widget()->setFocus();
    QTest::keyClick(form->nen->Widget(), Qt::Key_Return);
    QTest::keyClick(form->nen->Widget(), Qt::Key_Escape);
    EXPECT_TRUE(form->tugi0->Visible());
    EXPECT_TRUE(form->Widget()->isVisible());
    // Enter on the focused step button presses it.
    form->tugi0->Widget()->setFocus();
    QTest::keyClick(form->tugi0->Widget(), Qt::Key_Return);
    EXPECT_FALSE(form->tugi0->Visible());
    EXPECT_TRUE(form->tugi1->Visible());
}

TEST_F(WindowTest, SpaceOnCloseButtonClosesTheWindow) {
    ASSERT_EQ(QApplication::focusWidget(), form->owari->Widget());
    QTest::keyClick(form->owari->Widget(), Qt::Key_Space);
    EXPECT_FALSE(form->Widget()->isVisible());
}

}  // namespace
