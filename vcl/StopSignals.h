// The stop signals (rtl/Signals.h) wait while the window saves a page.
//
// A signal sent to the process goes to any one of its threads that does not
// block it, and Qt runs threads of its own (the X event queue, D-Bus, the
// file dialog's folder readers). Blocking the signals around a save in the
// main thread alone would leave them to those threads, whose default action
// would end the program midway through the save. So the signals are blocked
// in every thread, from the start, and taken in one place: the event loop
// reads them between events, which a save never spans, and then ends the
// program as the signal asks.
//
// A program started with fork and exec would inherit the blocked signals and
// not stop when asked; this program starts none (and keeps Qt from launching
// a D-Bus daemon, see LaunchNoSessionBus).
#pragma once

#include <signal.h>

class StopSignals {
public:
    // Blocks the stop signals in the calling thread, and so in every thread
    // started from it afterwards: make it in main before anything starts a
    // thread. A signal the program was started ignoring (nohup) is left
    // ignored. Where the signals cannot be read back, nothing is blocked.
    StopSignals();
    // Lets the signals through again: one that is still pending ends the
    // program now.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Starts reading the signals in the event loop; call once the Qt
    // application object exists. A signal that arrived before waits until
    // the loop runs.
    void TakeBetweenEvents();

private:
    sigset_t previous_;
    int fd_ = -1;
};
