#!/usr/bin/env bash
# The window as a screen reader meets it: over AT-SPI, under a real X server,
# in a D-Bus session of its own. See accessibility.py for what is checked.
# Usage: accessibility.sh PROGRAM
if [ -z "${HIBIMAKER_OWN_BUS:-}" ]; then
    export HIBIMAKER_OWN_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1
# Debian's interpreter, which has the AT-SPI bindings, whatever else is on PATH.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

start_xvfb
# Qt speaks AT-SPI when it is asked to, as a running screen reader would.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app "$program"
# No window manager here gives the window the keyboard focus: the test does.
xdotool windowfocus "$WINDOW"
wait_until "the window to take the keyboard focus" has_focus "$WINDOW"
if /usr/bin/python3 "$(dirname "$0")/accessibility.py"; then
    pass
else
    miss "the window over AT-SPI (accessibility.py)"
fi
finish
