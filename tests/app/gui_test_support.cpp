/*
 * Drives the real main window for the tests. SetUp has the application create the form and waits
 * until it is shown and active, and TearDown deletes it. WithModalDialogs runs an action while a
 * 10 ms timer passes each newly shown modal dialog to the next handler in turn. The handler
 * factories return closures that read or set a dialog and then close it. main puts Qt on the
 * offscreen platform before the application is built and runs every registered test.
 */
#include "tests/app/gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

::testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& done) {
    // qWaitFor keeps processing events and polling `done` until it holds or the limit passes, and
    // returns false on timeout.
    if (QTest::qWaitFor(done, kWaitLimitMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << kWaitLimitMs << " ms for " << what;
}

void WindowTest::SetUp() {
    Application->CreateForm(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget(), kWaitLimitMs))
        << "the main window was not shown within " << kWaitLimitMs << " ms";
    // The offscreen platform activates no window by itself, so the test makes the window active
    // and waits for it.
    QApplication::setActiveWindow(form->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget(), kWaitLimitMs))
        << "the main window did not become active within " << kWaitLimitMs << " ms";
}

void WindowTest::TearDown() {
    // Clearing the global Form1 leaves no pointer to the deleted form.
    delete form;
    Form1 = nullptr;
}

// QTest clicks at the widget's centre by default.
void WindowTest::ClickOn(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

void WindowTest::Reactivate() {
    QApplication::setActiveWindow(form->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget(), kWaitLimitMs))
        << "waited " << kWaitLimitMs << " ms for the window to be active again";
}

// The texts are set directly, not typed. Any dialog the click opens has to be answered by a
// surrounding WithModalDialogs.
void WindowTest::Step1(const std::string& year, const std::string& month) {
    form->nen->SetText(year);
    form->tuki->SetText(month);
    ClickOn(form->tugi0);
}

namespace {

// Class name and title, used in failure messages.
std::string Describe(const QWidget* dialog) {
    return std::string(dialog->metaObject()->className()) + " \"" +
           dialog->windowTitle().toStdString() + "\"";
}

}  // namespace

void WithModalDialogs(std::vector<std::function<void(QWidget*)>> handlers,
                      const std::function<void()>& action) {
    // Index of the next handler; it ends equal to the count of dialogs handled.
    std::size_t next = 0;
    // Guarded: a dialog made after this one was destroyed may get its address.
    QPointer<QWidget> current;
    // Deadline for the dialog being answered; it is restarted for each new dialog.
    QDeadlineTimer closeBy;
    // The dialogs run their own event loops inside `action`, so they are
    // answered from a timer that looks for a new modal dialog, shown and
    // exposed, on each tick.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The dialog was already handed to a handler and is still open. After kWaitLimitMs it is
        // closed so that the action's nested event loop returns instead of hanging.
        if (modal && modal == current) {
            if (closeBy.hasExpired()) {
                ADD_FAILURE() << Describe(modal) << " stayed open " << kWaitLimitMs
                              << " ms after it was answered; closing it";
                modal->close();
            }
            return;
        }
        // A dialog not yet visible and exposed is left for a later tick, so handlers only act on a
        // dialog ready for input.
        if (!modal || !modal->isVisible() || !modal->windowHandle() ||
            !modal->windowHandle()->isExposed())
            return;
        current = modal;
        closeBy.setRemainingTime(kWaitLimitMs);
        // An extra dialog is closed so the action can finish.
        if (next >= handlers.size()) {
            ADD_FAILURE() << "an unexpected dialog appeared: " << Describe(modal);
            modal->close();
            return;
        }
        // Each handler runs once, on the dialog at its position in the order.
        handlers[next++](modal);
    });
    timer.start();
    // The timer fires only while events are processed, that is, inside the dialogs' own loops that
    // the action starts.
    action();
    timer.stop();
    EXPECT_EQ(next, handlers.size()) << "fewer dialogs appeared than expected";
    // A dialog still open here means a handler did not close it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog was left open";
}

std::function<void(QWidget*)> PickColour(QColor colour, QColor* openedWith) {
    return [=](QWidget* dialog) {
        auto* picker = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(picker, nullptr) << "not a colour dialog";
        // The colour is read before it is changed, so it is the one the dialog opened with.
        if (openedWith) *openedWith = picker->currentColor();
        picker->setCurrentColor(colour);
        picker->accept();
    };
}

std::function<void(QWidget*)> CancelDialog() {
    return [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); };
}

std::function<void(QWidget*)> SaveAs(const std::string& name, int fileType) {
    return [=](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr) << "not a file dialog";
        // The filter is chosen first; index 1 is the second filter, the UTF-8 one in the flow
        // tests.
        files->selectNameFilter(files->nameFilters().value(fileType));
        // The field is found by its object name in Qt's widget file dialog, as FileNameEdit also
        // does.
        auto* edit = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromStdString(name));
        // Return accepts the dialog as its save button would.
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

std::function<void(QWidget*)> AcceptErrorBox(ErrorBox& seen) {
    // `seen` is held by reference, so it must outlive the WithModalDialogs call that runs this
    // handler.
    return [&seen](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << "not a message box";
        seen.caption = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.stopIcon = box->icon() == QMessageBox::Critical;
        seen.buttons = static_cast<int>(box->buttons().size());
        // The fields are filled before the click closes the box.
        box->button(QMessageBox::Ok)->click();
    };
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No display is needed: Qt draws into memory unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform is set first because Qt picks it when the application is built. The value 0 for
    // setenv keeps any platform already given.
    TApplication application(argc, argv);
    application.Initialize();
    // This title is the caption the flow tests expect on the error box.
    application.SetTitle("hibimaker");
    return RUN_ALL_TESTS();
}
