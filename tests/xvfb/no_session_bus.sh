#!/usr/bin/env bash
# Under a real X server, without a D-Bus session bus (no address set, no bus
# socket in the runtime folder): the window starts and closes without
# launching one. No dbus-launch or dbus-daemon started from it is left, and
# nothing is written to the home folder's .dbus.
#   no_session_bus.sh PROGRAM
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1

# Without dbus-launch nothing could be launched, and the test would prove
# nothing.
command -v dbus-launch >/dev/null || fail "dbus-launch is not installed (package dbus-x11)"

export HOME=$XVFB_WORK/home XDG_RUNTIME_DIR=$XVFB_WORK/runtime
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# bus_processes: the dbus-launch and dbus-daemon processes started with this
# test's home folder, which only the program could have given them.
bus_processes() {
    local pid
    for pid in $(pgrep -x 'dbus-launch|dbus-daemon'); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "HOME=$HOME" &&
            echo "$pid $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
    done
    return 0
}

start_xvfb
# Qt asks for the session bus while it starts, before the window is mapped.
start_app "$program"
close_with_button

expect "the bus processes the program leaves behind" "$(bus_processes)" ""
expect "what the program wrote under ~/.dbus" "$(find "$HOME/.dbus" 2>/dev/null)" ""
finish
