// Support for driving the real main window in tests: a Qt application on the
// offscreen platform, a fresh window per test, and answers to modal dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"

// A new main window for each test, shown and active.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks a control with the mouse, as a user would.
    static void ClickOn(TControl* control);
    // Enters the texts and presses "次へ >".
    void Step1(const std::string& year, const std::string& month);
    // The window is active again after a dialog, as a window manager makes
    // it (the offscreen platform leaves that to the program).
    void Reactivate();

    TForm1* form = nullptr;
};

// How long a test waits for the window or a dialog to do what it is waiting
// for; generous, since only a broken program ever reaches it.
inline constexpr int kWaitLimitMs = 30000;

// Lets Qt handle events until `done` holds, for at most kWaitLimitMs; a
// failure says that it waited for `what`.
::testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& done);

// Answers the modal dialogs that `action` opens, one handler per dialog in
// order; each handler must close its dialog. Fails the test if a dialog
// does not appear or is not closed.
void WithModalDialogs(std::vector<std::function<void(QWidget*)>> handlers,
                      const std::function<void()>& action);

// Confirms `colour` in the colour dialog; records the colour it opened with.
std::function<void(QWidget*)> PickColour(QColor colour, QColor* openedWith = nullptr);

// Closes a dialog as cancelled.
std::function<void(QWidget*)> CancelDialog();

// Types `name` into the save dialog's file name field and presses Enter,
// with the file type of `fileType` (counted from 0) chosen.
std::function<void(QWidget*)> SaveAs(const std::string& name, int fileType = 0);

// Text and caption of an error box, closed with its OK button.
struct ErrorBox {
    std::string caption, text;
    bool stopIcon = false;
    int buttons = 0;
};
std::function<void(QWidget*)> AcceptErrorBox(ErrorBox& seen);
