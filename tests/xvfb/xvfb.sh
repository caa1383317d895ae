# shellcheck shell=bash
# Shared by the tests that run the program under a real X server.
# Source it; it starts Xvfb on a free display and stops it on exit.
#
# Every wait polls something the test can see (a window, the keyboard focus,
# the window's pixels, a file) until WAIT_LIMIT seconds have passed, and then
# fails saying what it waited for; nothing waits a fixed time for the program.
#
# A test that fails keeps its evidence (a picture of the screen, the
# program's output, the window tree and the pictures the test took) in
# $HIBIMAKER_TEST_EVIDENCE, which CMake points into the build tree, and
# prints that path.
#
# Places in the window are the controls' own, by name: the build lists every
# control's rectangle from the window's description in window_geometry.tsv,
# which CMake names in $HIBIMAKER_WINDOW_GEOMETRY. A test counts its checks
# with tests/harness.sh, which this sources.

set -euo pipefail
# shellcheck source=../harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

XVFB_WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
HELPER_PIDS=()
WINDOW_MANAGER=
WAIT_LIMIT=${HIBIMAKER_WAIT_LIMIT:-60}
EVIDENCE=${HIBIMAKER_TEST_EVIDENCE:-$PWD/test-evidence/$(basename "$0" .sh)}
rm -rf "$EVIDENCE"  # what is there belongs to an earlier run

keep_evidence() {
    mkdir -p "$EVIDENCE"
    if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "Xvfb (pid $XVFB_PID, display ${DISPLAY:-none}) is no longer running" >&2
    elif [ -n "$XVFB_PID" ]; then
        timeout 30 import -window root "$EVIDENCE/screen.png" 2>"$EVIDENCE/import-errors.txt" ||
            true
        timeout 10 xwininfo -root -tree >"$EVIDENCE/windows.txt" 2>&1 || true
        echo "keyboard focus: $(timeout 10 xdotool getwindowfocus 2>&1 || true)" \
            >>"$EVIDENCE/windows.txt"
    fi
    cp "$XVFB_WORK/app.log" "$EVIDENCE/program-output.txt" 2>/dev/null || true
    cp "$XVFB_WORK/xvfb.log" "$EVIDENCE/xvfb-output.txt" 2>/dev/null || true
    find "$XVFB_WORK" -maxdepth 1 -name 'helper-*.log' -exec cp {} "$EVIDENCE/" \; 2>/dev/null || true
    find "$XVFB_WORK" -maxdepth 1 -name '*.png' -exec cp {} "$EVIDENCE/" \; 2>/dev/null || true
    if [ -d "$XVFB_WORK/out" ]; then cp -r "$XVFB_WORK/out" "$EVIDENCE/saved-files" 2>/dev/null || true; fi
    echo "evidence of the failure (screen, program output, windows): $EVIDENCE" >&2
}

xvfb_cleanup() {
    local status=$?
    trap - EXIT
    set +e
    [ "$status" = 0 ] || keep_evidence
    if [ -n "$APP_PID" ]; then
        kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
    fi
    local pid
    for pid in "${HELPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$XVFB_WORK"
    exit "$status"
}
trap xvfb_cleanup EXIT

# fail WHAT: a miss after which the test cannot go on; the end of the
# program's output follows it.
fail() {
    miss "$*"
    if [ -s "$XVFB_WORK/app.log" ]; then
        echo "--- the program's output:" >&2
        tail -n 40 "$XVFB_WORK/app.log" >&2
    fi
    finish >&2 || true
    exit 1
}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds. Fails naming
# WHAT when WAIT_LIMIT seconds pass first, or when the program ends.
wait_until() {
    local what=$1
    shift
    poll_for "$WAIT_LIMIT" program_running_or_fail "$what" "$@" ||
        fail "waited ${WAIT_LIMIT} s for $what"
}

# poll_for SECONDS COMMAND...: true as soon as COMMAND holds, checked every
# 50 ms; false once SECONDS have passed without it.
poll_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# program_running_or_fail WHAT COMMAND...: COMMAND's answer; fails the test
# at once if the program under test has ended meanwhile.
program_running_or_fail() {
    local what=$1
    shift
    if [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
        if wait "$APP_PID"; then APP_STATUS=0; else APP_STATUS=$?; fi
        APP_PID=
        fail "the program ended (status $APP_STATUS) while the test waited for $what"
    fi
    "$@"
}

# start_xvfb [WIDTHxHEIGHT]: exports DISPLAY for a new server. The server
# picks a free display number itself; -noreset keeps it as it is when a
# program run ends, for the next one.
# shellcheck disable=SC2120  # the screen size is optional: most tests take the default
start_xvfb() {
    local size=${1:-1024x768}
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$XVFB_WORK/display" \
        2>"$XVFB_WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until "Xvfb to report its display number" display_reported
    DISPLAY=":$(cat "$XVFB_WORK/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    wait_until "the X server on $DISPLAY to answer with a ${size} screen" server_answers "$size"
}
display_reported() {
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
        fail "Xvfb ended before it reported a display: $(cat "$XVFB_WORK/xvfb.log")"
    fi
    grep -qs '^[0-9][0-9]*$' "$XVFB_WORK/display"  # the file may not be made yet
}
server_answers() { xdpyinfo 2>/dev/null | grep -q "dimensions: *$1 pixels"; }

# pick_colour RRGGBB WHAT: confirms the colour in the colour dialog that is
# opening, through its HTML field (Alt+H), and waits until it is gone and,
# under a window manager, until the window has the keyboard focus again.
pick_colour() {
    wait_dialog "the colour dialog for $2"
    xdotool key alt+h ctrl+a
    xdotool type --delay 20 "#$1"
    xdotool key Return
    wait_no_dialog "the colour dialog for $2"
    if [ -n "$WINDOW_MANAGER" ]; then
        wait_until "the window to have the keyboard focus again" has_focus "$WINDOW"
    fi
}

# start_window_manager: runs openbox on the server and waits until it frames
# the windows it is shown, as a desktop's window manager would: it gives a
# new window the focus, and gives it back when a dialog closes.
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    start_helper openbox openbox --sm-disable
    WINDOW_MANAGER=openbox
    wait_until "openbox to take charge of the screen" wm_running
    # Openbox names itself on the screen before it has finished starting, and
    # a window that asks to be shown in between can be left unshown. It is
    # ready once it frames a window: a probe window, shown until its frame is
    # set.
    wait_until "openbox to frame a window it is shown" probe_framed
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
probe_has_frame() {
    local id
    id=$(xdotool search --onlyvisible --name '^hibimaker-wm-probe$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}
probe_framed() {
    xmessage -name hibimaker-wm-probe -title hibimaker-wm-probe probe >/dev/null 2>&1 &
    local probe=$! framed=0
    poll_for 5 probe_has_frame || framed=1
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    return "$framed"
}

# start_helper NAME COMMAND...: runs COMMAND in the background beside the
# program (a window manager, a client that keeps the server company), its
# output in helper-NAME.log, and ends it on exit, before the server. A test
# needs no exit trap of its own, which would hide its exit status.
start_helper() {
    local name=$1
    shift
    "$@" >"$XVFB_WORK/helper-$name.log" 2>&1 &
    HELPER_PIDS+=($!)
}

# titled_windows PATTERN: the ids of the mapped windows whose title matches,
# tooltips left out (they come and go with the pointer, and the colour
# buttons' tooltips carry the program's title).
titled_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || echo "$id"
    done
}

# visible_windows: the ids of the mapped windows that have a title.
visible_windows() { titled_windows '.'; }

find_main_window() {
    WINDOW=$(titled_windows '^hibimaker$' | head -n 1)
    [ -n "$WINDOW" ]
}
no_main_window() { ! find_main_window; }

# has_focus ID: keys typed now go to the window: it has the keyboard focus,
# or the focus follows the pointer (no window manager) and the pointer is on it.
has_focus() {
    local focus
    if focus=$(xdotool getwindowfocus 2>/dev/null); then
        [ "$focus" = "$1" ]
    else
        [ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$1" ]
    fi
}

# start_app PROGRAM [ARGS...]: runs it in the background, waits for its window
# to be mapped and drawn, and sets WINDOW, WIN_X, WIN_Y, WIN_W and WIN_H.
start_app() {
    "$@" >"$XVFB_WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until "a window titled hibimaker to be mapped" find_main_window
    read -r WIN_X WIN_Y WIN_W WIN_H < <(window_geometry "$WINDOW")
    wait_until "the window to be drawn" window_drawn
}

# stop_app: ends the program and waits until its window is gone.
stop_app() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    wait_until "the window of the ended program to go away" no_main_window
}

# window_geometry ID: prints absolute x, y, width and height.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# The window's controls by name: "left top width height" in the window, in
# pixels of the design (scale 1).
declare -A CONTROL_RECT=()

# load_window_geometry FILE: reads the controls' rectangles from the table
# the build writes (name, kind, parent, left, top, width, height; the form
# itself is called "form").
load_window_geometry() {
    local name left top width height
    [ -r "$1" ] || fail "no window geometry in $1: build the target window_geometry_files"
    while IFS=$'\t' read -r name _ _ left top width height; do
        [ "$name" = name ] || CONTROL_RECT[$name]="$left $top $width $height"
    done <"$1"
}
if [ -n "${HIBIMAKER_WINDOW_GEOMETRY:-}" ]; then
    load_window_geometry "$HIBIMAKER_WINDOW_GEOMETRY"
fi

# The scale factor (QT_SCALE_FACTOR) the program under test runs at, by which
# the places of the design are multiplied; a test that scales it sets this.
WINDOW_SCALE=1

# scaled N...: each number of the design at WINDOW_SCALE, rounded down.
scaled() {
    awk -v s="$WINDOW_SCALE" 'BEGIN {
        for (i = 1; i < ARGC; i++) printf "%d%s", ARGV[i] * s, (i < ARGC - 1 ? " " : "\n") }' "$@"
}

known_control() {
    [ -n "${CONTROL_RECT[$1]:-}" ] ||
        fail "no control $1 in the window geometry (${HIBIMAKER_WINDOW_GEOMETRY:-none named})"
}

# rect_of NAME: the control's left, top, width and height in the design.
rect_of() {
    known_control "$1"
    echo "${CONTROL_RECT[$1]}"
}

# centre_of NAME: the x and y of the control's middle in the design.
centre_of() {
    local left top width height
    known_control "$1"
    read -r left top width height <<<"${CONTROL_RECT[$1]}"
    echo $((left + width / 2)) $((top + height / 2))
}

# client_size: the form's client area at WINDOW_SCALE, as WIDTHxHEIGHT.
client_size() {
    local rect
    read -ra rect < <(rect_of form)
    read -ra rect < <(scaled "${rect[2]}" "${rect[3]}")
    echo "${rect[0]}x${rect[1]}"
}

# day_button DAY font|base: the name of the colour button of that day (day
# 15's background button is called day15bbase).
day_button() {
    if [ "$1" = 15 ] && [ "$2" = base ]; then echo day15bbase; else echo "day$1$2"; fi
}

# region X Y W H: the screen's pixels in that rectangle of the window, raw RGB.
region() {
    import -window root -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage rgb:- 2>/dev/null
}

# window_drawn: the window's picture has more than one colour and is the same
# in two shots in a row, so Qt has finished painting it.
window_drawn() {
    local shot=$XVFB_WORK/drawn.rgb
    region 0 0 "$WIN_W" "$WIN_H" >"$shot.new" || return 1
    if [ -f "$shot" ] && cmp -s "$shot" "$shot.new" &&
        [ "$(convert -size "${WIN_W}x$WIN_H" -depth 8 "rgb:$shot.new" -format %k info:)" -gt 1 ]; then
        rm -f "$shot" "$shot.new"
        return 0
    fi
    mv "$shot.new" "$shot"
    return 1
}

# click_at X Y: a real pointer click at window coordinates, through XTEST.
# A move waits until the pointer is there; a pointer already there moves no
# more, and waiting for it would only end in xdotool's own timeout.
click_at() {
    local x=$((WIN_X + $1)) y=$((WIN_Y + $2)) X Y
    eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=')"
    if [ "$X" = "$x" ] && [ "$Y" = "$y" ]; then
        xdotool click 1
    else
        xdotool mousemove --sync "$x" "$y" click 1
    fi
}

# click_on NAME: a real click on the middle of the control, at WINDOW_SCALE.
click_on() {
    local x y
    known_control "$1"
    read -r x y < <(centre_of "$1")
    read -r x y < <(scaled "$x" "$y")
    click_at "$x" "$y"
}

# region_of NAME: the screen's pixels in the control's rectangle at WINDOW_SCALE, raw RGB.
region_of() {
    local rect
    known_control "$1"
    read -ra rect < <(rect_of "$1")
    read -ra rect < <(scaled "${rect[@]}")
    region "${rect[@]}"
}

# note_look NAME, then look_changed NAME: the control looks different from
# when its look was noted.
note_look() { region_of "$1" >"$XVFB_WORK/before.rgb"; }
look_changed() {
    region_of "$1" >"$XVFB_WORK/after.rgb" && ! cmp -s "$XVFB_WORK/before.rgb" "$XVFB_WORK/after.rgb"
}

# click_until_changed WHAT CONTROL WATCHED: clicks on CONTROL and waits until
# the control WATCHED looks different, which shows that the program has taken
# the click in. WHAT names the change.
click_until_changed() {
    note_look "$3"
    click_on "$2"
    wait_until "$1" look_changed "$3"
}

# wait_exit: waits for the program to end and sets APP_STATUS to its exit
# status. Not in a subshell: only this shell can wait for its child.
wait_exit() {
    poll_for "$WAIT_LIMIT" program_ended || fail "waited ${WAIT_LIMIT} s for the program to end"
    if wait "$APP_PID"; then APP_STATUS=0; else APP_STATUS=$?; fi
    APP_PID=
}
program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# close_with_button: clicks 閉じる and expects the program to end with status 0.
close_with_button() {
    click_on owari
    wait_exit
    expect "the exit status after 閉じる" "$APP_STATUS" 0
}

find_dialog() {
    DIALOG=$(visible_windows | grep -vx "$WINDOW" | head -n 1 || true)
    [ -n "$DIALOG" ]
}

# wait_dialog WHAT: waits for a window other than the main window to be
# mapped and to hold the keyboard focus; sets DIALOG to its id.
wait_dialog() {
    wait_until "$1 to open" find_dialog
    wait_until "$1 to take the keyboard focus" has_focus "$DIALOG"
}

# wait_no_dialog WHAT: waits until only the main window is left.
wait_no_dialog() { wait_until "$1 to close" no_dialog; }
no_dialog() { ! find_dialog; }

# same_file A B: both exist and are byte for byte alike.
same_file() { [ -f "$1" ] && cmp -s "$1" "$2"; }

# completion_list_open: a pop-up window of the program's other than a
# tooltip (one that the window manager does not handle) is on the screen: the
# file name field's list of completions.
completion_list_open() {
    local id info
    for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q 'Map State: IsViewable' <<<"$info" || continue
        grep -q 'Override Redirect State: yes' <<<"$info" || continue
        xprop -id "$id" WM_CLASS 2>/dev/null | grep -q hibimaker || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || return 0
    done
    return 1
}
no_completion_list() { ! completion_list_open; }

# save_through_step_button PATH [TYPE]: presses "次へ" of the last step,
# answers the save dialog it opens with PATH (and the file type TYPE, counted
# from 0) and waits until the dialog is gone.
save_through_step_button() {
    click_on tugi2
    wait_dialog "the save dialog"
    answer_save_dialog "$@"
}

# answer_save_dialog PATH [TYPE]: types PATH into the open save dialog,
# chooses the file type TYPE (counted from 0; the first when not given),
# confirms it and waits until the dialog is gone.
answer_save_dialog() {
    local try
    xdotool type --delay 10 "$1"
    if [ "${2:-0}" -gt 0 ]; then
        # The file types' list follows the name field; the name field again
        # takes Return.
        xdotool key Tab
        for _ in $(seq "$2"); do xdotool key Down; done
        xdotool key shift+Tab
    fi
    # The name field completes from folder listings that arrive in the
    # background. While its list of completions is open, Return only closes
    # the list, and a list may open just as Return is sent: Return is sent
    # again, with the list closed, until the dialog takes it.
    for try in 1 2 3 4 5; do
        wait_until "the list of completions to close" no_completion_list
        xdotool key Return
        if poll_for 5 no_dialog; then
            [ "$try" = 1 ] || echo "the save dialog took Return at try $try" >&2
            return 0
        fi
    done
    wait_no_dialog "the save dialog"
}

# type_into NAME TEXT: clicks into the edit and replaces its text.
type_into() {
    click_on "$1"
    wait_until "the window to take the keys" has_focus "$WINDOW"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 -- "$2"
}

# next_step WHAT: clicks "次へ" (the three steps' buttons, tugi0 to tugi2,
# stand in one place) and waits for the prompt, Panel2, to change, which the
# program does in the same step that shows the next step's controls.
next_step() { click_until_changed "$1" tugi0 Panel2; }

# options_step YEAR MONTH TYPE YOUBI MEMORAN: from the first step to the
# colours, choosing one option in each group by its code.
options_step() {
    type_into nen "$1"
    type_into tuki "$2"
    next_step "the options step to show after $1/$2"
    click_on "type$3"
    click_on "youbi$4"
    click_on "memoran$5"
}
