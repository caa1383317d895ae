// The window for every user: where the focus goes through the steps, what a
// screen reader finds (names, and no way into a covered control), disabled
// options drawn as disabled, whole option rectangles, and no maximising.
#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <set>

#include "app/MainWindow.h"
#include "tests/app/gui_test_support.h"

namespace {

QAccessibleInterface* Accessible(TControl* control) {
    return QAccessible::queryAccessibleInterface(control->Widget());
}

// Presses a control the way an assistive technology does.
void PressThroughAccessibility(TControl* control) {
    QAccessibleInterface* a = Accessible(control);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Saves the page in a fresh folder of its own, which goes with the test.
std::function<void(QWidget*)> SaveInScratch() {
    static const std::string folder = [] {
        char name[] = "/tmp/hibimaker-access-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    return SaveAs(folder + "/page.html");
}

class AccessTest : public WindowTest {
protected:
    void ChooseOptions() {
        ClickOn(form->type[2]);
        ClickOn(form->youbi[3]);
        ClickOn(form->memoran[1]);
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // Enter and Space where the focus is; no dialog may open.
    void EnterAndSpaceDoNothing() {
        WithModalDialogs({}, [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        EXPECT_TRUE(form->Widget()->isVisible()) << "the window was closed";
    }
};

TEST_F(AccessTest, FocusFollowsTheStepButtonsAndNeverFallsToClose) {
    QWidget* close = form->owari->Widget();
    // Step 1 by keyboard: a refused year keeps the focus on the step button.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClick(Focus(), Qt::Key_End);
    QTest::keyClicks(Focus(), "x");  // the year reads "2000x"
    for (int i = 0; i < 2; ++i) QTest::keyClick(Focus(), Qt::Key_Tab);
    ASSERT_EQ(Focus(), form->tugi0->Widget());
    ErrorBox box;
    WithModalDialogs({AcceptErrorBox(box)}, [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
    EXPECT_EQ(box.text, "'2000x' は整数ではありません.");
    Reactivate();
    EXPECT_EQ(Focus(), form->tugi0->Widget()) << "refused step 1";
    form->nen->SetText("2000");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(Focus(), form->tugi1->Widget()) << "step 1 done";

    // Step 2: pressed early, nothing happens and the focus stays.
    QTest::keyClick(Focus(), Qt::Key_Space);
    EXPECT_TRUE(form->tugi1->Visible());
    EXPECT_EQ(Focus(), form->tugi1->Widget());
    ChooseOptions();  // with the mouse; the focus is on the last option now
    ClickOn(form->tugi1);
    EXPECT_EQ(Focus(), form->tugi2->Widget()) << "step 2 done with the mouse";

    // Step 3: a failed save keeps the focus on the step button, and Enter
    // there offers the save dialog again.
    ErrorBox refused;
    WithModalDialogs(
        {[](QWidget* dialog) {
             auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
             name->setText("/proc/hibimaker-focus-test.html");
             QTest::keyClick(name, Qt::Key_Return);
         },
         AcceptErrorBox(refused)},
        [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
    EXPECT_EQ(form->Panel2->Caption(), "各日の色を指定してください");
    Reactivate();
    EXPECT_EQ(Focus(), form->tugi2->Widget()) << "failed save";
    // A cancelled save keeps the step, and the focus on its button.
    WithModalDialogs({CancelDialog()}, [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
    Reactivate();
    EXPECT_EQ(Focus(), form->tugi2->Widget()) << "cancelled save";
    WithModalDialogs({SaveInScratch()}, [&] { QTest::keyClick(Focus(), Qt::Key_Return); });
    EXPECT_EQ(form->Panel2->Caption(), "処理を終了しました");

    // Finished: the focus rests on the window itself; keys press nothing.
    Reactivate();
    EXPECT_EQ(Focus(), form->Widget());
    EnterAndSpaceDoNothing();
    EXPECT_EQ(form->Panel2->Caption(), "処理を終了しました");
    // Only a move of the user's own reaches the close button.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), close);
}

TEST_F(AccessTest, FocusedControlsThatGoAwayLeaveTheFocusOnTheWindow) {
    // The year box has the focus while the step is pressed some other way.
    form->nen->Widget()->setFocus();
    PressThroughAccessibility(form->tugi0);
    ASSERT_TRUE(WaitUntil("step 2 to show", [&] { return form->tugi1->Visible(); }));
    EXPECT_EQ(Focus(), form->tugi1->Widget());

    ChooseOptions();
    ClickOn(form->tugi1);
    // A colour button has the focus when the run ends: it is covered then.
    WithModalDialogs({CancelDialog()}, [&] { ClickOn(form->dayfont[3]); });
    Reactivate();
    ASSERT_EQ(Focus(), form->dayfont[3]->Widget());
    WithModalDialogs({SaveInScratch()}, [&] {
        PressThroughAccessibility(form->tugi2);
        EXPECT_TRUE(WaitUntil("the closing cover to show", [&] { return form->Panel3->Visible(); }));
    });
    ASSERT_TRUE(form->Panel3->Visible());
    Reactivate();
    EXPECT_EQ(Focus(), form->Widget());
    EnterAndSpaceDoNothing();
}

TEST_F(AccessTest, ScreenReadersFindANameForEveryEditAndColourButton) {
    EXPECT_EQ(Accessible(form->nen)->text(QAccessible::Name), "年");
    EXPECT_EQ(Accessible(form->tuki)->text(QAccessible::Name), "月");
    // Input methods are asked for Latin digits.
    for (TControl* edit : {form->nen, form->tuki}) {
        const Qt::InputMethodHints hints = edit->Widget()->inputMethodHints();
        EXPECT_TRUE(hints & Qt::ImhPreferNumbers) << edit->Name();
        EXPECT_TRUE(hints & Qt::ImhPreferLatin) << edit->Name();
    }

    std::vector<TControl*> buttons;
    for (int d = 1; d <= 31; ++d) buttons.insert(buttons.end(), {form->dayfont[d], form->daybase[d]});
    for (const char* sample : kSampleNames)
        for (const char* part : {"font", "base"})
            buttons.push_back(form->Control<TControl>(sample + std::string(part)));
    std::set<QString> names;
    for (TControl* button : buttons) {
        const QString name = Accessible(button)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << button->Name();
        EXPECT_EQ(button->Widget()->toolTip(), name) << button->Name();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 72u) << "colour buttons share a name";
    const std::pair<TControl*, const char*> kSome[] = {
        {form->dayfont[1], "1日の文字色"},       {form->daybase[1], "1日の背景色"},
        {form->daybase[15], "15日の背景色"},     {form->heizitufont, "平日の文字色"},
        {form->doyoubase, "土曜の背景色"},       {form->nichiyoufont, "日曜の文字色"},
        {form->memofont, "記の文字色"},          {form->memobase, "記の背景色"},
        {form->syukuzitufont, "祝日の文字色"},   {form->syukuzitubase, "祝日の背景色"}};
    for (const auto& [button, name] : kSome)
        EXPECT_EQ(Accessible(button)->text(QAccessible::Name), name) << button->Name();

    // Day labels and samples read as their text once they can be seen.
    Step1("2000", "1");
    ChooseOptions();
    ClickOn(form->tugi1);
    EXPECT_EQ(Accessible(form->day[10])->text(QAccessible::Name), "10");
    EXPECT_EQ(Accessible(form->doyou)->text(QAccessible::Name), "土");
}

// A covered control: out of sight and out of reach for assistive technology.
void ExpectOutOfReach(TControl* control) {
    SCOPED_TRACE(control->Name());
    QAccessibleInterface* a = Accessible(control);
    EXPECT_TRUE(a->state().invisible);
    EXPECT_TRUE(a->state().disabled);
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // A press is refused on the spot: the button is not even pushed down,
    // so no click can follow.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(static_cast<QAbstractButton*>(control->Widget())->isDown());
}

TEST_F(AccessTest, CoveredColourButtonsCannotBePressedAtAnyStep) {
    const auto covered = [&] {
        return std::vector<TControl*>{form->dayfont[1], form->daybase[31], form->heizitufont,
                                      form->memobase};
    };
    // Step 1 and step 2: under the option panel.
    for (TControl* button : covered()) ExpectOutOfReach(button);
    Step1("2000", "1");
    for (TControl* button : covered()) ExpectOutOfReach(button);

    // Step 3: the same press works.
    ChooseOptions();
    ClickOn(form->tugi1);
    EXPECT_TRUE(Accessible(form->dayfont[1])->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    bool opened = false;
    WithModalDialogs({[&](QWidget* dialog) {
                         opened = true;
                         CancelDialog()(dialog);
                     }},
                     [&] {
                         PressThroughAccessibility(form->dayfont[1]);
                         EXPECT_TRUE(WaitUntil("the colour dialog", [&] { return opened; }));
                     });

    // Finished: under the closing cover.
    WithModalDialogs({SaveInScratch()}, [&] { ClickOn(form->tugi2); });
    for (TControl* button : covered()) ExpectOutOfReach(button);
}

TEST_F(AccessTest, CoversChangeNoPixel) {
    // The same window, once with the covered controls taken out of use and
    // once with them left in place under the panel.
    const QImage covered = form->Widget()->grab().toImage();
    std::vector<TControl*> hidden;
    for (TComponent* c : form->Components())
        if (auto* control = dynamic_cast<TControl*>(c); control && control->Covered())
            hidden.push_back(control);
    EXPECT_GT(hidden.size(), 100u);
    for (TControl* control : hidden) control->SetCovered(false);
    const QImage open = form->Widget()->grab().toImage();
    EXPECT_TRUE(covered == open) << "the covered window looks different";
}

// The darkest grey in the caption part of a radio button's picture.
int DarkestCaptionInk(TControl* radio) {
    const QImage image = radio->Widget()->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 24; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST_F(AccessTest, DisabledOptionsLookDisabled) {
    const int disabled = DarkestCaptionInk(form->type[0]);
    Step1("2000", "1");
    const int enabled = DarkestCaptionInk(form->type[0]);
    EXPECT_LE(enabled, 40) << "enabled captions are black";
    EXPECT_GE(disabled, 100) << "disabled captions are drawn black";
}

TEST_F(AccessTest, EveryPointOfAnOptionsRectangleTakesTheClick) {
    Step1("2000", "1");
    TControl* kanji = form->youbi[3];  // "漢　字": 113 x 17
    const QPoint kPoints[] = {{98, 8}, {112, 0}, {112, 16}, {60, 16}};
    for (const QPoint& at : kPoints) {
        form->youbi[0]->SetChecked(true);
        QTest::mouseClick(kanji->Widget(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(static_cast<TRadioButton*>(kanji)->Checked()) << at.x() << "," << at.y();
        EXPECT_EQ(form->youbiNo, 3);
    }
}

TEST_F(AccessTest, MaximisedWindowGoesBackToItsSize) {
    QWidget* window = form->Widget();
    const QSize size = window->size();
    const int left = form->tugi0->Left();
    window->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(WaitUntil("the window to leave the maximised state",
                          [&] { return !(window->windowState() & Qt::WindowMaximized); }));
    EXPECT_TRUE(WaitUntil("the window to be back at its size",
                          [&] { return window->size() == size; }))
        << "it is " << window->width() << "x" << window->height();
    EXPECT_EQ(form->tugi0->Left(), left);
}

}  // namespace
