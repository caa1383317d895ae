// What the program settles before and just after the window toolkit starts:
// a display that can really be opened, no settings of the toolkit's own, and
// a word when the Japanese font is missing.
#pragma once

#include <string>

// True when the window system that Qt would use can be reached; otherwise
// writes one line naming the display that cannot be opened to standard error
// and returns false. Where Qt would pick a display that does not answer but
// the other one named in the environment does, Qt is told to use that one.
bool OpenDisplayOrExplain();

// The display check without printing: an empty text when a display can be
// opened, else the line that OpenDisplayOrExplain writes (without newline).
std::string DisplayProblem();

// Qt's dialogs keep their state (last folder, history, custom colours) in a
// settings file under the home folder and read it back next run. The program
// keeps no settings: this points that file where nothing can be read or
// written, so the state lives only for the run. Call before the Qt
// application object is made.
void KeepNoSettings();

// Writes a line to standard error naming the font package to install when no
// font for Japanese is found. Call once the Qt application object exists.
void WarnWithoutJapaneseFont();
