#!/usr/bin/env bash
# Takes the README's and the software centre's screenshots of the three steps
# with the real program under Xvfb (needs xvfb, xdotool, x11-utils and
# imagemagick): October 2025, a week grid with Sunday on the left, kanji
# labels and a memo column, Sundays in red and the holiday (the 13th) in the
# holiday colours.
#   docs/screenshots/take.sh [PROGRAM]
# PROGRAM is build/hibimaker unless given; the controls' places come from the
# window_geometry.tsv of its build.
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../../build/hibimaker}
export HIBIMAKER_WINDOW_GEOMETRY=${HIBIMAKER_WINDOW_GEOMETRY:-$(dirname "$program")/window_geometry.tsv}
# shellcheck source=../../tests/xvfb/xvfb.sh
source "$here/../../tests/xvfb/xvfb.sh"
export LANG=ja_JP.UTF-8

shot() { import -window "$WINDOW" "$here/$1.png"; }

start_xvfb 800x600
start_app "$program"
type_into nen 2025
type_into tuki 10
shot step1
next_step "the options step"
click_on type2     # 七列日曜左
click_on youbi3    # 漢字
click_on memoran1  # memo: 有
click_on CheckBox1 # 祝日に色を付ける
shot step2
next_step "the colour step"
click_on nichiyoubase
pick_colour FFCCCC "the Sundays' background"
click_on syukuzitubase
pick_colour FFE08A "the holidays' background"
shot step3
close_with_button
finish
