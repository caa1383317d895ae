#!/usr/bin/env bash
# Under a real X server: a double click on "次へ" of the options step, made
# while the program is busy (stopped), moves on one step only. The second
# press, queued before the colour step's "次へ" appeared in the same place,
# must not open the save dialog. A click on a colour button after it then
# opens the colour dialog, not the save dialog.
#   busy_double_click.sh PROGRAM
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1

start_xvfb
start_app "$program"
options_step 2025 10 0 1 0

# Both presses wait in the queue while the program is stopped.
note_look Panel2
kill -STOP "$APP_PID"
read -r x y < <(centre_of tugi1)
xdotool mousemove --sync "$((WIN_X + x))" "$((WIN_Y + y))" click --repeat 2 --delay 40 1
kill -CONT "$APP_PID"
wait_until "the colour step to show" look_changed Panel2

# Taken in order after the double click: had the second press reached the
# colour step's button, the save dialog would be open and this click blocked.
click_on nichiyoubase  # the Sundays' background
wait_dialog "a dialog after the click on a colour button"
expect "the title of the dialog that the click opened" "$(xdotool getwindowname "$DIALOG")" \
    "色を選択"
xdotool key Escape
wait_no_dialog "the colour dialog"

close_with_button
finish
