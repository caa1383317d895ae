#!/usr/bin/env bash
# What the program says when it cannot start properly: a display that does not
# answer gets one line naming it and status 1 (never an abort), and a missing
# Japanese font gets a line naming the package to install.
set -uo pipefail
program=$1
work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../harness.sh
source "$(dirname "$0")/../harness.sh"
# How long the program may take to say its line; generous, since only a
# broken program ever reaches it.
limit=${HIBIMAKER_WAIT_LIMIT:-60}

# A display number with no server behind it.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
mkdir "$work/runtime"

# environment | the line expected on standard error
cases=(
    "DISPLAY=:$n|hibimaker: cannot open X display \":$n\""
    "DISPLAY=:$n QT_QPA_PLATFORM=xcb|hibimaker: cannot open X display \":$n\""
    "WAYLAND_DISPLAY=wayland-7|hibimaker: cannot open Wayland display \"wayland-7\""
    "DISPLAY=:$n WAYLAND_DISPLAY=wayland-7|hibimaker: cannot open X display \":$n\" nor Wayland display \"wayland-7\""
    "QT_QPA_PLATFORM=wayland|hibimaker: cannot open Wayland display \"wayland-0\""
    "|hibimaker: no display found (set DISPLAY or WAYLAND_DISPLAY)"
)
for case in "${cases[@]}"; do
    vars=${case%%|*}
    expected=${case#*|}
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work/runtime" $vars timeout "$limit" "$program" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" = 124 ]; then
        miss "[$vars] waited $limit s for the program to give up and end"
    elif [ "$status" != 1 ]; then
        miss "[$vars] status $status, not 1: $(head -c 300 "$work/err")"
    elif [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ]; then
        miss "[$vars] said: $(head -c 300 "$work/err")"
    else
        pass
    fi
done

# No font at all: fontconfig pointed at an empty folder.
mkdir "$work/fonts" "$work/cache"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE="$work/fonts.conf" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    "$program" >/dev/null 2>"$work/err" &
app_pid=$!
deadline=$((SECONDS + limit))
waited=
until grep -q "fonts-ipafont-gothic" "$work/err" || ! kill -0 "$app_pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        waited="waited $limit s for the line about the missing font; "
        break
    fi
    sleep 0.05
done
if grep -qx "hibimaker: no Japanese font found, so the captions cannot be shown; install the package fonts-ipafont-gothic" "$work/err"; then
    pass
else
    miss "${waited}no word about the missing font: $(head -c 300 "$work/err")"
fi
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=

finish
