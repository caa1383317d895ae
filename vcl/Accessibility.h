// What keeps the window safe to use by keyboard and assistive technology:
// where the focus goes when its control goes away, and a window that does
// not stay maximised.
#pragma once

#include <QWidget>

// Moves the keyboard focus away from `widget` and its children before they
// are hidden or disabled, onto their window itself, where Enter and Space
// press nothing. Left alone, Qt would hand the focus to the next control in
// tab order, whatever that is (the close button, say), and the next key
// press would land there.
void ParkFocusBefore(QWidget* widget);

// The window offers no maximise button, but a window manager may maximise it
// anyway (a title-bar double-click, a key, a menu of its own): the window
// then goes back to its normal size at once.
void KeepUnmaximised(QWidget* window);
