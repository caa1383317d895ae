#!/usr/bin/env bash
# Under a real X server, nothing a user does throws the colouring away:
#   cancel   the save dialog cancelled, a day coloured, then saved: the page
#            of the colours as they are then;
#   undo     two days coloured, a class change that resets them, Ctrl+Z,
#            saved: the page with the two days back;
#   keyboard the whole run by keyboard alone, a class and a day coloured.
# Each saved page is compared byte for byte with a golden page.
#   work_kept.sh PROGRAM GOLDEN_DIR CASE
source "$(dirname "$0")/xvfb.sh"
program=$1 golden=$2 case=$3

# Where the colour buttons are, from the window's layout.
day_font() { echo $((56 + 24 * (($1 - 1) % 16) + 10)) $((96 + 80 * (($1 - 1) / 16) + 8)); }
day_base() { echo $((56 + 24 * (($1 - 1) % 16) + 10)) $((120 + 80 * (($1 - 1) / 16) + 8)); }
saturday_base() { echo $((480 + 10)) $((200 + 8)); }

# pick_colour RRGGBB WHAT: confirms the colour in the open colour dialog
# through its HTML field.
pick_colour() {
    wait_dialog "the colour dialog for $2"
    xdotool key alt+h ctrl+a
    xdotool type --delay 20 "#$1"
    xdotool key Return
    wait_no_dialog "the colour dialog for $2"
    wait_until "the window to have the keyboard focus again" has_focus "$WINDOW"
}
colour_at() {  # X Y RRGGBB WHAT
    click_at "$1" "$2"
    pick_colour "$3" "$4"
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
            read -r x y < <(step_button)
            region "${prompt[@]}" >"$XVFB_WORK/before.rgb"
            click_at "$x" "$y"
            wait_dialog "the save dialog"
            key Escape
            wait_no_dialog "the save dialog"
            wait_until "the window to have the keyboard focus again" has_focus "$WINDOW"
            wait_until "the prompt to say the page was not saved" region_changed "${prompt[@]}"
        fi
        read -r x y < <(day_base 7)
        colour_at "$x" "$y" FF0000 "day 7's background"
        read -r x y < <(day_font 9)
        colour_at "$x" "$y" 0000FF "day 9's text"
        if [ "$case" = undo ]; then
            read -r x y < <(saturday_base)
            colour_at "$x" "$y" 008000 "the Saturdays' background"
            # Day 7's cell turns back to red once the class change is undone.
            read -r x y < <(day_base 7)
            region $((x - 10)) $((72 + 2)) 16 14 >"$XVFB_WORK/before.rgb"
            key ctrl+z
            wait_until "Ctrl+Z to bring day 7's colour back" region_changed $((x - 10)) $((72 + 2)) 16 14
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
        region "${prompt[@]}" >"$XVFB_WORK/before.rgb"
        key Return
        wait_until "the options step to show" region_changed "${prompt[@]}"
        # From 次へ into each group, ticking its first option, past the
        # holiday box and back round to 次へ.
        key Tab space Tab space Tab space Tab Tab Tab
        region "${prompt[@]}" >"$XVFB_WORK/before.rgb"
        key Return
        wait_until "the colour step to show" region_changed "${prompt[@]}"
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
wait_until "the saved page to equal $expected" same_file "$saved.htm" "$golden/$expected"

click_at $((440 + 37)) $((256 + 12))
wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
echo "1 passed, 0 failed"
