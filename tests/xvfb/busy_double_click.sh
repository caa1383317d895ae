#!/usr/bin/env bash
# Under a real X server: a double click on "次へ" of the options step, made
# while the program is busy (stopped), moves on one step only. The second
# press, queued before the colour step's "次へ" appeared in the same place,
# must not open the save dialog. A click on a colour button after it then
# opens the colour dialog, not the save dialog.
#   busy_double_click.sh PROGRAM
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb
start_app "$program"
options_step 2025 10 0 1 0

# Both presses wait in the queue while the program is stopped.
region "${prompt[@]}" >"$XVFB_WORK/before.rgb"
kill -STOP "$APP_PID"
read -r x y < <(step_button)
xdotool mousemove --sync "$((WIN_X + x))" "$((WIN_Y + y))" click --repeat 2 --delay 40 1
kill -CONT "$APP_PID"
wait_until "the colour step to show" region_changed "${prompt[@]}"

# Taken in order after the double click: had the second press reached the
# colour step's button, the save dialog would be open and this click blocked.
click_at $((456 + 24 * 2 + 10)) 208  # the Sunday background button
wait_dialog "a dialog after the click on a colour button"
title=$(xdotool getwindowname "$DIALOG")
[ "$title" = "色を選択" ] || fail "the double click opened \"$title\", not one step"
xdotool key Escape
wait_no_dialog "the colour dialog"

click_at $((440 + 37)) $((256 + 12))
wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
echo "1 passed, 0 failed"
