// What the program settles before and just after the window toolkit starts:
// a display that can really be opened, no settings of the toolkit's own, no
// D-Bus session bus launched for it, and a word when the Japanese font is
// missing.
#pragma once

// True when the window system that Qt would use can be reached; otherwise
// writes one line naming the display that cannot be opened to standard error
// and returns false. Where Qt would pick a display that does not answer but
// the other one named in the environment does, Qt is told to use that one.
bool OpenDisplayOrExplain();

// Qt's dialogs keep their state (last folder, history, custom colours) in a
// settings file under the home folder and read it back next run. The program
// keeps no settings: this points that file where nothing can be read or
// written, so the state lives only for the run. Call before the Qt
// application object is made.
void KeepNoSettings();

// Qt reaches for the D-Bus session bus as it starts (the accessibility
// bridge asks for it). Where there is none, libdbus would launch a bus of
// its own through dbus-launch, which outlives the program and writes under
// the home folder. Where libdbus would find no session bus (no
// DBUS_SESSION_BUS_ADDRESS, no socket of this user at $XDG_RUNTIME_DIR/bus),
// this names one that nobody can reach instead, so every use of the session
// bus fails at once. A session bus that exists is used as before. Call
// before the Qt application object is made.
void LaunchNoSessionBus();

// Writes a line to standard error naming the font package to install when no
// font for Japanese is found. Call once the Qt application object exists.
void WarnWithoutJapaneseFont();
