#!/usr/bin/env bash
# Under a real X server with a window manager (openbox), which offers
# maximise whatever the window's hints say: a maximise request leaves the
# window at its size, and afterwards it still resizes as before.
# Usage: maximise.sh PROGRAM
source "$(dirname "$0")/xvfb.sh"
program=$1
command -v openbox >/dev/null || fail "openbox is not installed"

start_xvfb 1024x768
openbox --sm-disable >"$XVFB_WORK/openbox.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null || true; xvfb_cleanup' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

start_app "$program"
[ "${WIN_W}x${WIN_H}" = 574x311 ] || fail "the window starts at ${WIN_W}x${WIN_H}, not 574x311"
state() { xprop -id "$WINDOW" _NET_WM_STATE; }

# wait_state PATTERN: until the window manager's state of the window matches.
wait_state() {
    for _ in $(seq 200); do
        state | grep -Eq "$1" && return
        sleep 0.05
    done
    fail "the window's state never matched $1: $(state)"
}

wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
# The window manager handles requests in order: once it has made the window
# "above", it has handled the maximise request before it.
wmctrl -i -r "$WINDOW" -b add,above
wait_state '_NET_WM_STATE_ABOVE'
# Whether the window manager maximised the window for a moment or not, it
# must be back at its own size, not maximised.
for _ in $(seq 200); do
    read -r _ _ w h < <(window_geometry "$WINDOW")
    if [ "${w}x${h}" = 574x311 ] && ! state | grep -q MAXIMIZED; then
        echo "after a maximise request: ${w}x${h}, $(state)"
        break
    fi
    sleep 0.05
done
[ "${w}x${h}" = 574x311 ] || fail "after a maximise request the window is ${w}x${h}: $(state)"
state | grep -q MAXIMIZED && fail "the window stayed maximised: $(state)"

# It can still be resized by hand (here by the window manager on request).
wmctrl -i -r "$WINDOW" -e 0,-1,-1,700,400
for _ in $(seq 200); do
    read -r _ _ w h < <(window_geometry "$WINDOW")
    [ "${w}x${h}" = 700x400 ] && break
    sleep 0.05
done
[ "${w}x${h}" = 700x400 ] || fail "the window did not resize to 700x400 but ${w}x${h}"
echo "1 passed, 0 failed"
