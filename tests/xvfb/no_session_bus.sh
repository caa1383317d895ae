#!/usr/bin/env bash
# Under a real X server, without a D-Bus session bus (no address set, no bus
# socket in the runtime folder): the window starts and closes without
# launching one. No dbus-launch or dbus-daemon started from it is left, and
# nothing is written to the home folder's .dbus.
#   no_session_bus.sh PROGRAM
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
            echo "$pid $(cat "/proc/$pid/cmdline" 2>/dev/null | tr '\0' ' ')"
    done
    return 0
}

start_xvfb
# Qt asks for the session bus while it starts, before the window is mapped.
start_app "$program"
click_at $((440 + 37)) $((256 + 12))  # 閉じる
wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"

left=$(bus_processes)
[ -z "$left" ] || fail "the program launched a bus that outlives it: $left"
[ ! -e "$HOME/.dbus" ] || fail "the program wrote $(find "$HOME/.dbus" | tr '\n' ' ')"
echo "1 passed, 0 failed"
