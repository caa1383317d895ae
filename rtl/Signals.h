// The signals by which a user or the system asks the program to stop: a
// save holds them back until the file is whole or put back as it was.
#pragma once

#include <array>
#include <csignal>

inline constexpr std::array<int, 4> kStopSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
