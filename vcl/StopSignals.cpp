#include "vcl/StopSignals.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "rtl/Signals.h"

namespace {

// The stop signals that the program did not inherit as ignored.
sigset_t SignalsToHold() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kStopSignals) {
        struct sigaction action;
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
            sigaddset(&held, signal);
    }
    return held;
}

// The signal's default action, which ends the program with a status that
// names the signal (and for SIGQUIT leaves a core dump where the system
// keeps them).
[[noreturn]] void EndAsAsked(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: each stop signal ends the program by default
}

void TakePendingSignal(int fd) {
    signalfd_siginfo info;
    if (read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        EndAsAsked(static_cast<int>(info.ssi_signo));
}

}  // namespace

StopSignals::StopSignals() {
    sigemptyset(&previous_);
    const sigset_t held = SignalsToHold();
    fd_ = signalfd(-1, &held, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ >= 0) pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

StopSignals::~StopSignals() {
    if (fd_ < 0) return;
    close(fd_);
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void StopSignals::TakeBetweenEvents() {
    if (fd_ < 0) return;
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated,
                     [fd = fd_] { TakePendingSignal(fd); });
}
