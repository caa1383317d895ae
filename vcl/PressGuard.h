// Keeps a mouse press made before a button was shown from reaching it.
//
// While the program is busy, presses wait in the window system's queue. If
// the step being processed hides one button and shows another in its place,
// such a press would be delivered to the new button, which the user could not
// have aimed at: a quick double click on one step's button would run the
// next step too. A guarded button ignores every press that the window system
// made before the moment the button was shown.
//
// On X11 that moment is read from the X server's own clock, the clock of the
// presses' timestamps: showing a button changes a property of its window, and
// the server stamps the resulting notification. Presses still queued ahead
// of that notification are ignored, and so are later ones stamped earlier.
// Elsewhere (Wayland, the offscreen platform) presses are not filtered.
#pragma once

class QWidget;

void GuardPressesAgainstShow(QWidget* button);
