#!/usr/bin/env bash
# Takes the README's and the software centre's screenshots of the three steps
# with the real program under Xvfb (needs xvfb, xdotool, x11-utils and
# imagemagick): October 2025, a week grid with Sunday on the left, kanji
# labels and a memo column, Sundays in red.
#   docs/screenshots/take.sh [PROGRAM]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/xvfb/xvfb.sh"
program=${1:-$here/../../build/hibimaker}
export LANG=ja_JP.UTF-8

shot() { import -window "$WINDOW" "$here/$1.png"; }
type_into() {  # x y text
    click_at "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 -- "$3"
}
click_step() { click_at 381 268; }
click_radio() { click_at $((16 + $1 + $2 + 8)) $((72 + 24 + 24 + 24 * $3 + 8)); }

start_xvfb 800x600
start_app "$program"
type_into 64 34 2025
type_into 160 34 10
shot step1
click_step
click_radio 48 16 2
click_radio 200 16 3
click_radio 352 8 1
shot step2
click_step
click_at $((456 + 48 + 10)) 208  # Sunday background
wait_dialog "the colour dialog"
xdotool key alt+h ctrl+a
xdotool type --delay 20 "#FFCCCC"
xdotool key Return
wait_no_dialog "the colour dialog"
shot step3
click_at $((440 + 37)) $((256 + 12))
wait_exit
