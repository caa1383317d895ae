// What keeps the window safe to use by keyboard and assistive technology:
// where the focus goes when its control goes away, which controls an opaque
// panel covers, and a window that does not stay maximised.
#pragma once

#include <QWidget>
#include <vector>

// Moves the keyboard focus away from `widget` and its children before they
// are hidden or disabled, onto their window itself, where Enter and Space
// press nothing. Left alone, Qt would hand the focus to the next control in
// tab order, whatever that is (the close button, say), and the next key
// press would land there.
void ParkFocusBefore(QWidget* widget);

// True when one of `panels` is a sibling of `widget` that lies above it and
// holds the whole of it.
bool CoveredByPanel(const QWidget* widget, const std::vector<QWidget*>& panels);

// The window offers no maximise button, but a window manager may maximise it
// anyway (a title-bar double-click, a key, a menu of its own): the window
// then goes back to its normal size at once.
void KeepUnmaximised(QWidget* window);
