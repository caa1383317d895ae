#!/usr/bin/env bash
# Under a real X server with a window manager (openbox), which offers
# maximise whatever the window's hints say: a maximise request leaves the
# window at its size, and afterwards it still resizes as before.
# Usage: maximise.sh PROGRAM
source "$(dirname "$0")/xvfb.sh"
program=$1
start_xvfb 1024x768
start_window_manager

start_app "$program"
[ "${WIN_W}x${WIN_H}" = 574x311 ] || fail "the window starts at ${WIN_W}x${WIN_H}, not 574x311"
state() { xprop -id "$WINDOW" _NET_WM_STATE; }
state_matches() { state | grep -Eq "$1"; }
# size_is WxH: the window has that size and is not maximised.
size_is() {
    read -r _ _ w h < <(window_geometry "$WINDOW")
    [ "${w}x${h}" = "$1" ] && ! state | grep -q MAXIMIZED
}

wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
# The window manager handles requests in order: once it has made the window
# "above", it has handled the maximise request before it.
wmctrl -i -r "$WINDOW" -b add,above
wait_until "the window manager to make the window stay above the others" \
    state_matches '_NET_WM_STATE_ABOVE'
# Whether the window manager maximised the window for a moment or not, it
# must be back at its own size, not maximised.
wait_until "the window to be back at 574x311 and not maximised after a maximise request" \
    size_is 574x311
echo "after a maximise request: ${w}x${h}, $(state)"

# It can still be resized by hand (here by the window manager on request).
wmctrl -i -r "$WINDOW" -e 0,-1,-1,700,400
wait_until "the window to resize to 700x400 on request" size_is 700x400
echo "1 passed, 0 failed"
