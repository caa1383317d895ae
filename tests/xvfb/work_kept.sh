#!/usr/bin/env bash
# Under a real X server, nothing a user does throws the colouring away:
#   cancel   the save dialog cancelled, a day coloured, then saved: the page
#            of the colours as they are then;
#   undo     two days coloured, a class change that resets them, Ctrl+Z,
#            saved: the page with the two days back;
#   keyboard the whole run by keyboard alone, a class and a day coloured.
# Each saved page is compared byte for byte with a golden page.
#   work_kept.sh PROGRAM GOLDEN_DIR CASE
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
program=$1 golden=$2 case=$3

# colour_on NAME RRGGBB WHAT: clicks the colour button and confirms the colour.
colour_on() {
    click_on "$1"
    pick_colour "$2" "$3"
}
key() { xdotool key --clearmodifiers "$@"; }

start_xvfb
# A window manager gives the window the keyboard focus, and gives it back
# after each dialog, as on a desktop.
start_window_manager
start_app "$program"
wait_until "the window to have the keyboard focus" has_focus "$WINDOW"
mkdir "$XVFB_WORK/out"
saved="$XVFB_WORK/out/page"

case $case in
    cancel | undo)
        options_step 2025 10 0 1 0
        next_step "the colour step to show"
        if [ "$case" = cancel ]; then
            note_look Panel2
            click_on tugi2
            wait_dialog "the save dialog"
            key Escape
            wait_no_dialog "the save dialog"
            wait_until "the window to have the keyboard focus again" has_focus "$WINDOW"
            wait_until "the prompt to say the page was not saved" look_changed Panel2
        fi
        colour_on "$(day_button 7 base)" FF0000 "day 7's background"
        colour_on "$(day_button 9 font)" 0000FF "day 9's text"
        if [ "$case" = undo ]; then
            colour_on doyoubase 008000 "the Saturdays' background"
            # Day 7's cell turns back to red once the class change is undone.
            note_look day7
            key ctrl+z
            wait_until "Ctrl+Z to bring day 7's colour back" look_changed day7
        fi
        expected=oct2025-list1-letter-two-days.html
        ;;
    keyboard)
        # The focus starts on 閉じる; Tab reaches the year, the month and 次へ.
        key Tab ctrl+a
        xdotool type --delay 20 2025
        key Tab ctrl+a
        xdotool type --delay 20 10
        key Tab
        note_look Panel2
        key Return
        wait_until "the options step to show" look_changed Panel2
        # From 次へ into each group, ticking its first option, past the
        # holiday box and back round to 次へ.
        key Tab space Tab space Tab space Tab Tab Tab
        note_look Panel2
        key Return
        wait_until "the colour step to show" look_changed Panel2
        # Round to the first colour button, down to the lower row and along it
        # to the class buttons: the Saturdays' background first, then, round
        # through the tab stop again, day 3's text.
        key Tab Tab
        key Down Down
        for _ in $(seq 14); do key Right; done
        key Right Right Down
        key space
        pick_colour 00FF00 "the Saturdays' background"
        key Tab Tab Tab
        key Right Right
        key Return
        pick_colour 0000FF "day 3's text"
        key Tab
        expected=oct2025-list1-nolabels-keyboard.html
        ;;
    *) fail "no case $case" ;;
esac

if [ "$case" = keyboard ]; then
    key Return
    wait_dialog "the save dialog"
    xdotool type --delay 10 "$saved"
    key Return
    wait_no_dialog "the save dialog"
else
    save_through_step_button "$saved"
fi
wait_until "the page to be saved" test -f "$saved.htm"
check "the saved page equals $expected" cmp "$saved.htm" "$golden/$expected"

close_with_button
finish
